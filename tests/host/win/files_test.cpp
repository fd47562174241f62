// The file layer: Windows paths mapped to files here, text mode, and the
// file operations with the refusals Windows makes.
#include <errno.h>
#include <sys/stat.h>

#include "host/files.h"
#include "host/win.h"
#include "win_fixture.h"

namespace {
std::string read_all(FILE* f) {
  std::string s;
  int c;
  while ((c = std::fgetc(f)) != EOF) s.push_back((char)c);
  return s;
}
}  // namespace

using FilePaths = scratch_drive;

TEST_F(FilePaths, MixedCaseBackslashPathOpensFileOnDisk) {
  put("Prj/Dbf/Data.Dbf", "content");
  for (const zt_char* p : {ZT_T("D:\\PRJ\\dbf\\DATA.DBF"), ZT_T("d:/prj/DBF/data.dbf"), ZT_T("D:\\Prj\\.\\X\\..\\Dbf\\Data.Dbf")}) {
    FILE* f = zt_fopen(p, ZT_T("rb"));
    ASSERT_NE(f, nullptr) << zt_to_utf8(p);
    EXPECT_EQ(read_all(f), "content");
    std::fclose(f);
  }
  EXPECT_TRUE(journal("file").empty());
}

TEST_F(FilePaths, ResolvesComponentsAndDrawingNames) {
  put("Prj/Model.DXF", "");
  put("Prj/Sub/x.txt", "");
  struct {
    const char* win;
    std::string real;  // relative to the scratch folder; "" when it cannot be mapped
  } cases[] = {
      {"D:\\PRJ\\MODEL.DWG", "/Prj/Model.DXF"},     // existing drawing file found in any case
      {"D:\\PRJ\\NEW.dwg", "/Prj/NEW.dxf"},         // a new drawing keeps the name given
      {"D:\\prj\\SUB\\New File.TXT", "/Prj/Sub/New File.TXT"},
      {"D:\\PRJ\\SUB\\X.TXT   ", "/Prj/Sub/x.txt"},  // trailing blanks are dropped, as Windows does
      {"D:\\..\\..\\PRJ", "/Prj"},                   // ".." stops at the drive's root
      {"D:\\NOPE\\PRJ\\X.TXT", "/NOPE/PRJ/X.TXT"},   // a missing folder stays missing
      {"D:PRJ", "/Prj"},
  };
  for (auto& c : cases) EXPECT_EQ(host_fs_resolve(c.win), root + c.real) << c.win;
  for (const char* bad : {"Q:\\X.TXT", "\\\\server\\share\\X.TXT", "D:\\A|B.TXT", "D:\\A*.TXT", "D:\\X:Y", ""})
    EXPECT_EQ(host_fs_resolve(bad), "") << bad;
  // The root of a path without a drive is drive C:.
  EXPECT_EQ(host_fs_resolve("\\tmp"), "/tmp");
}

TEST_F(FilePaths, RealFilesGetTheirWindowsPathFromTheLongestMapping) {
  put("Prj/Dbf/a.dbf", "");
  host_fs_map_drive('e', root + "/Prj");
  EXPECT_EQ(host_fs_to_win(root + "/Prj/Dbf/a.dbf"), "E:\\Dbf\\a.dbf");
  EXPECT_EQ(host_fs_to_win(root + "/Prj"), "E:\\");
  EXPECT_EQ(host_fs_to_win(root + "/Other/../x.txt"), "D:\\x.txt");
  EXPECT_EQ(host_fs_to_win("/usr/lib"), "C:\\usr\\lib");
  host_fs_map_drive('C', "");
  EXPECT_EQ(host_fs_to_win("/usr/lib"), "");
  EXPECT_EQ(host_fs_resolve("C:\\usr"), "");
}

TEST_F(FilePaths, FailedOpensAreRefusedAndJournaled) {
  put("Prj/x.txt", "x");
  errno = 0;
  EXPECT_EQ(zt_fopen(ZT_T("D:\\NOPE\\X.TXT"), ZT_T("w")), nullptr);
  EXPECT_EQ(errno, ENOENT);
  EXPECT_EQ(zt_fopen(ZT_T("D:\\PRJ\\MISSING.TXT"), ZT_T("r")), nullptr);
  EXPECT_EQ(zt_fopen(ZT_T("D:\\PRJ"), ZT_T("r")), nullptr);  // a folder
  EXPECT_EQ(errno, EACCES);
  EXPECT_EQ(zt_fopen(ZT_T("D:\\PRJ\\x.txt"), ZT_T("r, ccs=UTF-8")), nullptr);
  EXPECT_EQ(errno, EINVAL);
  EXPECT_EQ(zt_fopen(ZT_T("Q:\\X.TXT"), ZT_T("r")), nullptr);
  EXPECT_FALSE(exists("NOPE"));
  std::vector<std::string> want = {"open w D:\\NOPE\\X.TXT -> folder not found",
                                   "open r D:\\PRJ\\MISSING.TXT -> not found",
                                   "open r D:\\PRJ -> access denied",
                                   "open r, ccs=UTF-8 D:\\PRJ\\x.txt -> invalid parameter",
                                   "open r Q:\\X.TXT -> folder not found"};
  EXPECT_EQ(journal("file"), want);
}

// Injected failures of a full or failing disk: an open, a write (text and
// binary streams), a close and a rename each fail once, are reported and
// journaled, and the next one works again.
TEST_F(FilePaths, InjectedFileFailuresAreReported) {
  host_file_fail_after(HOST_FILE_OPEN, 2);
  FILE* f = zt_fopen(ZT_T("D:\\a.txt"), ZT_T("w"));
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  errno = 0;
  EXPECT_EQ(zt_fopen(ZT_T("D:\\a.txt"), ZT_T("r")), nullptr);
  EXPECT_NE(errno, 0);
  f = zt_fopen(ZT_T("D:\\a.txt"), ZT_T("r"));
  ASSERT_NE(f, nullptr);
  std::fclose(f);

  for (const zt_char* mode : {ZT_T("w"), ZT_T("wb")}) {
    host_file_fail_after(HOST_FILE_WRITE, 1);
    f = zt_fopen(ZT_T("D:\\b.txt"), mode);
    ASSERT_NE(f, nullptr);
    std::fputs("lost", f);
    EXPECT_NE(std::fflush(f), 0) << zt_to_utf8(mode);  // the write reaching the file fails
    std::fclose(f);
    host_file_fail_after(HOST_FILE_CLOSE, 1);
    f = zt_fopen(ZT_T("D:\\c.txt"), mode);
    ASSERT_NE(f, nullptr);
    std::fputs("kept?", f);
    EXPECT_NE(std::fclose(f), 0) << zt_to_utf8(mode);
  }

  put("d.txt", "d");
  host_file_fail_after(HOST_FILE_RENAME, 1);
  EXPECT_EQ(zt_rename(ZT_T("D:\\d.txt"), ZT_T("D:\\e.txt")), -1);
  EXPECT_TRUE(exists("d.txt"));
  EXPECT_EQ(zt_rename(ZT_T("D:\\d.txt"), ZT_T("D:\\e.txt")), 0);
  std::vector<std::string> fails;
  for (const std::string& l : journal("file"))
    if (l.rfind("fail ", 0) == 0) fails.push_back(l);
  EXPECT_EQ(fails, (std::vector<std::string>{"fail open D:\\a.txt", "fail write D:\\b.txt", "fail close D:\\c.txt",
                                             "fail write D:\\b.txt", "fail close D:\\c.txt", "fail rename D:\\d.txt"}));
}

using TextMode = scratch_drive;

TEST_F(TextMode, WriteGivesCrLfAndReadingGivesLf) {
  FILE* f = zt_fopen(ZT_T("D:\\OUT.TXT"), ZT_T("w"));
  ASSERT_NE(f, nullptr);
  std::fputs("A\nB", f);
  EXPECT_EQ(zt_fprintf(f, ZT_T("%s-%d\n"), ZT_T("C"), 7), 4);
  std::fclose(f);
  EXPECT_EQ(get("OUT.TXT"), "A\r\nBC-7\r\n");

  f = zt_fopen(ZT_T("d:\\out.txt"), ZT_T("r"));
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(read_all(f), "A\nBC-7\n");
  std::fclose(f);
  f = zt_fopen(ZT_T("D:\\OUT.TXT"), ZT_T("rb"));
  EXPECT_EQ(read_all(f), "A\r\nBC-7\r\n");
  std::fclose(f);
}

TEST_F(TextMode, ReadingStopsAtCtrlZAndKeepsLoneCr) {
  put("in.txt", "A\rB\r\n\r\nC\x1A" "after");
  FILE* f = zt_fopen(ZT_T("D:\\IN.TXT"), ZT_T("rt"));
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(read_all(f), "A\rB\n\nC");
  EXPECT_TRUE(std::feof(f));
  std::fclose(f);
}

TEST_F(TextMode, PositionsAreConsistentForSeekAndRewind) {
  put("in.txt", "ONE\r\nTWO\r\nTHREE\r\n");
  FILE* f = zt_fopen(ZT_T("D:\\in.txt"), ZT_T("r"));
  ASSERT_NE(f, nullptr);
  char line[32];
  ASSERT_NE(std::fgets(line, sizeof line, f), nullptr);
  EXPECT_STREQ(line, "ONE\n");
  long at = std::ftell(f);
  ASSERT_NE(std::fgets(line, sizeof line, f), nullptr);
  EXPECT_STREQ(line, "TWO\n");
  ASSERT_EQ(std::fseek(f, at, SEEK_SET), 0);
  ASSERT_NE(std::fgets(line, sizeof line, f), nullptr);
  EXPECT_STREQ(line, "TWO\n");
  ASSERT_EQ(std::fseek(f, 0, SEEK_END), 0);
  EXPECT_EQ(std::ftell(f), 14);  // characters as read: three lines of LF
  std::rewind(f);
  ASSERT_NE(std::fgets(line, sizeof line, f), nullptr);
  EXPECT_STREQ(line, "ONE\n");
  std::fclose(f);
}

TEST_F(TextMode, EveryToldPositionLeadsBackToItsCharacter) {
  // A long file of CR LF, lone CR and LF line ends, larger than any buffer.
  std::string bytes;
  unsigned seed = 7;
  for (int i = 0; i < 20000; i++) {
    seed = seed * 1103515245u + 12345u;
    unsigned r = (seed >> 16) % 10;
    bytes += r == 0 ? "\r\n" : r == 1 ? "\r" : r == 2 ? "\n" : std::string(1, (char)('a' + r));
  }
  put("big.txt", bytes);
  FILE* f = zt_fopen(ZT_T("D:\\BIG.TXT"), ZT_T("r"));
  ASSERT_NE(f, nullptr);
  std::vector<long> pos;
  std::string text;
  for (;;) {
    long p = std::ftell(f);
    int c = std::fgetc(f);
    if (c == EOF) break;
    pos.push_back(p);
    text.push_back((char)c);
  }
  ASSERT_GT(text.size(), 15000u);  // CR LF pairs read as one character
  for (size_t k = 0; k < 200; k++) {
    size_t i = (k * 7919) % text.size();
    ASSERT_EQ(std::fseek(f, pos[i], SEEK_SET), 0);
    ASSERT_EQ(std::fgetc(f), (unsigned char)text[i]) << i;
  }
  std::fclose(f);
}

TEST_F(TextMode, AppendAndReadWriteKeepTheFileWhole) {
  put("log.txt", "OLD\r\n\x1A");
  FILE* f = zt_fopen(ZT_T("D:\\LOG.TXT"), ZT_T("a+"));  // "a+" drops the final Ctrl-Z
  ASSERT_NE(f, nullptr);
  std::fputs("NEW\n", f);
  std::fclose(f);
  EXPECT_EQ(get("log.txt"), "OLD\r\nNEW\r\n");

  f = zt_fopen(ZT_T("D:\\LOG.TXT"), ZT_T("r+"));
  ASSERT_NE(f, nullptr);
  char line[16];
  ASSERT_NE(std::fgets(line, sizeof line, f), nullptr);
  ASSERT_EQ(std::fseek(f, 0, SEEK_CUR), 0);
  std::fputs("NOW\n", f);
  std::fclose(f);
  EXPECT_EQ(get("log.txt"), "OLD\r\nNOW\r\n");
}

TEST_F(TextMode, PrintedTextGoesThroughTheCodePage) {
  FILE* f = zt_fopen(ZT_T("D:\\cp.txt"), ZT_T("wb"));
  ASSERT_NE(f, nullptr);
#if ZT_NARROW
  EXPECT_EQ(zt_fprintf(f, "%s|%8I64x|%*.*f", "\xC9\x80", (long long)0xABCDEF12345LL, 7, 2, 3.14159), 22);
#else
  EXPECT_EQ(zt_fprintf(f, L"%s|%8I64x|%*.*f", L"\u00C9\u20AC", (long long)0xABCDEF12345LL, 7, 2, 3.14159), 22);
#endif
  std::fclose(f);
  EXPECT_EQ(get("cp.txt"), "\xC9\x80|abcdef12345|   3.14");
}

using FileOps = scratch_drive;

TEST_F(FileOps, RemoveRenameAndMakeFollowWindowsRules) {
  put("Prj/a.txt", "A");
  put("Prj/b.txt", "B");
  errno = 0;
  EXPECT_EQ(zt_rename(ZT_T("D:\\PRJ\\A.TXT"), ZT_T("D:\\PRJ\\B.TXT")), -1);  // never overwrites
  EXPECT_EQ(errno, EACCES);
  EXPECT_EQ(get("Prj/a.txt"), "A");
  EXPECT_EQ(get("Prj/b.txt"), "B");
  EXPECT_EQ(zt_rename(ZT_T("D:\\PRJ\\A.TXT"), ZT_T("D:\\PRJ\\A.TXT")), 0);  // a new spelling of the name
  EXPECT_TRUE(exists("Prj/A.TXT"));
  EXPECT_FALSE(exists("Prj/a.txt"));

  EXPECT_EQ(zt_mkdir(ZT_T("D:\\PRJ\\NEW")), 0);
  EXPECT_EQ(zt_mkdir(ZT_T("D:\\prj\\new")), -1);
  EXPECT_EQ(errno, EEXIST);
  EXPECT_EQ(zt_mkdir(ZT_T("D:\\PRJ\\X\\Y")), -1);
  EXPECT_EQ(errno, ENOENT);
  EXPECT_EQ(zt_dir_exists(ZT_T("D:\\Prj\\New")), 1);
  EXPECT_EQ(zt_file_exists(ZT_T("D:\\Prj\\New")), 0);

  chmod((root + "/Prj/b.txt").c_str(), 0444);
  EXPECT_EQ(zt_remove(ZT_T("D:\\PRJ\\B.TXT")), -1);  // read-only
  EXPECT_EQ(errno, EACCES);
  EXPECT_EQ(zt_remove(ZT_T("D:\\PRJ\\NEW")), -1);  // a folder
  EXPECT_EQ(zt_remove(ZT_T("D:\\PRJ\\A.TXT")), 0);
  EXPECT_EQ(zt_file_exists(ZT_T("D:\\PRJ\\A.TXT")), 0);
  EXPECT_EQ(zt_remove(ZT_T("D:\\PRJ\\A.TXT")), -1);
  EXPECT_EQ(errno, ENOENT);
  std::vector<std::string> j = journal("file");
  ASSERT_GE(j.size(), 3u);
  EXPECT_EQ(j[0], "rename D:\\PRJ\\A.TXT D:\\PRJ\\B.TXT -> exists");
  EXPECT_EQ(j.back(), "remove D:\\PRJ\\A.TXT -> not found");
}

TEST_F(FileOps, WindowsFileCallsSetTheLastError) {
  put("Prj/a.txt", "AAAA");
  EXPECT_EQ(GetFileAttributesW(L"D:\\PRJ\\A.TXT"), (DWORD)FILE_ATTRIBUTE_ARCHIVE);
  EXPECT_EQ(GetFileAttributesW(L"D:\\prj"), (DWORD)FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_EQ(GetFileAttributesW(L"D:\\PRJ\\NONE.TXT"), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(GetFileAttributesA("D:\\NOPE\\NONE.TXT"), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_PATH_NOT_FOUND);

  EXPECT_FALSE(CopyFileW(L"D:\\PRJ\\A.TXT", L"d:\\prj\\a.txt", FALSE));  // onto itself
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_SHARING_VIOLATION);
  EXPECT_EQ(get("Prj/a.txt"), "AAAA");
  EXPECT_TRUE(CopyFileW(L"D:\\PRJ\\A.TXT", L"D:\\PRJ\\C.TXT", TRUE));
  EXPECT_EQ(get("Prj/C.TXT"), "AAAA");
  EXPECT_FALSE(CopyFileW(L"D:\\PRJ\\A.TXT", L"D:\\PRJ\\c.txt", TRUE));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_EXISTS);
  EXPECT_FALSE(MoveFileW(L"D:\\PRJ\\A.TXT", L"D:\\PRJ\\C.TXT"));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_ALREADY_EXISTS);
  EXPECT_TRUE(MoveFileA("D:\\PRJ\\A.TXT", "D:\\PRJ\\D.TXT"));
  EXPECT_TRUE(DeleteFileW(L"D:\\PRJ\\D.TXT"));
  EXPECT_FALSE(DeleteFileW(L"D:\\PRJ\\D.TXT"));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_NOT_FOUND);
  EXPECT_TRUE(CreateDirectoryW(L"D:\\PRJ\\OUT", nullptr));
  EXPECT_FALSE(CreateDirectoryW(L"D:\\prj\\out", nullptr));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_ALREADY_EXISTS);
  EXPECT_FALSE(CreateDirectoryW(L"D:\\PRJ\\NO\\OUT", nullptr));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_PATH_NOT_FOUND);
}
