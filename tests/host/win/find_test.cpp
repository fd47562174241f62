// Folder listings with the Windows wildcards, and the host's file search.
#include <vector>

#include "host/files.h"
#include "host/win.h"
#include "win_fixture.h"

// Builds a small folder tree on a scratch drive D: and checks how it is seen through the Windows
// find calls, the zt_find calls and acedFindFile. The Listing fixture fills D:\DIR, and its
// names() runs one whole FindFirstFileW loop and returns the names in the order delivered, so the
// tests check order as well as content. The FindFile test lays out its own folders, since the base
// fixture supplies just an empty drive. Stored .dxf files are expected under a .dwg name
// throughout.
class Listing : public scratch_drive {
 protected:
  void SetUp() override {
    // Must come first: it creates the folder and sets the root that put() writes below.
    scratch_drive::SetUp();
    // "Sub/inner.txt" is there to make the folder Sub, which listings of D:\DIR must show while
    // leaving out the file inside it.
    for (const char* n : {"ABC", "abc.txt", "a.b.c", "Model.dxf", "x1.dbf", "X22.DBF", ".hidden", "Sub/inner.txt"})
      put(std::string("Dir/") + n, "12345");
  }
  // Names FindFirstFileW lists for a pattern below D:\DIR.
  std::vector<std::string> names(const std::string& pattern) {
    std::vector<std::string> out;
    WIN32_FIND_DATAW d;
    // Widens byte by byte, which is right for ASCII patterns alone.
    std::wstring p = L"D:\\DIR\\" + std::wstring(pattern.begin(), pattern.end());
    HANDLE h = FindFirstFileW(p.c_str(), &d);
    if (h == INVALID_HANDLE_VALUE) return out;
    do {
      std::string n;
      for (const wchar_t* c = d.cFileName; *c; c++) n.push_back((char)*c);  // the names are ASCII
      out.push_back(n);
    } while (FindNextFileW(h, &d));
    // Read before FindClose, which may change the last error; it tells a normal end of the list
    // from a failure halfway.
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_NO_MORE_FILES);
    EXPECT_TRUE(FindClose(h));
    return out;
  }
};

// The wanted names stand in an order that ignores case, with "." before letters: a.b.c, ABC,
// abc.txt. "*.*" also takes names without a dot, and no pattern lists "." or "..".
TEST_F(Listing, WildcardsFollowWindowsRules) {
  using v = std::vector<std::string>;
  struct {
    const char* pattern;
    v want;
  } cases[] = {
      {"*.", {"ABC", "Sub"}},  // only names without a dot
      {"*.*", {".hidden", "a.b.c", "ABC", "abc.txt", "Model.dwg", "Sub", "x1.dbf", "X22.DBF"}},
      {"*", {".hidden", "a.b.c", "ABC", "abc.txt", "Model.dwg", "Sub", "x1.dbf", "X22.DBF"}},
      {"*.DWG", {"Model.dwg"}},  // drawing files show as .dwg
      {"x?.dbf", {"x1.dbf"}},
      {"X??.DBF", {"x1.dbf", "X22.DBF"}},  // "?" matches nothing before a dot
      {"a*", {"a.b.c", "ABC", "abc.txt"}},
      {"*.c", {"a.b.c"}},
      {"*.b", {}},  // "*" before a dot stops at the last dot
      {"abc.*", {"ABC", "abc.txt"}},
      {"ABC.TXT", {"abc.txt"}},
      {"?", {}},
  };
  for (auto& c : cases) EXPECT_EQ(names(c.pattern), c.want) << c.pattern;
}

TEST_F(Listing, MissesAndBadHandlesGiveWindowsErrors) {
  WIN32_FIND_DATAW d;
  // Three different misses: an existing folder without a match, a missing folder, and a wildcard
  // in the folder part.
  EXPECT_EQ(FindFirstFileW(L"D:\\DIR\\*.XYZ", &d), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(FindFirstFileW(L"D:\\NOPE\\*.*", &d), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_PATH_NOT_FOUND);
  EXPECT_EQ(FindFirstFileW(L"D:\\D*\\*.*", &d), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_NAME);
  // The address of a local struct stands for a handle that no find call returned.
  EXPECT_FALSE(FindClose((HANDLE)&d));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_HANDLE);

  // A pattern without wildcards finds the one entry of that name, whatever its case.
  HANDLE h = FindFirstFileW(L"d:\\dir\\SUB", &d);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_EQ(d.dwFileAttributes, (DWORD)FILE_ATTRIBUTE_DIRECTORY);
  FindClose(h);
  WIN32_FIND_DATAA a;
  h = FindFirstFileA("D:\\DIR\\X22.*", &a);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_STREQ(a.cFileName, "X22.DBF");
  EXPECT_EQ(a.nFileSizeLow, 5u);
  FindClose(h);
}

TEST_F(Listing, SystemListerGivesNamesAndKinds) {
  zt_find_data d;
  zt_find* f = zt_find_first(ZT_T("D:\\Dir\\*.DBF"), &d);
  ASSERT_NE(f, nullptr);
  std::vector<std::string> got;
  do {
    got.push_back(zt_to_utf8(d.name));
    EXPECT_EQ(d.is_dir, 0);
    EXPECT_EQ(d.size, 5);
  } while (zt_find_next(f, &d));
  zt_find_close(f);
  EXPECT_EQ(got, (std::vector<std::string>{"x1.dbf", "X22.DBF"}));
  EXPECT_EQ(zt_find_first(ZT_T("D:\\Dir\\*.NONE"), &d), nullptr);
}

using FindFile = scratch_drive;

TEST_F(FindFile, SearchesDrawingFolderThenSearchPathInOrder) {
  put("Dwg/local.dbf", "");
  put("Dwg/Both.dbf", "");
  // Same name as in Dwg but for case, so the order of the search decides which one is found.
  put("Sup1/both.DBF", "");
  put("Sup1/ZT_AP.dxf", "");
  put("Sup2/only2.dbf", "");
  put("Sup2/ZT_AP.dxf", "");
  host_fs_set_drawing_folder("D:\\DWG");
  // One folder ends with a backslash and one does not; the found paths must have a single
  // separator in both cases.
  host_fs_set_search_path({"D:\\SUP1\\", "D:\\SUP2"});
  zt_char out[64];
  struct {
    const zt_char* name;
    // The result keeps the spelling asked for, not the one on disk: local.dbf is found as
    // LOCAL.DBF.
    const char* found;
  } cases[] = {
      {ZT_T("LOCAL.DBF"), "D:\\DWG\\LOCAL.DBF"},
      {ZT_T("BOTH.DBF"), "D:\\DWG\\BOTH.DBF"},  // the drawing's folder first
      {ZT_T("ONLY2.DBF"), "D:\\SUP2\\ONLY2.DBF"},
      {ZT_T("ZT_AP.DWG"), "D:\\SUP1\\ZT_AP.DWG"},  // a drawing is its .dxf file
      {ZT_T("d:\\sup2\\zt_ap.dwg"), "d:\\sup2\\zt_ap.dwg"},  // an absolute path as it stands
  };
  for (auto& c : cases) {
    ASSERT_EQ(acedFindFile(c.name, out, 64), RTNORM) << zt_to_utf8(c.name);
    EXPECT_EQ(zt_to_utf8(out), c.found);
  }
  EXPECT_EQ(acedFindFile(ZT_T("NONE.DBF"), out, 64), RTERROR);
  EXPECT_EQ(acedFindFile(ZT_T("D:\\SUP1"), out, 64), RTERROR);  // a folder is not a file
  EXPECT_EQ(acedFindFile(ZT_T("ONLY2.DBF"), out, 17), RTERROR);  // the path and its end need 18
  EXPECT_EQ(acedFindFile(ZT_T("ONLY2.DBF"), out, 18), RTNORM);
  std::vector<std::string> want = {"find NONE.DBF -> not found", "find D:\\SUP1 -> not found",
                                   "find ONLY2.DBF -> found D:\\SUP2\\ONLY2.DBF, does not fit 17"};
  // The whole list is compared, so successful searches must add no "file" line.
  EXPECT_EQ(journal("file"), want);
}
