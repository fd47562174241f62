// The Windows calls of the installation programs under wine: registry
// values in the 32-bit view, shell folders, the real file system's
// wild-card listing, and the unzip adapter with the stand-in DLL in its
// variants over archives made with Debian's zip.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "setup/svc/dir_remove.h"
#include "setup/svc/registry_win.h"
#include "setup/svc/shell_folders_win.h"
#include "setup/svc/unzip_win.h"
#include "setup/svc/vx_os.h"
#include "test_paths.h"

namespace fs = std::filesystem;

namespace {

// Each message box is kept as "title|text", the reverse of the callback's argument order. The list
// is emptied by use_windows, so its content belongs to the current test or to the current
// unzip_env.
std::vector<std::string> g_boxes;
void box_record(const char* text, const char* title) { g_boxes.push_back(std::string(title) + "|" + text); }

// The recorder goes in after vx_os_use_windows, so that filling the table cannot put a real box
// back in its place. A real box would hold the run up until somebody closed it.
void use_windows() {
  vx_os_use_windows();
  g_vx_os.msg_box = box_record;
  g_boxes.clear();
}

// The Windows path of a folder of the build (wine's drive Z: is the root).
std::string build_path(const std::string& rel) {
  // ZT_BINARY_DIR must be set, because a null result of getenv cannot be made into a string. With
  // "/b" and "bin/x" the result is "Z:\b\bin\x".
  std::string p = std::string(getenv("ZT_BINARY_DIR")) + "/" + rel;
  if (p[0] == '/') p = "Z:" + p;
  for (char& c : p)
    if (c == '/') c = '\\';
  return p;
}

// Only the slashes change. A path without a drive stays without one, and Windows then takes it on
// the current drive.
std::string win_path(const std::string& p) {
  std::string w = p;
  for (char& c : w)
    if (c == '/') c = '\\';
  return w;
}

TEST(RegistryWin, ValuesInThe32BitView) {
  use_windows();
  // The key is given with a backslash at its end, as the registry functions under test take it.
  // The direct Windows calls below name the same key without it.
  const char key[] = "Software\\Kalmiro\\VX-Services-Test\\";
  ASSERT_EQ(reg_value_write(key, "DestinationPath", "C:\\VORNEX\\Piping"), 1);
  char buf[260];
  ASSERT_EQ(reg_value_read(key, "DestinationPath", buf, sizeof buf), 1);
  EXPECT_STREQ(buf, "C:\\VORNEX\\Piping");
  // Seen from the 64-bit view under Wow6432Node, stored without a zero.
  HKEY k;
  // This must succeed before the handle is used, hence the ASSERT. Finding the key here shows that
  // the write went to the 32-bit view and not to the plain Software branch.
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Wow6432Node\\Kalmiro\\VX-Services-Test", 0,
                          KEY_READ | KEY_WOW64_64KEY, &k),
            ERROR_SUCCESS);
  // The size goes in as the room in buf and comes back as the number of bytes stored. The path has
  // 3 + 6 + 1 + 6 = 16 characters, so 17 means that a closing zero was counted too.
  DWORD type = 0, size = sizeof buf;
  EXPECT_EQ(RegQueryValueExA(k, "DestinationPath", nullptr, &type, reinterpret_cast<BYTE*>(buf), &size),
            ERROR_SUCCESS);
  RegCloseKey(k);
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  // Written without a zero (wine's registry may add one when it converts
  // the text; the reader ends the text at the zero or the length).
  EXPECT_TRUE(size == 16 || (size == 17 && buf[16] == 0)) << size;
  // An empty value still counts as present: reading it gives 1 and "", while a missing value gives
  // 0.
  EXPECT_EQ(reg_value_write(key, "Required_by_Win_95", ""), 1);
  EXPECT_EQ(reg_value_read(key, "Required_by_Win_95", buf, sizeof buf), 1);
  EXPECT_STREQ(buf, "");
  EXPECT_EQ(reg_value_delete(key, "DestinationPath"), 1);
  EXPECT_EQ(reg_value_read(key, "DestinationPath", buf, sizeof buf), 0);
  // Deleting is reported as done only once. A value already gone gives 0, and so does a key that
  // was never made.
  EXPECT_EQ(reg_value_delete(key, "DestinationPath"), 0);
  EXPECT_EQ(reg_value_delete("Software\\Kalmiro\\VX-None\\", "DestinationPath"), 0);
  // The key is removed from the 32-bit view, where it was written, together with the empty value
  // still in it. A failed ASSERT above leaves the test before this line.
  RegDeleteKeyExA(HKEY_LOCAL_MACHINE, "Software\\Kalmiro\\VX-Services-Test", KEY_WOW64_32KEY, 0);
}

TEST(ShellFoldersWin, AllThreeFolders) {
  use_windows();
  char win[251], start[251], desk[251], windows_dir[MAX_PATH];
  // The start value is neither 0 nor 1, so the check below also fails if the call leaves the flag
  // alone.
  short per_user = -1;
  ASSERT_EQ(shell_folders_get(win, start, desk, &per_user, 0), 1);
  GetWindowsDirectoryA(windows_dir, sizeof windows_dir);
  EXPECT_STREQ(win, windows_dir);
  // These two paths depend on the user's profile, so only their being filled in is checked.
  EXPECT_NE(start[0], 0);
  EXPECT_NE(desk[0], 0);
  EXPECT_TRUE(per_user == 0 || per_user == 1);
  EXPECT_TRUE(g_boxes.empty());
}

TEST(DirRemoveWin, DottedFoldersStay) {
  use_windows();
  std::string root = zt_test_temp_dir("vx_rmwin");
  fs::create_directories(root + "/old/sub/deep");
  fs::create_directories(root + "/old/keep.d");
  std::ofstream(root + "/old/a.txt") << "a";
  std::ofstream(root + "/old/sub/deep/b") << "b";
  std::ofstream(root + "/old/keep.d/c.txt") << "c";
  // The result 0 tells that something was left. The dot in "keep.d" keeps that folder with its
  // file, and so "old" itself, while a.txt goes although its name has a dot as well.
  EXPECT_EQ(dir_tree_delete(win_path(root + "/old").c_str()), 0);
  EXPECT_TRUE(fs::exists(root + "/old/keep.d/c.txt"));
  EXPECT_FALSE(fs::exists(root + "/old/sub"));
  EXPECT_FALSE(fs::exists(root + "/old/a.txt"));
  // An entry whose name begins with a dot stays, and so does its folder.
  fs::create_directories(root + "/dot");
  std::ofstream(root + "/dot/.cfg") << "c";
  std::ofstream(root + "/dot/a.txt") << "a";
  EXPECT_EQ(dir_delete(win_path(root + "/dot").c_str()), 0);
  EXPECT_TRUE(fs::exists(root + "/dot/.cfg"));
  EXPECT_FALSE(fs::exists(root + "/dot/a.txt"));
  // This clears what the two deletions were meant to leave behind.
  fs::remove_all(root);
}

// Every file and folder under a folder with its content ("" for folders).
std::map<std::string, std::string> tree(const fs::path& root) {
  std::map<std::string, std::string> t;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    // Paths are made relative and use forward slashes, so trees under different roots can be
    // compared key by key.
    std::string rel = fs::relative(e.path(), root).generic_string();
    if (e.is_directory()) {
      // The closing slash keeps a folder apart from an empty file of the same name, since both
      // have "" as content.
      t[rel + "/"] = "";
    } else {
      // Binary mode keeps line ends as they are on disk; text mode on Windows would turn CR LF
      // into LF and hide a difference.
      std::ifstream in(e.path(), std::ios::binary);
      std::stringstream ss;
      // An empty file puts the stream into a failed state because nothing is inserted, but str()
      // still gives "" as wanted.
      ss << in.rdbuf();
      t[rel] = ss.str();
    }
  }
  return t;
}

// Each object has its own scratch folder and starts with no recorded boxes. The target lies two
// levels down, so that a member climbing out of it by one or two levels still lands under root,
// where the tests can look for it and the destructor removes it.
struct unzip_env {
  std::string root, target;
  unzip_env() {
    use_windows();
    root = zt_test_temp_dir("vx_unzip");
    target = root + "/a/b";
    fs::create_directories(target);
  }
  ~unzip_env() {
    // The form with an error code does not throw on a failed removal. An exception leaving a
    // destructor would end the whole test program.
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  int unzip(const char* variant, const char* archive) {
    std::string dll = variant ? build_path(std::string("bin/unzip_") + variant) : win_path(root);
    SetCurrentDirectoryA(dll.c_str());
    std::string zip = build_path(std::string("tests/setup/zips/") + archive);
    return unzip_archive(zip.c_str(), win_path(target).c_str());
  }
};

TEST(UnzipWin, UnpacksAsUnzipDoes) {
  unzip_env env;
  ASSERT_EQ(env.unzip("ok", "tree.zip"), 1);
  EXPECT_TRUE(g_boxes.empty());
  std::map<std::string, std::string> got = tree(env.target);
  std::map<std::string, std::string> want = tree(std::string(getenv("ZT_BINARY_DIR")) + "/tests/setup/zips/expected");
  EXPECT_EQ(got, want);
  // A second run replaces the files.
  std::ofstream(env.target + "/readme.txt") << "changed";
  ASSERT_EQ(env.unzip("ok", "tree.zip"), 1);
  // Comparing the whole tree shows both that the changed readme.txt was replaced and that the
  // second run left no extra files.
  EXPECT_EQ(tree(env.target), want);
}

TEST(UnzipWin, NamesLeavingTheTargetRefusedWithNothingWritten) {
  for (const char* archive : {"dotdot.zip", "root.zip", "drive.zip", "backslash.zip"}) {
    SCOPED_TRACE(archive);
    // A new environment for each archive empties the box list, so exactly one box is due each
    // time.
    unzip_env env;
    EXPECT_EQ(env.unzip("ok", archive), 0);
    ASSERT_EQ(g_boxes.size(), 1u);
    // rfind with position 0 can match only at the start, so this checks the beginning of the text.
    EXPECT_EQ(g_boxes[0].rfind("Error unzipping: ", 0), 0u) << g_boxes[0];
    EXPECT_NE(g_boxes[0].find("outside the target folder"), std::string::npos) << g_boxes[0];
    EXPECT_TRUE(fs::is_empty(env.target));
    // From root/a/b the name "../x" leads to root/a/x, and so does "a\..\..\x".
    EXPECT_FALSE(fs::exists(env.root + "/a/x"));
    EXPECT_FALSE(fs::exists(env.root + "/x"));
  }
}

TEST(UnzipWin, DllRefusedBeforeItIsCalled) {
  const std::string wrong =
      "UNZIP32.DLL has the wrong version number. Insure that you have the correct dll's installed, and that an "
      "older dll is not in your path or Windows System directory.|**ERROR**";
  struct {
    const char* variant;
    std::string box;
  } cases[] = {
      {"wrongver", wrong},
      {"nover", wrong},
      {"noentry", "Could not load UNZIP32.DLL|**ERROR**"},
      {nullptr,
       "Cannot find UNZIP32.DLL. The Dll must be in the application directory, the path, the Windows directory or "
       "the Windows System directory.|**ERROR**"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.variant ? c.variant : "none");
    unzip_env env;
    // The archive is a good one, so the refusal can come only from the DLL variant.
    EXPECT_EQ(env.unzip(c.variant, "tree.zip"), 0);
    // Comparing the whole list also fails on a second box.
    EXPECT_EQ(g_boxes, std::vector<std::string>{c.box});
    EXPECT_TRUE(fs::is_empty(env.target));
  }
  // A damaged archive is refused before the DLL sees it.
  unzip_env env;
  std::string bad = env.root + "/bad.zip";
  // The temporary stream is closed at the end of this statement, so the file is complete before it
  // is read. Its 14 bytes are fewer than the 22 of a zip end record.
  std::ofstream(bad) << "not an archive";
  // The working variant is chosen here so that the DLL cannot be the cause of the refusal.
  SetCurrentDirectoryA(build_path("bin/unzip_ok").c_str());
  EXPECT_EQ(unzip_archive(win_path(bad).c_str(), win_path(env.target).c_str()), 0);
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0].rfind("Error unzipping: ", 0), 0u);
}

}  // namespace
