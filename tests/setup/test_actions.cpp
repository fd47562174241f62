// The installer's actions, the install run, the program-group file and the
// removal of folders, over the recording stand-in.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "ins_fixture.h"
#include "setup/svc/dir_remove.h"
#include "setup/svc/vx_os.h"
#include "setup/vx_ins/actions.h"
#include "setup/vx_ins/install_run.h"
#include "setup/vx_ins/si.h"

namespace {

const char k_keys[] = "VXINSFUL=\r\nVXMODULE=VORNEX-Piping\r\nVXVERSIO=5.2\r\n";
const char k_dest[] = "C:\\dest";

// Start-up over the keys and actions, then what the wizard would choose.
fake_os* started(const std::string& actions, const std::string& keys = k_keys) {
  fake_os* os = fake_os_install("vx_act");
  EXPECT_EQ(ins_start_with(os, keys, actions), 1);
  strcpy(g_si.path_dest, k_dest);
  strcpy(g_si.path_win, "C:\\windows");
  strcpy(g_si.path_start_menu, "C:\\menu\\Programs");
  strcpy(g_si.path_desktop, "C:\\Users\\me\\Desktop");
  os->write("C:\\windows\\win.ini", "");
  os->boxes.clear();
  return os;
}

// Started, with the destination folder made.
fake_os* in_dest(const std::string& actions = "") {
  fake_os* os = started(actions);
  os->write("C:\\dest\\.keep", "");
  return os;
}

TEST(Actions, UpdateActionsRunOnlyInAnUpdate) {
  const std::string actions = "UP_MKDIR=upd\r\nMAKE_DIR=lib\r\nUP_COPFI=lib\\none x\r\n";
  for (short mode : {0, 1, 2}) {
    SCOPED_TRACE(mode);
    fake_os* os = started(actions);
    g_si.upd_mode = mode;
    ASSERT_EQ(install_run(), 1);
    EXPECT_TRUE(os->exists("C:\\dest\\lib"));
    EXPECT_EQ(os->exists("C:\\dest\\upd"), mode == 1);
    EXPECT_TRUE(os->boxes.empty()) << os->boxes[0];
  }
}

TEST(Actions, PathsThatLeaveTheDestinationAreRefused) {
  struct {
    const char* line;
    int result;
  } cases[] = {
      {"MAKE_DIR=..\\out", 0},         {"MAKE_DIR=a\\..\\..\\out", 0}, {"MAKE_DIR=C:out", 0},
      {"MAKE_DIR=\\out", 0},           {"MAKE_DIR=../out", 0},         {"COPYFILE=in.txt ..\\out.txt", 0},
      {"COPYFILE=..\\victim.txt out.txt", 0}, {"COPYFILE=in.txt C:\\out.txt", 0},
      {"UNZIPDIR=..\\out a.zip", 0},   {"DELEFILE=..\\victim.txt", 1}, {"DELEFILE=/victim.txt", 1},
      {"DELESKEL=.. *.txt", 1},        {"DELESKEL=sub ..", 1},          {"CHATSKEL=..\\ *.txt", 0},
      {"CHATSKEL=sub ..\\*.txt", 0},   {"UP_COPSK=.. *.txt sub", 1},   {"UP_COPSK=sub *.txt ..", 1},
      {"UP_COPSK=sub ..\\*.txt x", 1}, {"COPYFILE=&PATHSYS\\in.txt out.txt", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    fake_os* os = in_dest();
    g_si.upd_mode = 1;
    os->write("C:\\victim.txt", "v");
    os->write("C:\\dest\\in.txt", "i");
    os->write("C:\\dest\\sub\\a.txt", "a");
    os->attrs[os->real("C:\\victim.txt")] = VX_ATTR_READONLY | VX_ATTR_ARCHIVE;
    EXPECT_EQ(script_action_line(c.line), c.result);
    EXPECT_FALSE(os->exists("C:\\out"));
    EXPECT_FALSE(os->exists("C:\\out.txt"));
    EXPECT_FALSE(os->exists("C:\\dest\\out.txt"));
    EXPECT_TRUE(os->exists("C:\\victim.txt"));
    EXPECT_EQ(os->attrs[os->real("C:\\victim.txt")], VX_ATTR_READONLY | VX_ATTR_ARCHIVE);
    EXPECT_FALSE(os->exists("C:\\sub\\a.txt"));
    EXPECT_TRUE(os->unzips.empty());
  }
}

TEST(Actions, MakeDirNeedsItsParent) {
  fake_os* os = in_dest();
  EXPECT_EQ(script_action_line("MAKE_DIR=lib"), 1);
  EXPECT_EQ(script_action_line("MAKE_DIR=lib"), 1);  // already there
  EXPECT_EQ(script_action_line("MAKE_DIR=a\\b"), 0);
  ASSERT_EQ(os->boxes.size(), 1u);
  EXPECT_EQ(os->boxes[0], "Folder|Cannot create the folder: C:\\dest\\a\\b");
}

TEST(Actions, Unzip) {
  fake_os* os = in_dest();
  EXPECT_EQ(script_action_line("UNZIPDIR= base.zip"), 1);
  EXPECT_EQ(script_action_line("UNZIPDIR=lib lib_&VXLANG.zip"), 1);
  EXPECT_EQ(script_action_line("UNZIPDIR=nozip"), 0);
  os->unzip_result = 0;
  EXPECT_EQ(script_action_line("UNZIPDIR=lib bad.zip"), 0);
  ASSERT_EQ(os->unzips.size(), 3u);
  EXPECT_EQ(os->unzips[0], "C:\\medium\\base.zip|C:\\dest");
  EXPECT_EQ(os->unzips[1], "C:\\medium\\lib_E.zip|C:\\dest\\lib");
  ASSERT_EQ(os->boxes.size(), 1u);
  EXPECT_EQ(os->boxes[0], "**ERROR: missing zip file name|UNZIPDIR=nozip");
}

TEST(Actions, CopyDeleteAndSkeletons) {
  fake_os* os = in_dest();
  g_si.upd_mode = 1;
  os->write("C:\\dest\\a.txt", "new");
  os->write("C:\\dest\\b.txt", "old");
  os->write("C:\\dest\\src\\x.dll", "x");
  os->write("C:\\dest\\src\\y.dll", "y");
  os->write("C:\\dest\\src\\.z.dll", "z");
  os->write("C:\\dest\\src\\n.txt", "n");
  os->write("C:\\dest\\lib\\x.dll", "old x");
  EXPECT_EQ(script_action_line("COPYFILE=a.txt b.txt"), 1);
  EXPECT_EQ(os->read("C:\\dest\\b.txt"), "new");
  EXPECT_EQ(script_action_line("COPYFILE=missing.txt c.txt"), 0);
  EXPECT_EQ(script_action_line("COPYFILE=a.txt"), 0);
  EXPECT_EQ(script_action_line("UP_COPFI=missing.txt c.txt"), 1);
  EXPECT_EQ(script_action_line("UP_COPSK=src *.dll lib"), 1);
  EXPECT_EQ(os->read("C:\\dest\\lib\\x.dll"), "x");
  EXPECT_TRUE(os->exists("C:\\dest\\lib\\y.dll"));
  EXPECT_FALSE(os->exists("C:\\dest\\lib\\.z.dll"));
  EXPECT_FALSE(os->exists("C:\\dest\\lib\\n.txt"));
  EXPECT_EQ(script_action_line("UP_COPSK= *.txt lib"), 1);  // from the destination itself
  EXPECT_TRUE(os->exists("C:\\dest\\lib\\a.txt"));
  EXPECT_EQ(script_action_line("UP_COPSK=src *.dll"), 1);
  EXPECT_EQ(script_action_line("UP_COPSK=src  lib"), 1);
  EXPECT_EQ(script_action_line("DELEFILE=a.txt"), 1);
  EXPECT_FALSE(os->exists("C:\\dest\\a.txt"));
  EXPECT_EQ(script_action_line("DELEFILE=a.txt"), 1);  // missing: goes on
  EXPECT_EQ(script_action_line("DELEFILE=&msg[0]"), 1);
  EXPECT_EQ(script_action_line("DELESKEL=src *.dll"), 1);
  EXPECT_FALSE(os->exists("C:\\dest\\src\\x.dll"));
  EXPECT_TRUE(os->exists("C:\\dest\\src\\.z.dll"));
  EXPECT_TRUE(os->exists("C:\\dest\\src\\n.txt"));
  EXPECT_EQ(script_action_line("UP_DELSK= *.txt"), 1);
  EXPECT_FALSE(os->exists("C:\\dest\\b.txt"));
  EXPECT_EQ(script_action_line("DELESKEL=src"), 1);
  ASSERT_EQ(os->boxes.size(), 4u);
  EXPECT_EQ(os->boxes[0], "**ERROR: missing space separator|COPYFILE=a.txt");
  EXPECT_EQ(os->boxes[1], "**ERROR: missing space separator|UP_COPSK=src *.dll");
  EXPECT_EQ(os->boxes[2], "**ERROR: missing skeleton definition|UP_COPSK=src  lib");
  EXPECT_EQ(os->boxes[3], "**ERROR: missing space separator|DELESKEL=src");
}

TEST(Actions, ChangeAttributes) {
  fake_os* os = in_dest();
  const unsigned long ra = VX_ATTR_READONLY | VX_ATTR_ARCHIVE;
  os->write("C:\\dest\\f\\ra.dat", "");
  os->write("C:\\dest\\f\\r.dat", "");
  os->write("C:\\dest\\f\\a.dat", "");
  os->attrs[os->real("C:\\dest\\f\\ra.dat")] = ra;
  os->attrs[os->real("C:\\dest\\f\\r.dat")] = VX_ATTR_READONLY;
  EXPECT_EQ(script_action_line("CHATSKEL=f *.dat"), 1);
  EXPECT_EQ(os->attrs[os->real("C:\\dest\\f\\ra.dat")], VX_ATTR_ARCHIVE);
  EXPECT_EQ(os->attrs[os->real("C:\\dest\\f\\r.dat")], VX_ATTR_READONLY);
  EXPECT_EQ(script_action_line("CHATSKEL=f *.none"), 1);  // nothing matched
  EXPECT_EQ(script_action_line("CHATSKEL=f"), 0);
}

TEST(Actions, ProgramsDocumentsAndArmedMessages) {
  fake_os* os = in_dest();
  EXPECT_EQ(script_action_line("DISPLMSG=&msg[5] &msg[6]"), 1);
  EXPECT_EQ(script_action_line("PROGRESS=40"), 1);
  EXPECT_TRUE(os->dialogs.empty());
  EXPECT_EQ(script_action_line("EXECPROG=&PATHSYS setup.exe"), 1);
  EXPECT_EQ(script_action_line("EXECPRDC=&PATHSYS read me.txt"), 1);  // "me.txt" ignored
  EXPECT_EQ(script_action_line("EXECPROG=C:\\w tool.exe -a -b"), 1);
  ASSERT_EQ(os->dialogs.size(), 1u);  // once, right after the start
  EXPECT_EQ(os->dialogs[0], "Information|M5");
  EXPECT_EQ(script_action_line("EXECEXIT=&PATHSYS last.exe -q"), 1);
  EXPECT_EQ(script_action_line("EXECEXDC=&PATHSYS notes.txt"), 1);
  EXPECT_EQ(script_action_line("EXECEXIT=nothing"), 1);
  EXPECT_EQ(g_si.exit_pending, 1);
  EXPECT_STREQ(g_si.exit_dir, "C:\\dest");
  EXPECT_STREQ(g_si.exit_file, "last.exe");
  EXPECT_STREQ(g_si.exit_par, "-q");
  EXPECT_EQ(g_si.exdc_pending, 1);
  EXPECT_STREQ(g_si.exdc_file, "notes.txt");
  // Update messages follow the update programs.
  g_si.upd_mode = 1;
  EXPECT_EQ(script_action_line("UP_DIMSG=&msg[7] &msg[8]"), 1);
  EXPECT_EQ(script_action_line("EXECPROG=&PATHSYS other.exe"), 1);
  EXPECT_EQ(os->dialogs.size(), 1u);
  EXPECT_EQ(script_action_line("UP_EXEDC=&PATHSYS upd.txt"), 1);
  ASSERT_EQ(os->dialogs.size(), 2u);
  EXPECT_EQ(os->dialogs[1], "Information|M7");
  os->shell_result = 2;
  EXPECT_EQ(script_action_line("EXECPROG=&PATHSYS gone.exe"), 0);
  EXPECT_EQ(script_action_line("DISPLMSG=one"), 0);
  EXPECT_EQ(script_action_line("DISPLMSG=&msg[99] x"), 0);
  const std::vector<std::string> starts = {
      "setup.exe||C:\\dest|0",     "read||C:\\dest|1",       "tool.exe|-a -b|C:\\w|0",
      "other.exe||C:\\dest|0",     "upd.txt||C:\\dest|1",    "gone.exe||C:\\dest|0"};
  EXPECT_EQ(os->starts, starts);
  EXPECT_EQ(os->progress, std::vector<int>{40});
}

std::string text_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(InstallRun, FullRunMakesGroupsAndRegisters) {
  std::string keys = std::string(k_keys) +
                     "SHCUTNEW=3\r\nSHCUTTXT=VORNEX &msg[3]\r\nSHCUTEXE=bin\\vornex app.exe\r\nSHCUTPAR= /l&VXLANG\r\n"
                     "SHCUTICO=bin\\vornex.ico\r\nSHCUTTXT=Read me\r\nSHCUTEXE=readme.txt\r\n"
                     "SHCUTTXT=Missing\r\nSHCUTEXE=gone.exe\r\nSHCUTPAR= -x\r\n";
  fake_os* os = started("MAKE_DIR=bin\r\nPROGRESS=50\r\nCOPYFILE=x.tmp bin\\vornex.ico\r\nCOPYFILE=x.tmp readme.txt",
                        keys);
  strcpy(g_si.path_dest, "C:\\Program Files\\VORNEX\\Piping 5");
  os->write("C:\\Program Files\\VORNEX\\Piping 5\\x.tmp", "x");  // makes the folders too
  os->write("C:\\Program Files\\VORNEX\\Piping 5\\bin\\vornex app.exe", "x");
  os->snap_path = "C:\\windows\\SETUP.INI";
  g_si.start_per_user = 1;
  ASSERT_EQ(install_run(), 1);
  EXPECT_TRUE(os->boxes.empty());
  // The last action line has no line end: it ran.
  EXPECT_TRUE(os->exists("C:\\Program Files\\VORNEX\\Piping 5\\readme.txt"));
  EXPECT_EQ(os->progress, (std::vector<int>{50, 100}));
  // The Start-menu group, the shortcuts message, then the desktop group.
  const std::vector<std::string> starts = {"grpconv|-o||0", "grpconv|-o||0"};
  EXPECT_EQ(os->starts, starts);
  EXPECT_EQ(os->dialogs, std::vector<std::string>{"Information|M15"});
  ASSERT_EQ(os->snaps.size(), 2u);
  std::string ini = os->snaps[0] + os->snaps[1];
  for (size_t i = 0; i < ini.size(); ++i) {
    if (ini[i] == '\n') {
      ASSERT_TRUE(i > 0 && ini[i - 1] == '\r') << "line end without CR at " << i;
    }
  }
  std::string lf;
  for (char c : ini)
    if (c != '\r') lf += c;
  EXPECT_EQ(lf, text_file(std::string(getenv("ZT_SOURCE_DIR")) + "/tests/setup/data/SETUP.INI.golden"));
  EXPECT_EQ(os->registry["Software\\Kalmiro\\VORNEX-Piping\\|DestinationPath"],
            "C:\\Program Files\\VORNEX\\Piping 5");
  EXPECT_EQ(os->registry.count("Software\\Kalmiro\\VORNEX-Piping\\Dummy_Win_95\\|Required_by_Win_95"), 1u);
}

TEST(InstallRun, DebugModeShowsPathsAndItems) {
  std::string keys = std::string(k_keys) + "SHCUTNEW=1\r\nSHCUTTXT=t\r\nSHCUTEXE=x.exe\r\n";
  fake_os* os = started("MAKE_DIR=lib\r\n", keys);
  g_si.debug = 1;
  g_si.desk_chosen = 0;
  os->write("C:\\dest\\x.exe", "");
  ASSERT_EQ(install_run(), 1);
  const std::vector<std::string> boxes = {"MAKE_DIR=lib|C:\\dest\\lib", "file_long|C:\\dest\\x.exe",
                                          "file_short|C:\\DEST\\X.EXE",
                                          "setup_item|[groupX]\r\n\"t\",\"C:\\DEST\\X.EXE\",\"\",,,\"C:\\dest\"\r\n"};
  EXPECT_EQ(os->boxes, boxes);
}

TEST(InstallRun, NoItemsNoGroupsNoDesktop) {
  fake_os* os = started("MAKE_DIR=bin\r\n");
  strcpy(g_si.path_dest, "C:\\a\\b\\c");
  ASSERT_EQ(install_run(), 1);
  EXPECT_TRUE(os->exists("C:\\a\\b\\c\\bin"));
  EXPECT_TRUE(os->starts.empty());
  EXPECT_FALSE(os->exists("C:\\windows\\SETUP.INI"));
  EXPECT_EQ(os->registry.size(), 1u);
}

TEST(InstallRun, FailuresStopTheRun) {
  const std::string long_line = "PROGRESS=" + std::string(242, '1');
  struct {
    const char* name;
    std::string script;  // the whole script
    const char* box;     // the box that ends the run
    bool made;           // "bin" was made before the failure
  } cases[] = {
      {"failing action", ins_script(k_keys, "MAKE_DIR=bin\r\nCOPYFILE=no.txt x.txt\r\nMAKE_DIR=lib\r\n"),
       "File: C:\\medium\\VX_INS.DAT|Error in line: COPYFILE=no.txt x.txt", true},
      {"251 characters", ins_script(k_keys, "MAKE_DIR=bin\r\n" + long_line + "\r\nMAKE_DIR=lib\r\n"),
       "", true},
      {"no STOP_WIZ", std::string(k_keys) + "MAKE_DIR=bin\r\n", nullptr, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fake_os* os = started("");
    os->write("C:\\medium\\VX_INS.DAT", c.script);
    int r = install_run();
    EXPECT_EQ(os->exists("C:\\dest\\bin"), c.made);
    EXPECT_FALSE(os->exists("C:\\dest\\lib"));
    if (!c.box) {
      EXPECT_EQ(r, 1);
      continue;
    }
    EXPECT_EQ(r, 0);
    EXPECT_TRUE(os->registry.empty());
    EXPECT_TRUE(os->progress.empty());
    ASSERT_FALSE(os->boxes.empty());
    EXPECT_EQ(os->boxes.back().rfind(std::string(c.box[0] ? c.box : "File: C:\\medium\\VX_INS.DAT|Error in line: "), 0),
              0u)
        << os->boxes.back();
  }
}

TEST(InstallRun, GroupAndRegistryFailures) {
  std::string keys = std::string(k_keys) + "SHCUTNEW=1\r\nSHCUTTXT=t\r\nSHCUTEXE=x.exe\r\n";
  fake_os* os = started("", keys);
  os->shell_result = 0;
  ASSERT_EQ(install_run(), 1);  // still registered
  const std::vector<std::string> boxes = {"**ERROR**|ShellExecute() Failed", "**ERROR**|M7"};
  EXPECT_EQ(os->boxes, boxes);
  EXPECT_EQ(os->registry.size(), 1u);

  os = started("", keys);
  os->reg_result = 0;
  EXPECT_EQ(install_run(), 0);
  EXPECT_EQ(os->boxes, std::vector<std::string>{"**ERROR**|M8"});

  os = started("");
  strcpy(g_si.path_dest, "Q:\\nodrive\\x");
  os->write("C:\\keep", "");
  EXPECT_EQ(install_run(), 0);
  EXPECT_EQ(os->boxes, std::vector<std::string>{"Folder|Cannot create the folder: Q:\\nodrive"});
}

TEST(DirRemove, TreesGroupsAndShortcuts) {
  fake_os* os = fake_os_install("vx_rm");
  os->write("C:\\old\\a.txt", "");
  os->write("C:\\old\\sub\\b.txt", "");
  os->write("C:\\old\\sub\\deep\\c.txt", "");
  os->write("C:\\old\\keep.d\\d.txt", "");
  EXPECT_EQ(dir_tree_delete("C:\\old"), 0);  // the dotted folder and its parent stay
  EXPECT_TRUE(os->exists("C:\\old\\keep.d\\d.txt"));
  EXPECT_FALSE(os->exists("C:\\old\\a.txt"));
  EXPECT_FALSE(os->exists("C:\\old\\sub"));
  os->write("C:\\tree\\x\\y\\z.txt", "");
  EXPECT_EQ(dir_tree_delete("C:\\tree"), 1);
  EXPECT_FALSE(os->exists("C:\\tree"));
  EXPECT_EQ(dir_delete("C:\\none"), 0);
  // Entries whose names begin with a dot are not deleted: their folder stays.
  os->write("C:\\dot\\.cfg", "");
  os->write("C:\\dot\\a.txt", "");
  EXPECT_EQ(dir_delete("C:\\dot"), 0);
  EXPECT_TRUE(os->exists("C:\\dot\\.cfg"));
  EXPECT_FALSE(os->exists("C:\\dot\\a.txt"));

  os->write("C:\\menu\\VX\\Old.lnk", "");
  os->write("C:\\desk\\VX\\Old.lnk", "");
  os->write("C:\\desk\\VX\\Keep.lnk", "");
  char names[20][51] = {};
  strcpy(names[1], "Old.lnk");
  strcpy(names[2], "Keep.lnk");
  old_shortcuts_delete("C:\\menu", "C:\\desk", "VX", names, 1);
  EXPECT_FALSE(os->exists("C:\\menu\\VX\\Old.lnk"));
  EXPECT_FALSE(os->exists("C:\\desk\\VX\\Old.lnk"));
  EXPECT_TRUE(os->exists("C:\\desk\\VX\\Keep.lnk"));
}

TEST(DirRemove, RegisteredFolderGuards) {
  fake_os* os = fake_os_install("vx_rm");
  os->write("C:\\Program Files\\VX\\a.txt", "");
  os->write("C:\\Users\\me\\Desktop\\x", "");
  const char* prot[] = {"C:\\windows", "C:\\windows\\system32", "C:\\Users\\me\\Desktop\\", "C:\\menu\\Programs"};
  struct {
    const char* folder;
    int ok;
  } cases[] = {{"C:\\Program Files\\VX", 1}, {"C:\\Program Files\\VX\\", 1}, {"C:\\", 0},
               {"C:", 0},                    {"\\", 0},                      {"\\\\host\\share", 0},
               {"C:\\WINDOWS", 0},           {"c:\\windows\\System32", 0},   {"C:\\Users\\me\\Desktop", 0},
               {"C:\\Users", 0},             {"C:\\menu", 0},                {"C:\\Program Files\\none", 0},
               {"C:\\Program Files\\VX\\..\\VX", 0}, {"", 0}};
  for (const auto& c : cases) EXPECT_EQ(dir_tree_delete_allowed(c.folder, prot, 4), c.ok) << c.folder;
}

}  // namespace
