// The uninstaller's command line, names, page texts and closing steps over
// the recording stand-in.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "fake_os.h"
#include "setup/svc/vx_os.h"
#include "setup/vx_unins/unins_core.h"
#include "setup/vx_unins/unins_si.h"

namespace {

// The progress lines that unins_finish sends through its callback, each as "line:text". A line
// shown again is added and does not replace the earlier one, so the order and the repeats can be
// checked.
std::vector<std::string> g_lines;
void show(int line, const char* text) { g_lines.push_back(std::to_string(line) + ":" + text); }

// A module installed by the installer: its tree, its groups, its value.
fake_os* installed(short module_no, char lang = 'E', short mode = 1, short per_user = 0) {
  fake_os* os = fake_os_install("vx_unins");
  memset(&g_usi, 0, sizeof g_usi);
  g_usi.lang[0] = lang;
  g_usi.module_no = module_no;
  g_usi.unins_mode = mode;
  // The module number has to be set before the names are made, and the names have to exist before
  // the paths and registry keys below are built from them. Number 3 gives "VORNEX-LUV".
  unins_names_make();
  os->per_user = per_user;
  os->write("C:\\VORNEX\\LUV\\bin\\luv.exe", "x");
  os->write("C:\\VORNEX\\LUV\\readme.txt", "r");
  os->write("C:\\menu\\Programs\\" + std::string(g_usi.module) + "\\a.lnk", "");
  os->write("C:\\Users\\me\\Desktop\\" + std::string(g_usi.module) + "\\a.lnk", "");
  os->write("C:\\windows\\win.ini", "");
  os->registry[std::string(g_usi.reg_key) + "|DestinationPath"] = "C:\\VORNEX\\LUV";
  if (per_user) os->registry[std::string(g_usi.reg_key) + "Dummy_Win_95\\|Required_by_Win_95"] = "";
  g_lines.clear();
  return os;
}

TEST(Unins, CommandLineAndLanguage) {
  // A small letter is taken as its capital, and a module number that is missing, 0 or 9 becomes 1.
  // An empty command line gives language 0 but still module 1.
  struct {
    const char* cmd;
    char lang;
    short module;
  } cases[] = {{"S 2", 'S', 2}, {"e", 'E', 1}, {"p 4", 'P', 4}, {"E 9", 'E', 1}, {"E 0", 'E', 1}, {"", 0, 1}};
  for (const auto& c : cases) {
    // Clearing the state keeps the module number of one case from passing for the result of the
    // next.
    memset(&g_usi, 0, sizeof g_usi);
    EXPECT_EQ(unins_cmd_line(c.cmd), c.lang) << c.cmd;
    EXPECT_EQ(g_usi.module_no, c.module) << c.cmd;
  }
  fake_os* os = fake_os_install("vx_unins");
  EXPECT_EQ(unins_lang_check('S'), 1);
  EXPECT_EQ(unins_lang_check('X'), 0);
  // A missing language and an unknown one are both refused, but each has its own box, as the list
  // below shows.
  EXPECT_EQ(unins_lang_check(0), 0);
  const std::vector<std::string> boxes = {"**ERROR: language code not supported|X", "**ERROR**|Missing language code"};
  EXPECT_EQ(os->boxes, boxes);
  g_usi.module_no = 2;
  unins_names_make();
  EXPECT_STREQ(g_usi.module, "VORNEX-P&ID");
  EXPECT_STREQ(g_usi.reg_key, "Software\\Kalmiro\\VORNEX-P&ID\\");
  EXPECT_STREQ(g_usi.caption, "VORNEX Uninstall V2.0");
}

TEST(Unins, ConfirmTexts) {
  installed(3);
  // The look-up comes first, because the page texts depend on whether the module was found and on
  // its folder.
  ASSERT_EQ(unins_registered(), 1);
  char t[4][300];
  unins_confirm_texts(t);
  EXPECT_STREQ(t[0], "VORNEX-LUV is currently installed in:");
  EXPECT_STREQ(t[1], "C:\\VORNEX\\LUV");
  EXPECT_STREQ(t[3], "To exit without uninstalling VORNEX-LUV, click Cancel.");
  fake_os* os = installed(1, 'S');
  os->registry.clear();
  EXPECT_EQ(unins_registered(), 0);
  unins_confirm_texts(t);
  EXPECT_STREQ(t[0], "VORNEX-Piping no se encuentra registrado en esta computadora");
  // The array still held the folder from the first half, so this also shows that the line is
  // emptied when nothing is registered.
  EXPECT_STREQ(t[1], "");
  EXPECT_STREQ(t[2], "Seleccione Finish, Cancel o presione Enter para salir.");
}

TEST(Unins, UninstallAllAndClientOnly) {
  fake_os* os = installed(3, 'E', 1, 1);
  ASSERT_EQ(unins_registered(), 1);
  EXPECT_EQ(unins_finish(show), 1);
  EXPECT_FALSE(os->exists("C:\\VORNEX\\LUV"));
  // Only the registered folder goes; its parent stays even though it is now empty.
  EXPECT_TRUE(os->exists("C:\\VORNEX"));
  EXPECT_TRUE(os->registry.empty());
  EXPECT_FALSE(os->exists("C:\\menu\\Programs\\VORNEX-LUV"));
  EXPECT_FALSE(os->exists("C:\\Users\\me\\Desktop\\VORNEX-LUV"));
  const std::vector<std::string> lines = {"0:Deleting Files and Directories", "1:Registry Updating",
                                          "2:Deleting ShortCuts", "2:Deleting ShortCuts"};
  EXPECT_EQ(g_lines, lines);
  EXPECT_EQ(os->boxes, std::vector<std::string>{"VORNEX Uninstall V2.0|VORNEX-LUV Correctly uninstalled"});

  // Mode 2 removes the registration and the shortcuts but keeps the installed files.
  os = installed(3, 'S', 2);
  fake_os_remove(os, "C:\\Users\\me\\Desktop\\VORNEX-LUV");  // no desktop group: not counted
  unins_registered();
  EXPECT_EQ(unins_finish(show), 1);
  EXPECT_TRUE(os->exists("C:\\VORNEX\\LUV\\bin\\luv.exe"));
  EXPECT_TRUE(os->registry.empty());
  EXPECT_FALSE(os->exists("C:\\menu\\Programs\\VORNEX-LUV"));
  // The byte F3 is "ó" in code page 1252. The escape ends before the "n", which is not a
  // hexadecimal digit.
  EXPECT_EQ(g_lines[0], "0:Los Archivos y Directorios de Instalaci\xF3n no son borrados");
  EXPECT_EQ(os->boxes, std::vector<std::string>{"VORNEX Uninstall V2.0|VORNEX-LUV Desinstalado correctamente"});
}

TEST(Unins, FailingStepsAreMarked) {
  // No Start-menu group: the shortcut step fails.
  fake_os* os = installed(3);
  fake_os_remove(os, "C:\\menu\\Programs\\VORNEX-LUV");
  unins_registered();
  EXPECT_EQ(unins_finish(show), 0);
  // A failed step shows its own text again with the mark added, so the last line recorded is the
  // marked one.
  EXPECT_EQ(g_lines.back(), "2:Deleting ShortCuts: ** Not Completed **");
  EXPECT_EQ(os->boxes, std::vector<std::string>{"VORNEX Uninstall V2.0|**Uninstallation Error**"});

  // A per-user value that is missing fails the registry step; the folder
  // value is then not tried.
  os = installed(3, 'S', 2, 1);
  os->registry.erase(std::string(g_usi.reg_key) + "Dummy_Win_95\\|Required_by_Win_95");
  unins_registered();
  EXPECT_EQ(unins_finish(show), 0);
  EXPECT_EQ(g_lines[1], "1:Actualizando Registry: ** Incompleto **");
  // Of the two values set up, one was erased above. The one left is DestinationPath, which shows
  // that the step stopped before it.
  EXPECT_EQ(os->registry.size(), 1u);
  EXPECT_EQ(os->boxes.back(), "VORNEX Uninstall V2.0|**Error de Desinstalaci\xF3n**");

  // Shell folders not available: their box is the last thing shown.
  os = installed(3);
  unins_registered();
  // The failure is switched on only after the look-up, so it strikes in the closing steps.
  os->shell_result_folders = 0;
  EXPECT_EQ(unins_finish(show), 0);
  // The list holds this one box, so no closing message about success or failure follows it.
  EXPECT_EQ(os->boxes, std::vector<std::string>{"**ERROR**|SHGetMalloc() Failed"});
  EXPECT_TRUE(os->exists("C:\\VORNEX\\LUV\\readme.txt"));  // no guard without the folders
}

TEST(Unins, RegisteredFolderGuard) {
  // Folders that must not be deleted as a module's tree: a drive's root in two spellings, the
  // Windows folder, a user's own folder, and one that does not exist.
  for (const char* folder : {"C:\\", "C:", "C:\\windows", "C:\\Users\\me", "C:\\VORNEX\\none"}) {
    SCOPED_TRACE(folder);
    fake_os* os = installed(3);
    // This replaces the value written by installed and has to come before unins_registered reads
    // it.
    os->registry[std::string(g_usi.reg_key) + "|DestinationPath"] = folder;
    unins_registered();
    EXPECT_EQ(unins_finish(show), 0);
    EXPECT_EQ(g_lines[0], "0:Deleting Files and Directories: ** Not Completed **");
    EXPECT_TRUE(os->exists("C:\\VORNEX\\LUV\\readme.txt"));
    EXPECT_TRUE(os->exists("C:\\windows\\win.ini"));
    EXPECT_TRUE(os->registry.empty());  // the value still goes
  }
}

}  // namespace
