// The installer end to end under wine: vx_ins runs from an installation
// medium in a scratch folder, and a driver presses the wizard's buttons by
// window and control id, answers its dialogs and message boxes and records
// what they showed. The destination tree, the registry value, SETUP.INI and
// the program-group converter's calls (a stand-in "grpconv" on the medium)
// are checked.
#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "test_paths.h"
#include "win_driver.h"

namespace fs = std::filesystem;

namespace {

// Drives the real installer, uninstaller and client set-up through their windows and compares what
// they showed and left behind. Each run function fills a drive_handlers with callbacks that
// recognise a page or dialog by a control id, add a line to the events and press a button;
// program_drive returns those events with the exit code. The tests compare the event list first
// and then look at the files, the registry and the converter's log. Registry keys, SETUP.INI and
// the program groups belong to the machine and outlive a test, so tests clear what they depend on
// or leave behind.
const char k_key[] = "Software\\Kalmiro\\VORNEX-LUV";
// These buttons belong to the wizard's frame, so they are pressed on the sheet window and not on
// the page.
const int k_next = 0x3024, k_finish = 0x3025;  // the wizard's buttons

// Both folders come from the environment, so ZT_SOURCE_DIR and ZT_BINARY_DIR have to be set before
// the tests start.
std::string src_dir() { return std::string(getenv("ZT_SOURCE_DIR")); }
std::string bin_dir() { return std::string(getenv("ZT_BINARY_DIR")); }

// Turns a Unix path into the one wine shows on its Z: drive: "/tmp/a" becomes "Z:\tmp\a". A path
// without a leading slash keeps its start and just has its slashes turned.
std::string win(const std::string& p) {
  std::string w = p[0] == '/' ? "Z:" + p : p;
  for (char& c : w)
    if (c == '/') c = '\\';
  return w;
}

// Reads in binary mode so that line ends compare byte for byte. A file that can't be opened gives
// "", which a comparison then sees as empty content.
std::string file_text(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Finds a message by its three-digit number, so msg(7) looks for "007". getline leaves the
// carriage return in place: for "016abc\r" it is found at 6, and 6 - 3 = 3 characters, "abc", are
// returned. A number that isn't in the file gives "".
std::string msg(int n) {
  std::ifstream in(src_dir() + "/tests/setup/data/medium/VX_MSG_E.DAT", std::ios::binary);
  std::string line;
  char num[4];
  snprintf(num, sizeof num, "%03d", n);
  while (std::getline(in, line))
    if (line.compare(0, 3, num) == 0) return line.substr(3, line.find('\r') - 3);
  return "";
}

// The subkey goes first because RegDeleteKeyExA refuses a key that still has subkeys. The results
// are ignored, as the keys may not exist.
void registry_clear() {
  RegDeleteKeyExA(HKEY_LOCAL_MACHINE, (std::string(k_key) + "\\Dummy_Win_95").c_str(), KEY_WOW64_32KEY, 0);
  RegDeleteKeyExA(HKEY_LOCAL_MACHINE, k_key, KEY_WOW64_32KEY, 0);
}

// The registered folder, read as the plug-in does from the 64-bit side
// (under Wow6432Node); "" when there is none.
std::string registered() {
  HKEY k;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Wow6432Node\\Kalmiro\\VORNEX-LUV", 0, KEY_READ | KEY_WOW64_64KEY,
                    &k) != ERROR_SUCCESS)
    return "";
  // The zeroed buffer is offered one byte short, so the text stays terminated even when the stored
  // value has no terminator; strnlen then drops a terminator that was stored.
  char buf[300] = {};
  DWORD type = 0, size = sizeof buf - 1;
  LONG r = RegQueryValueExA(k, "DestinationPath", nullptr, &type, reinterpret_cast<BYTE*>(buf), &size);
  RegCloseKey(k);
  return r == ERROR_SUCCESS && type == REG_SZ ? std::string(buf, strnlen(buf, size)) : "";
}

// A default plan accepts the agreement, keeps the proposed folder and leaves the update dialog on
// its preselected choice.
struct plan {
  std::string folder;      // typed on the folder page ("" keeps the proposal)
  bool reinstall = false;  // the second choice of the update dialog
  bool decline = false;    // No on the agreement
};

// Starts the installer on the medium with command line "E" and drives it to
// its end: its pages are 1001 welcome, 1031 folder, 1016 install.
drive_result installer_run(const std::string& medium, const plan& p) {
  drive_handlers h;
  h.page = [&p](HWND sheet, HWND page, drive_result& out) {
    if (GetDlgItem(page, 1001)) {
      out.events.push_back("welcome|" + win_text(GetDlgItem(page, 1001)));
      win_press(sheet, k_next);
    } else if (GetDlgItem(page, 1031)) {
      // The folder proposed, then the desktop check box: ticked, enabled.
      HWND desk = GetDlgItem(page, 202);
      // The event is recorded before a folder is typed, so it holds the installer's own proposal.
      // "desk 11" means ticked and enabled, "desk 00" neither.
      out.events.push_back("folder|" + win_text(GetDlgItem(page, 1031)) + "|desk " +
                           (SendMessageA(desk, BM_GETCHECK, 0, 0) == BST_CHECKED ? "1" : "0") +
                           (IsWindowEnabled(desk) ? "1" : "0"));
      if (!p.folder.empty())
        SendMessageA(GetDlgItem(page, 1031), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(p.folder.c_str()));
      win_press(sheet, k_next);
    } else if (GetDlgItem(page, 1016)) {
      out.events.push_back("install");
      win_press(sheet, k_finish);
    }
  };
  // Returns true for a dialog it has answered.
  h.dialog = [&p](HWND w, const std::string& title, drive_result& out) {
    if (GetDlgItem(w, 1021)) {
      // Twenty characters are just enough for "Licence agreement of", so the rest of the text can
      // change without touching the tests.
      out.events.push_back("agreement|" + win_text(GetDlgItem(w, 1021)).substr(0, 20));
      win_press(w, p.decline ? 106 : 30);
    } else if (GetDlgItem(w, 1032)) {
      out.events.push_back("msg|" + title + "|" + win_text(GetDlgItem(w, 1032)));
      win_press(w, IDOK);
    } else if (GetDlgItem(w, 1017)) {
      out.events.push_back("choice");
      // The radio button is pressed before OK, since OK takes the choice as it stands.
      if (p.reinstall) win_press(w, 1019);
      win_press(w, IDOK);
    } else if (GetDlgItem(w, 205)) {
      out.events.push_back("notes|" + win_text(GetDlgItem(w, 205)).substr(0, 12));
      win_press(w, 203);
    } else {
      // Other windows are left to the driver; a failing script line's message box, for one,
      // reaches the events as "box|title|text" without a handler here adding it.
      return false;
    }
    return true;
  };
  return program_drive(win(medium + "/vx_ins.exe"), "E", win(medium), h);
}

// A medium in a scratch folder: the installer, the unpacking DLL, the
// converter stand-in, the sample's texts and archive, and the given script.
struct medium {
  // root holds the medium and also the destination folders that the tests place beside it, so
  // removing root clears both.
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
    // Binary mode keeps the script's line ends as the test wrote them.
    std::ofstream(dir + "/VX_INS.DAT", std::ios::binary) << script;
  }
  // The error_code form of remove_all reports a failure without throwing, since an exception
  // leaving a destructor would end the whole test program.
  ~medium() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

// The buffer starts zeroed, so a failed call gives "" and not leftover bytes.
std::string shell_folder(int csidl) {
  char path[MAX_PATH] = {};
  SHGetFolderPathA(nullptr, csidl, nullptr, 0, path);
  return path;
}

struct unins_run {
  drive_result r;
};

// Runs the uninstaller from the build with a command line (lang_button: the
// button of the language dialog when there is none), with "Uninstall All"
// or, with client_only, "Uninstall Client Only", on the module whose radio
// button is given (0: the preselected one).
unins_run uninstaller_run(const char* cmd, const int* lang_button, bool client_only = false, int module_radio = 0) {
  unins_run u;
  // Set when the confirmation page appears, so that the box handler can later read the step lines
  // from that page.
  HWND confirm = nullptr;
  drive_handlers h;
  h.page = [&](HWND sheet, HWND page, drive_result& out) {
    if (GetDlgItem(page, 1016)) {
      out.events.push_back("what|" + win_text(GetDlgItem(page, 1000)));
      // CheckRadioButton also clears the other button of the range, leaving one choice set.
      if (client_only) CheckRadioButton(page, 1015, 1016, 1016);
      win_press(sheet, k_next);
    } else if (GetDlgItem(page, 1025)) {
      // Turns the ticked radio button into a module number: 1027 is found at i = 2 and gives 3. It
      // stays 0 when none is ticked.
      int checked = 0;
      for (int i = 0; i < 4; ++i)
        if (IsDlgButtonChecked(page, 1025 + i) == BST_CHECKED) checked = i + 1;
      out.events.push_back("module|" + std::to_string(checked));
      // The choice is made after the event is recorded, so "module|" shows what the program had
      // preselected and not what the test picked.
      if (module_radio) CheckRadioButton(page, 1025, 1028, module_radio);
      win_press(sheet, k_next);
    } else {
      confirm = page;
      out.events.push_back("confirm|" + win_text(GetDlgItem(page, 1000)) + "|" + win_text(GetDlgItem(page, 1001)));
      win_press(sheet, k_finish);
    }
  };
  h.dialog = [&](HWND w, const std::string&, drive_result& out) {
    // With no button given, a language dialog is not expected and stays unanswered here.
    if (!lang_button || !GetDlgItem(w, 1013)) return false;
    out.events.push_back("lang|" + win_text(GetDlgItem(w, 1014)));
    win_press(w, *lang_button);
    return true;
  };
  // Reads the step lines while the closing box is up and the page behind it still exists. The
  // title check and the confirm check keep an earlier warning box from adding a "steps" event.
  h.box = [&](const std::string& title, const std::string&, drive_result& out) {
    if (confirm && title == "VORNEX Uninstall V2.0")
      out.events.push_back("steps|" + win_text(GetDlgItem(confirm, 1000)) + "|" + win_text(GetDlgItem(confirm, 1001)) +
                           "|" + win_text(GetDlgItem(confirm, 1002)));
  };
  u.r = program_drive(win(bin_dir() + "/bin/vx_unins.exe"), cmd, win(bin_dir()), h);
  return u;
}

// Returns void because ASSERT_EQ leaves the function with a plain return. The value goes into the
// 32-bit registry view, the one value_of reads through Wow6432Node.
void value_set(const std::string& module, const std::string& folder) {
  HKEY k;
  ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, ("Software\\Kalmiro\\" + module).c_str(), 0, nullptr, 0,
                            KEY_ALL_ACCESS | KEY_WOW64_32KEY, nullptr, &k, nullptr),
            ERROR_SUCCESS);
  RegSetValueExA(k, "DestinationPath", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                 static_cast<DWORD>(folder.size()));
  RegCloseKey(k);
}

// Gives "" when the key or the value is missing, so a comparison with "" serves as the check that
// a module is not registered.
std::string value_of(const std::string& module) {
  HKEY k;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, ("Software\\Wow6432Node\\Kalmiro\\" + module).c_str(), 0,
                    KEY_READ | KEY_WOW64_64KEY, &k) != ERROR_SUCCESS)
    return "";
  char buf[300] = {};
  DWORD type = 0, size = sizeof buf - 1;
  LONG r = RegQueryValueExA(k, "DestinationPath", nullptr, &type, reinterpret_cast<BYTE*>(buf), &size);
  RegCloseKey(k);
  return r == ERROR_SUCCESS ? std::string(buf, strnlen(buf, size)) : "";
}

// Makes a Start-menu group by hand, so that the uninstaller has one to remove without an
// installation before it. An ordinary text file stands in for the link.
void group_make(const std::string& module) {
  std::string g = shell_folder(CSIDL_COMMON_PROGRAMS) + "\\" + module;
  CreateDirectoryA(g.c_str(), nullptr);
  std::ofstream(g + "\\Data Base.lnk") << "link";
}

std::string sample_script() { return file_text(src_dir() + "/tests/setup/data/medium/VX_INS.DAT"); }

std::string windows_file(const char* name) {
  char w[MAX_PATH];
  GetWindowsDirectoryA(w, sizeof w);
  return std::string(w) + "\\" + name;
}

TEST(InstallerE2E, FullInstallationThenReinstallation) {
  registry_clear();
  // SETUP.INI is compared with the converter's log below, so one left by an earlier run must not
  // be there to be mistaken for the new one.
  DeleteFileA(windows_file("SETUP.INI").c_str());
  medium m(sample_script());
  // The destination has blanks in two of its parts, which puts the quoting and the short paths in
  // the group file to the test.
  std::string dest = win(m.root + "/Program Files/VORNEX E2E");
  plan p;
  p.folder = dest;
  drive_result r = installer_run(m.dir, p);
  // The wizard's wording is looked up in the message file through msg(), so a changed message
  // there needs no change here.
  const std::vector<std::string> want = {
      "welcome|" + msg(20) + " VORNEX-LUV " + msg(21),
      "agreement|Licence agreement of",
      "folder|C:\\VORNEX\\Sample|desk 11",
      "install",
      "msg|" + msg(40) + "|" + msg(15),
      "msg|" + msg(40) + "|VORNEX-LUV " + msg(16),
  };
  EXPECT_EQ(r.events, want);
  EXPECT_EQ(r.exit_code, 0u);
  // The archive unpacked into the destination, the copy made.
  fs::path d = m.root + "/Program Files/VORNEX E2E";
  // Walks the tree expected from the archive and looks for the same relative path in the
  // destination. Names alone are compared, and additional files are not noticed.
  for (const auto& e : fs::recursive_directory_iterator(bin_dir() + "/tests/setup/zips/expected")) {
    fs::path rel = fs::relative(e.path(), bin_dir() + "/tests/setup/zips/expected");
    EXPECT_TRUE(fs::exists(d / rel)) << rel.generic_string();
  }
  EXPECT_EQ(file_text(d / "data/readme.txt"), file_text(d / "readme.txt"));
  EXPECT_EQ(registered(), dest);
  // The converter ran twice: the Start-menu group, then the desktop group.
  std::string log = file_text(m.dir + "/grpconv.log");
  // Offset 0 shows that the log begins with this run's first call.
  EXPECT_EQ(log.find("grpconv -o\r\n[progman.groups]\r\ngroupX="), 0u) << log;
  // The search starts at 1 to pass over the first call at 0; the search from second + 1 then shows
  // that there is no third.
  size_t second = log.find("grpconv -o", 1);
  ASSERT_NE(second, std::string::npos) << log;
  EXPECT_EQ(log.find("grpconv", second + 1), std::string::npos) << log;
  EXPECT_NE(log.find("\\Desktop\\VORNEX-LUV\r\n", second), std::string::npos) << log;
  std::string ini = file_text(windows_file("SETUP.INI"));
  // What stays in the Windows folder is the text the second call was given, since the desktop
  // group is written after the Start-menu group.
  EXPECT_EQ(ini, log.substr(second + strlen("grpconv -o\r\n")));
  EXPECT_NE(ini.find("\"VORNEX-LUV Manual\",\""), std::string::npos) << ini;
  // The command is the target's short path (its case as the file system
  // gives it) followed directly by the parameters; no icon.
  std::string ini_lower = ini, tail_lower = "deep.txt /le\",\"\",,,\"" + dest + "\"\r\n";
  // tolower is defined for unsigned char values and EOF, so the characters are cast first; a plain
  // char above 127 could be negative.
  for (std::string* t : {&ini_lower, &tail_lower})
    for (char& c : *t) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  EXPECT_NE(ini_lower.find(tail_lower), std::string::npos) << ini;
  EXPECT_NE(ini.find("\"Read me\",\""), std::string::npos) << ini;

  // Again into the registered folder: the update choice, whose second
  // choice removes the old folder before the new files arrive.
  std::ofstream(d / "lib/stale.txt") << "left by the first installation";
  fs::create_directories(d / "keep.d");
  // Differs from the first run by the message naming the registered folder, that folder as the
  // proposal, the update choice and the notes.
  const std::vector<std::string> want_again = {
      "welcome|" + msg(20) + " VORNEX-LUV " + msg(21),
      "agreement|Licence agreement of",
      "msg|" + msg(40) + "|VORNEX-LUV " + msg(26) + "\n" + dest,
      "folder|" + dest + "|desk 11",
      "choice",
      "notes|Notes of the",
      "install",
      "msg|" + msg(40) + "|" + msg(15),
      "msg|" + msg(40) + "|VORNEX-LUV " + msg(16),
  };
  // No folder is typed this time, so the registered one that the wizard proposes is kept.
  plan re;
  re.reinstall = true;
  drive_result third = installer_run(m.dir, re);
  EXPECT_EQ(third.events, want_again);
  EXPECT_FALSE(fs::exists(d / "lib/stale.txt"));
  EXPECT_TRUE(fs::exists(d / "lib/sub/deep.txt"));
  EXPECT_TRUE(fs::exists(d / "keep.d"));  // a dotted folder survives

  // The uninstaller removes what the installer made: the tree, the groups
  // (which the converter's stand-in made as folders) and the value.
  fs::remove_all(d / "keep.d");
  // Without this the later check that the group is gone could pass for a group that had not been
  // made.
  ASSERT_TRUE(fs::exists(shell_folder(CSIDL_COMMON_PROGRAMS) + "\\VORNEX-LUV\\Read me.lnk"));
  // The command line gives both language and module, so no language dialog is expected and the
  // third radio button is found preselected.
  unins_run u = uninstaller_run("E 3", nullptr);
  const std::vector<std::string> want_unins = {
      "what|Welcome to the VORNEX Unistall program. This program will uninstall from your computer the VORNEX "
      "module you select.",
      "module|3",
      "confirm|VORNEX-LUV is currently installed in:|" + dest,
      "steps|Deleting Files and Directories|Registry Updating|Deleting ShortCuts",
      "box|VORNEX Uninstall V2.0|VORNEX-LUV Correctly uninstalled",
  };
  EXPECT_EQ(u.r.events, want_unins);
  EXPECT_FALSE(fs::exists(d));
  EXPECT_EQ(registered(), "");
  EXPECT_FALSE(fs::exists(shell_folder(CSIDL_COMMON_PROGRAMS) + "\\VORNEX-LUV"));
  EXPECT_FALSE(fs::exists(shell_folder(CSIDL_DESKTOPDIRECTORY) + "\\VORNEX-LUV"));
  registry_clear();
}

TEST(InstallerE2E, UpdateOfAnUnregisteredModuleEnds) {
  registry_clear();
  std::string script = sample_script();
  // Both keys are nine characters long, so the replacement turns the full installation into an
  // update and leaves the rest of the script as it was.
  script.replace(script.find("VXINSFUL="), 9, "VXINSUPD=");
  medium m(script);
  drive_result r = installer_run(m.dir, plan());
  // The run ends with message 48 before the folder page, so nothing is registered and the
  // converter is not called.
  const std::vector<std::string> want = {
      "welcome|" + msg(20) + " VORNEX-LUV " + msg(21),
      "agreement|Licence agreement of",
      "msg|" + msg(40) + "|" + msg(48),
  };
  EXPECT_EQ(r.events, want);
  EXPECT_EQ(registered(), "");
  EXPECT_FALSE(fs::exists(m.dir + "/grpconv.log"));

  // No on the agreement ends the installer.
  medium full(sample_script());
  plan no;
  no.decline = true;
  drive_result declined = installer_run(full.dir, no);
  // Declining gives the same first two events as above, welcome and agreement, and nothing after
  // them; the exit code is still 0.
  EXPECT_EQ(declined.events, std::vector<std::string>(want.begin(), want.begin() + 2));
  EXPECT_EQ(declined.exit_code, 0u);
  EXPECT_EQ(registered(), "");
}

TEST(InstallerE2E, FailingActionEndsWithTheFailureMessage) {
  registry_clear();
  // Without a desktop group ("VXNODESK="): the check box empty and disabled.
  std::string script = sample_script() + "COPYFILE=missing.txt x.txt\r\nMAKE_DIR=after\r\n";
  // The key is put ahead of the STOP_WIZ= line, whereas the two actions go to the end of the
  // script.
  script.insert(script.find("STOP_WIZ="), "VXNODESK=\r\n");
  medium m(script);
  std::string dest = win(m.root + "/dest");
  plan p;
  p.folder = dest;
  drive_result r = installer_run(m.dir, p);
  ASSERT_EQ(r.events.size(), 6u) << testing::PrintToString(r.events);
  EXPECT_EQ(r.events[2], "folder|C:\\VORNEX\\Sample|desk 00");
  // The box quotes the script file and the failing line as written, and the closing dialog then
  // shows message 17 where a success shows 16.
  EXPECT_EQ(r.events[4], "box|File: " + win(m.dir) + "\\VX_INS.DAT|Error in line: COPYFILE=missing.txt x.txt");
  EXPECT_EQ(r.events[5], "msg|" + msg(40) + "|VORNEX-LUV " + msg(17));
  // A failure undoes nothing that was already unpacked, but the steps after it, registration and
  // groups included, do not take place.
  EXPECT_TRUE(fs::exists(m.root + "/dest/data/readme.txt"));  // what ran before stays
  EXPECT_FALSE(fs::exists(m.root + "/dest/after"));
  EXPECT_EQ(registered(), "");
  EXPECT_FALSE(fs::exists(m.dir + "/grpconv.log"));
}

TEST(UninstallerE2E, ClientOnlyInSpanishFromTheLanguageDialog) {
  std::string root = zt_test_temp_dir("vx_unins");
  // This file stands for an installed program and must outlive an uninstallation of the client
  // alone.
  std::ofstream(root + "/uxe.exe") << "x";
  value_set("VORNEX-Uxe", win(root));
  group_make("VORNEX-Uxe");
  // Passed by address, since a null pointer tells uninstaller_run that no language dialog is
  // expected.
  const int spanish = 1014;
  unins_run u = uninstaller_run("", &spanish, true, 1028);
  // The accented letters are single bytes in the programs' code page. "m\xF3" is kept apart from
  // "dulo" because the "d" would otherwise be taken as a further hex digit.
  const std::vector<std::string> want = {
      "lang|ESPA\xD1OL",
      "what|Bienvenidos al programa de desinstalaci\xF3n de VORNEX. Este programa desinstalar\xE1 de su computadora "
      "el m\xF3" "dulo de VORNEX que usted seleccione.",
      "module|1",
      "confirm|VORNEX-Uxe se encuentra actualmente instalado en:|" + win(root),
      "steps|Los Archivos y Directorios de Instalaci\xF3n no son borrados|Actualizando Registry|Borrando Atajos",
      "box|VORNEX Uninstall V2.0|VORNEX-Uxe Desinstalado correctamente",
  };
  EXPECT_EQ(u.r.events, want);
  EXPECT_TRUE(fs::exists(root + "/uxe.exe"));  // not a file is removed
  EXPECT_EQ(value_of("VORNEX-Uxe"), "");
  EXPECT_FALSE(fs::exists(shell_folder(CSIDL_COMMON_PROGRAMS) + "\\VORNEX-Uxe"));
  fs::remove_all(root);
}

TEST(UninstallerE2E, DriveRootRefusedAndFailingStepMarked) {
  // The module's value names a drive root: nothing is deleted, the value
  // goes; without a Start-menu group the shortcut step fails too.
  value_set("VORNEX-P&ID", "C:\\");
  unins_run u = uninstaller_run("E 2", nullptr);
  // An ASSERT, because the lines below index the events and a shorter list would be read past its
  // end.
  ASSERT_EQ(u.r.events.size(), 5u) << testing::PrintToString(u.r.events);
  EXPECT_EQ(u.r.events[1], "module|2");
  // Each step reports for itself: the registry step completes between two that are marked as not
  // completed.
  EXPECT_EQ(u.r.events[3],
            "steps|Deleting Files and Directories: ** Not Completed **|Registry Updating|Deleting ShortCuts: ** Not "
            "Completed **");
  EXPECT_EQ(u.r.events[4], "box|VORNEX Uninstall V2.0|**Uninstallation Error**");
  EXPECT_EQ(value_of("VORNEX-P&ID"), "");
  char windows_dir[MAX_PATH];
  GetWindowsDirectoryA(windows_dir, sizeof windows_dir);
  // win.ini serves as the witness that nothing on the drive was deleted.
  EXPECT_TRUE(fs::exists(std::string(windows_dir) + "\\win.ini"));
}

TEST(UninstallerE2E, UnregisteredModuleChangesNothing) {
  // Removes a registration that may be left from before; a missing key is no error here.
  RegDeleteKeyExA(HKEY_LOCAL_MACHINE, "Software\\Kalmiro\\VORNEX-Uxe", KEY_WOW64_32KEY, 0);
  group_make("VORNEX-Uxe");
  unins_run u = uninstaller_run("E 4", nullptr);
  // The warning comes between the module page and the confirmation page, whose folder line is then
  // empty. No "steps" or closing box follows, as nothing is uninstalled.
  const std::vector<std::string> want = {
      "what|Welcome to the VORNEX Unistall program. This program will uninstall from your computer the VORNEX "
      "module you select.",
      "module|4",
      "box|**WARNING**|VORNEX-Uxe is not currently registered in this computer",
      "confirm|VORNEX-Uxe is not registered in this computer|",
  };
  EXPECT_EQ(u.r.events, want);
  EXPECT_TRUE(fs::exists(shell_folder(CSIDL_COMMON_PROGRAMS) + "\\VORNEX-Uxe\\Data Base.lnk"));
  // The uninstaller left the group alone, so the test removes it itself.
  fs::remove_all(shell_folder(CSIDL_COMMON_PROGRAMS) + "\\VORNEX-Uxe");
}

// Runs the client set-up from a folder of its own (with the converter's
// stand-in) in English, choosing the module's radio button and typing the
// folder on its page, with the uninstall and desktop options.
drive_result client_run(const std::string& dir, int module_radio, const std::string& folder) {
  drive_handlers h;
  h.page = [&](HWND sheet, HWND page, drive_result& out) {
    // Control ids have a meaning within one program: 1016 marks the installer's last page but is a
    // check box here. The four radio buttons 1058 to 1061 stand for modules 1 to 4, so 1059 picks
    // VORNEX-P&ID.
    if (GetDlgItem(page, 1058)) {
      CheckRadioButton(page, 1058, 1061, module_radio);
      win_press(sheet, k_next);
    } else if (GetDlgItem(page, 1057)) {
      // Recorded before the text is replaced, so the event shows the proposed folder.
      out.events.push_back("folder|" + win_text(GetDlgItem(page, 1057)));
      SendMessageA(GetDlgItem(page, 1057), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(folder.c_str()));
      CheckDlgButton(page, 1016, BST_CHECKED);
      CheckDlgButton(page, 1018, BST_CHECKED);
      win_press(sheet, k_next);
    } else if (GetDlgItem(page, 1011)) {
      out.events.push_back("confirm|" + win_text(GetDlgItem(page, 1011)));
      win_press(sheet, k_finish);
    } else {
      // The welcome page is what remains once the module, folder and confirmation pages are ruled
      // out.
      out.events.push_back("welcome|" + win_text(GetDlgItem(page, 1001)));
      win_press(sheet, k_next);
    }
  };
  h.dialog = [&](HWND w, const std::string& title, drive_result& out) {
    // The command line is empty, so the program asks for the language; the answer is given without
    // recording an event.
    if (GetDlgItem(w, 1026)) {
      win_press(w, 1026);
    } else if (GetDlgItem(w, 1062)) {
      out.events.push_back("msg|" + title + "|" + win_text(GetDlgItem(w, 1062)));
      win_press(w, IDOK);
    } else {
      return false;
    }
    return true;
  };
  return program_drive(win(dir + "/vx_client.exe"), "", win(dir), h);
}

TEST(ClientE2E, RegistersTheModuleAndMakesItsGroups) {
  for (const char* m : {"VORNEX-P&ID", "VORNEX-Piping"})
    RegDeleteKeyExA(HKEY_LOCAL_MACHINE, (std::string("Software\\Kalmiro\\") + m).c_str(), KEY_WOW64_32KEY, 0);
  std::string root = zt_test_temp_dir("vx_client");
  std::string dir = root + "/client", krm = root + "/shared/KRM";
  fs::create_directories(dir);
  fs::create_directories(krm + "/TEST/KRM");
  std::ofstream(dir + "/vx_client.exe", std::ios::binary) << file_text(bin_dir() + "/bin/vx_client.exe");
  std::ofstream(dir + "/grpconv.exe", std::ios::binary) << file_text(bin_dir() + "/bin/vx_fake_grpconv.exe");
  // No documentation file is made, which is why that item's command is expected to be empty below.
  for (const char* f : {"KRM_FD.EXE", "VX_KRM.ICO", "VX_UNINS.EXE", "TEST/KRM/TEST.DWG"})
    std::ofstream(krm + "/" + f) << "x";
  drive_result r = client_run(dir, 1059, win(krm));
  const std::vector<std::string> want = {
      "welcome|Welcome to the VORNEX Client Setup program.",
      "folder|C:\\VORNEX\\KRM",
      "confirm|VORNEX-P&ID will be registered to:\n" + win(krm),
      "msg|**WARNING**|Updating ShortCuts in Start Menu",
      "msg|**WARNING**|VORNEX-P&ID Correctly registered",
  };
  EXPECT_EQ(r.events, want);
  EXPECT_EQ(value_of("VORNEX-P&ID"), win(krm));
  std::string log = file_text(dir + "/grpconv.log");
  size_t second = log.find("grpconv -o", 1);
  ASSERT_NE(second, std::string::npos) << log;
  // The log is cut at the second call so that the item checks see the Start-menu group alone and
  // can't be met by the desktop group.
  std::string start = log.substr(0, second);
  EXPECT_NE(start.find("groupX=" + shell_folder(CSIDL_COMMON_PROGRAMS) + "\\VORNEX-P&ID\r\n"), std::string::npos)
      << start;
  for (const char* item : {"\"VORNEX-P&ID Data Base\",\"", "\"VORNEX-P&ID Documentation\",\"\",",
                           "\"VORNEX-P&ID Graphic\",\"", "\"VORNEX-P&ID Uninstall\",\""})
    EXPECT_NE(start.find(item), std::string::npos) << item << "\n" << start;
  // The parameter comes straight after the program's path and inside the same quotes.
  EXPECT_NE(start.find(" -T\",\""), std::string::npos) << start;
  EXPECT_NE(log.find("\\VORNEX-P&ID\r\n", second), std::string::npos) << log;
  EXPECT_EQ(file_text(windows_file("SETUP.INI")), log.substr(second + strlen("grpconv -o\r\n")));

  // A folder that does not exist is reported; the module is registered all
  // the same.
  std::string none = win(root + "/none");
  drive_result r2 = client_run(dir, 1058, none);
  // How many messages come in between is left open; the fixed positions are the folder, the report
  // right after it and the last message.
  ASSERT_GE(r2.events.size(), 3u);
  EXPECT_EQ(r2.events[1], "folder|C:\\VORNEX\\ZT");
  EXPECT_EQ(r2.events[2], "msg|**WARNING**|No such directory: " + none);
  EXPECT_EQ(r2.events.back(), "msg|**WARNING**|VORNEX-Piping Correctly registered");
  EXPECT_EQ(value_of("VORNEX-Piping"), none);
  // Takes away both registrations and their groups in the Start menu and on the desktop, so that a
  // later run starts without them.
  for (const char* m : {"VORNEX-P&ID", "VORNEX-Piping"}) {
    RegDeleteKeyExA(HKEY_LOCAL_MACHINE, (std::string("Software\\Kalmiro\\") + m).c_str(), KEY_WOW64_32KEY, 0);
    for (int csidl : {CSIDL_COMMON_PROGRAMS, CSIDL_DESKTOPDIRECTORY})
      fs::remove_all(shell_folder(csidl) + "\\" + m);
  }
  fs::remove_all(root);
}

}  // namespace
