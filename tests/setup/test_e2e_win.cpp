// The installer end to end under wine: vx_ins runs from an installation
// medium in a scratch folder, and a driver presses the wizard's buttons by
// window and control id, answers its dialogs and message boxes and records
// what they showed. The destination tree, the registry value, SETUP.INI and
// the program-group converter's calls (a stand-in "grpconv" on the medium)
// are checked.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "test_paths.h"

namespace fs = std::filesystem;

namespace {

const char k_key[] = "Software\\Kalmiro\\VORNEX-E2E";
const int k_next = 0x3024, k_finish = 0x3025;  // the wizard's buttons

std::string src_dir() { return std::string(getenv("ZT_SOURCE_DIR")); }
std::string bin_dir() { return std::string(getenv("ZT_BINARY_DIR")); }

std::string win(const std::string& p) {
  std::string w = p[0] == '/' ? "Z:" + p : p;
  for (char& c : w)
    if (c == '/') c = '\\';
  return w;
}

std::string file_text(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string msg(int n) {
  std::ifstream in(src_dir() + "/tests/setup/data/medium/VX_MSG_E.DAT", std::ios::binary);
  std::string line;
  char num[4];
  snprintf(num, sizeof num, "%03d", n);
  while (std::getline(in, line))
    if (line.compare(0, 3, num) == 0) return line.substr(3, line.find('\r') - 3);
  return "";
}

void registry_clear() {
  RegDeleteKeyExA(HKEY_LOCAL_MACHINE, (std::string(k_key) + "\\Dummy_Win_95").c_str(), KEY_WOW64_32KEY, 0);
  RegDeleteKeyExA(HKEY_LOCAL_MACHINE, k_key, KEY_WOW64_32KEY, 0);
}

// The registered folder, read as the plug-in does from the 64-bit side
// (under Wow6432Node); "" when there is none.
std::string registered() {
  HKEY k;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Wow6432Node\\Kalmiro\\VORNEX-E2E", 0, KEY_READ | KEY_WOW64_64KEY,
                    &k) != ERROR_SUCCESS)
    return "";
  char buf[300] = {};
  DWORD type = 0, size = sizeof buf - 1;
  LONG r = RegQueryValueExA(k, "DestinationPath", nullptr, &type, reinterpret_cast<BYTE*>(buf), &size);
  RegCloseKey(k);
  return r == ERROR_SUCCESS && type == REG_SZ ? std::string(buf, strnlen(buf, size)) : "";
}

std::string text_of(HWND w) {
  char buf[1024] = {};
  DWORD_PTR got = 0;
  SendMessageTimeoutA(w, WM_GETTEXT, sizeof buf, reinterpret_cast<LPARAM>(buf), SMTO_ABORTIFHUNG, 2000, &got);
  return buf;
}

void press(HWND dlg, int id) {
  PostMessageA(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dlg, id)));
}

struct plan {
  std::string folder;   // typed on the folder page ("" keeps the proposal)
  bool reinstall = false;  // the second choice of the update dialog
};

struct driver {
  DWORD pid = 0;
  std::vector<HWND> windows;
};

BOOL CALLBACK collect(HWND w, LPARAM lp) {
  auto* d = reinterpret_cast<driver*>(lp);
  DWORD pid = 0;
  GetWindowThreadProcessId(w, &pid);
  if (pid == d->pid && IsWindowVisible(w) && IsWindowEnabled(w)) d->windows.push_back(w);
  return TRUE;
}

// The visible page of the wizard and its kind (1 welcome, 2 folder, 3
// install), or 0.
int page_kind(HWND sheet, HWND* page) {
  for (HWND c = GetWindow(sheet, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    if (!IsWindowVisible(c)) continue;
    *page = c;
    if (GetDlgItem(c, 1001)) return 1;
    if (GetDlgItem(c, 1031)) return 2;
    if (GetDlgItem(c, 1016)) return 3;
  }
  return 0;
}

struct run_result {
  DWORD exit_code = 999;
  std::vector<std::string> events;  // what the windows showed, in order
};

// Starts the installer on the medium with command line "E" and drives it to
// its end.
run_result installer_run(const std::string& medium, const plan& p) {
  run_result out;
  std::string exe = win(medium + "/vx_ins.exe");
  std::string cmd = "\"" + exe + "\" E";
  STARTUPINFOA si = {};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi = {};
  if (!CreateProcessA(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, win(medium).c_str(), &si, &pi)) {
    out.events.push_back("not started");
    return out;
  }
  driver d;
  d.pid = pi.dwProcessId;
  std::map<HWND, int> done;  // windows already answered
  int page_done = 0;
  for (int tick = 0; tick < 1200; ++tick) {
    if (WaitForSingleObject(pi.hProcess, 100) == WAIT_OBJECT_0) break;
    d.windows.clear();
    EnumWindows(collect, reinterpret_cast<LPARAM>(&d));
    for (HWND w : d.windows) {
      char title[300] = {};
      GetWindowTextA(w, title, sizeof title);
      if (GetDlgItem(w, k_next)) {
        HWND page = nullptr;
        int kind = page_kind(w, &page);
        if (kind == 0 || kind == page_done) continue;
        page_done = kind;
        if (kind == 1) {
          out.events.push_back("welcome|" + text_of(GetDlgItem(page, 1001)));
          press(w, k_next);
        } else if (kind == 2) {
          out.events.push_back("folder|" + text_of(GetDlgItem(page, 1031)));
          if (!p.folder.empty()) SendMessageA(GetDlgItem(page, 1031), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(p.folder.c_str()));
          press(w, k_next);
        } else {
          out.events.push_back("install");
          press(w, k_finish);
        }
        continue;
      }
      if (done.count(w)) continue;
      done[w] = 1;
      if (GetDlgItem(w, 1021)) {
        out.events.push_back("agreement|" + text_of(GetDlgItem(w, 1021)).substr(0, 20));
        press(w, 30);
      } else if (GetDlgItem(w, 1032)) {
        out.events.push_back(std::string("msg|") + title + "|" + text_of(GetDlgItem(w, 1032)));
        press(w, IDOK);
      } else if (GetDlgItem(w, 1017)) {
        out.events.push_back("choice");
        if (p.reinstall) press(w, 1019);
        press(w, IDOK);
      } else if (GetDlgItem(w, 205)) {
        out.events.push_back("notes|" + text_of(GetDlgItem(w, 205)).substr(0, 12));
        press(w, 203);
      } else if (GetDlgItem(w, 0xffff)) {
        out.events.push_back(std::string("box|") + title + "|" + text_of(GetDlgItem(w, 0xffff)));
        press(w, IDOK);
      } else {
        done.erase(w);  // not ready yet, or not one of ours
      }
    }
  }
  if (WaitForSingleObject(pi.hProcess, 0) != WAIT_OBJECT_0) {
    out.events.push_back("still running");
    TerminateProcess(pi.hProcess, 99);
    WaitForSingleObject(pi.hProcess, 5000);
  }
  GetExitCodeProcess(pi.hProcess, &out.exit_code);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return out;
}

// A medium in a scratch folder: the installer, the unpacking DLL, the
// converter stand-in, the sample's texts and archive, and the given script.
struct medium {
  std::string root, dir;
  explicit medium(const std::string& script) {
    root = zt_test_temp_dir("vx_e2e");
    dir = root + "/medium";
    fs::create_directories(dir);
    auto copy = [this](const std::string& from, const char* name) {
      std::ofstream(dir + "/" + name, std::ios::binary) << file_text(from);
    };
    copy(bin_dir() + "/bin/vx_ins.exe", "vx_ins.exe");
    copy(bin_dir() + "/bin/unzip_ok/UNZIP32.DLL", "UNZIP32.DLL");
    copy(bin_dir() + "/bin/vx_fake_grpconv.exe", "grpconv.exe");
    copy(bin_dir() + "/tests/setup/zips/tree.zip", "tree.zip");
    for (const char* f : {"VX_MSG_E.DAT", "license_E.txt", "notes_E.txt"})
      copy(src_dir() + "/tests/setup/data/medium/" + f, f);
    std::ofstream(dir + "/VX_INS.DAT", std::ios::binary) << script;
  }
  ~medium() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

std::string sample_script() { return file_text(src_dir() + "/tests/setup/data/medium/VX_INS.DAT"); }

std::string windows_file(const char* name) {
  char w[MAX_PATH];
  GetWindowsDirectoryA(w, sizeof w);
  return std::string(w) + "\\" + name;
}

TEST(InstallerE2E, FullInstallationThenReinstallation) {
  registry_clear();
  DeleteFileA(windows_file("SETUP.INI").c_str());
  medium m(sample_script());
  std::string dest = win(m.root + "/Program Files/VORNEX E2E");
  plan p;
  p.folder = dest;
  run_result r = installer_run(m.dir, p);
  const std::vector<std::string> want = {
      "welcome|" + msg(20) + " VORNEX-E2E " + msg(21),
      "agreement|Licence agreement of",
      "folder|C:\\VORNEX\\Sample",
      "install",
      "msg|" + msg(40) + "|" + msg(15),
      "msg|" + msg(40) + "|VORNEX-E2E " + msg(16),
  };
  EXPECT_EQ(r.events, want);
  EXPECT_EQ(r.exit_code, 0u);
  // The archive unpacked into the destination, the copy made.
  fs::path d = m.root + "/Program Files/VORNEX E2E";
  for (const auto& e : fs::recursive_directory_iterator(bin_dir() + "/tests/setup/zips/expected")) {
    fs::path rel = fs::relative(e.path(), bin_dir() + "/tests/setup/zips/expected");
    EXPECT_TRUE(fs::exists(d / rel)) << rel.generic_string();
  }
  EXPECT_EQ(file_text(d / "data/readme.txt"), file_text(d / "readme.txt"));
  EXPECT_EQ(registered(), dest);
  // The converter ran twice: the Start-menu group, then the desktop group.
  std::string log = file_text(m.dir + "/grpconv.log");
  EXPECT_EQ(log.find("grpconv -o\r\n[progman.groups]\r\ngroupX="), 0u) << log;
  size_t second = log.find("grpconv -o", 1);
  ASSERT_NE(second, std::string::npos) << log;
  EXPECT_EQ(log.find("grpconv", second + 1), std::string::npos) << log;
  EXPECT_NE(log.find("\\Desktop\\VORNEX-E2E\r\n", second), std::string::npos) << log;
  std::string ini = file_text(windows_file("SETUP.INI"));
  EXPECT_EQ(ini, log.substr(second + strlen("grpconv -o\r\n")));
  EXPECT_NE(ini.find("\"VORNEX-E2E Manual\",\""), std::string::npos) << ini;
  // The command is the target's short path (its case as the file system
  // gives it) followed directly by the parameters; no icon.
  std::string ini_lower = ini, tail_lower = "deep.txt /le\",\"\",,,\"" + dest + "\"\r\n";
  for (std::string* t : {&ini_lower, &tail_lower})
    for (char& c : *t) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  EXPECT_NE(ini_lower.find(tail_lower), std::string::npos) << ini;
  EXPECT_NE(ini.find("\"Read me\",\""), std::string::npos) << ini;

  // Again into the registered folder: the update choice, whose second
  // choice removes the old folder before the new files arrive.
  std::ofstream(d / "lib/stale.txt") << "left by the first installation";
  fs::create_directories(d / "keep.d");
  const std::vector<std::string> want_again = {
      "welcome|" + msg(20) + " VORNEX-E2E " + msg(21),
      "agreement|Licence agreement of",
      "msg|" + msg(40) + "|VORNEX-E2E " + msg(26) + "\n" + dest,
      "folder|" + dest,
      "choice",
      "notes|Notes of the",
      "install",
      "msg|" + msg(40) + "|" + msg(15),
      "msg|" + msg(40) + "|VORNEX-E2E " + msg(16),
  };
  plan re;
  re.reinstall = true;
  run_result third = installer_run(m.dir, re);
  EXPECT_EQ(third.events, want_again);
  EXPECT_FALSE(fs::exists(d / "lib/stale.txt"));
  EXPECT_TRUE(fs::exists(d / "lib/sub/deep.txt"));
  EXPECT_TRUE(fs::exists(d / "keep.d"));  // a dotted folder survives
  registry_clear();
}

TEST(InstallerE2E, UpdateOfAnUnregisteredModuleEnds) {
  registry_clear();
  std::string script = sample_script();
  script.replace(script.find("VXINSFUL="), 9, "VXINSUPD=");
  medium m(script);
  run_result r = installer_run(m.dir, plan());
  const std::vector<std::string> want = {
      "welcome|" + msg(20) + " VORNEX-E2E " + msg(21),
      "agreement|Licence agreement of",
      "msg|" + msg(40) + "|" + msg(48),
  };
  EXPECT_EQ(r.events, want);
  EXPECT_EQ(registered(), "");
  EXPECT_FALSE(fs::exists(m.dir + "/grpconv.log"));
}

TEST(InstallerE2E, FailingActionEndsWithTheFailureMessage) {
  registry_clear();
  medium m(sample_script() + "COPYFILE=missing.txt x.txt\r\nMAKE_DIR=after\r\n");
  std::string dest = win(m.root + "/dest");
  plan p;
  p.folder = dest;
  run_result r = installer_run(m.dir, p);
  ASSERT_EQ(r.events.size(), 6u) << testing::PrintToString(r.events);
  EXPECT_EQ(r.events[4], "box|File: " + win(m.dir) + "\\VX_INS.DAT|Error in line: COPYFILE=missing.txt x.txt");
  EXPECT_EQ(r.events[5], "msg|" + msg(40) + "|VORNEX-E2E " + msg(17));
  EXPECT_TRUE(fs::exists(m.root + "/dest/data/readme.txt"));  // what ran before stays
  EXPECT_FALSE(fs::exists(m.root + "/dest/after"));
  EXPECT_EQ(registered(), "");
  EXPECT_FALSE(fs::exists(m.dir + "/grpconv.log"));
}

}  // namespace
