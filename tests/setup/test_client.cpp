// The client set-up's names, items, registry value, program groups and
// closing steps over the recording stand-in.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "fake_os.h"
#include "setup/svc/vx_os.h"
#include "setup/vx_client/client_core.h"
#include "setup/vx_client/client_si.h"

namespace {

std::vector<std::string> g_shown;
void show(int id, const char* text) { g_shown.push_back(std::to_string(id) + ":" + text); }

// The names are checked with EXPECT because a gtest ASSERT can't be used in a function that
// returns a value. module_no has to be set before client_names_make, which derives the names from
// it.
fake_os* client(const char* lang, short module_no) {
  fake_os* os = fake_os_install("vx_client");
  client_start(lang, "C:\\setup");
  g_csi.module_no = module_no;
  EXPECT_EQ(client_names_make(), 1);
  os->write("C:\\windows\\win.ini", "");
  os->snap_path = "C:\\windows\\SETUP.INI";
  g_shown.clear();
  return os;
}

TEST(Client, NamesAndProposedFolder) {
  fake_os_install("vx_client");
  // The languages E, S and P pass with modules from 1 to 4; the letter X and the numbers 0 and 5,
  // just outside that range, are refused.
  struct {
    const char* lang;
    short module;
    int ok;
  } cases[] = {{"E", 1, 1}, {"S", 4, 1}, {"P", 2, 1}, {"X", 1, 0}, {"E", 0, 0}, {"E", 5, 0}};
  for (const auto& c : cases) {
    client_start(c.lang, "C:\\setup\\");
    g_csi.module_no = c.module;
    EXPECT_EQ(client_names_make(), c.ok) << c.lang << c.module;
  }
  fake_os* os = client("E", 2);
  EXPECT_STREQ(g_csi.module, "VORNEX-P&ID");
  EXPECT_STREQ(g_csi.path_ins, "C:\\setup\\");
  EXPECT_STREQ(g_csi.msg_title, "**WARNING**");
  // Without a registry value the proposal is the module's default folder; once the value exists,
  // the next call returns 1 and replaces path_def, here with a network path.
  EXPECT_EQ(client_registered(), 0);
  EXPECT_STREQ(g_csi.path_def, "C:\\VORNEX\\KRM");
  os->registry["Software\\Kalmiro\\VORNEX-P&ID\\|DestinationPath"] = "\\\\server\\vx\\KRM";
  EXPECT_EQ(client_registered(), 1);
  EXPECT_STREQ(g_csi.path_def, "\\\\server\\vx\\KRM");
  os->write("C:\\VORNEX\\KRM\\x", "");
  EXPECT_EQ(folder_exists("C:\\VORNEX\\KRM"), 1);
  EXPECT_EQ(folder_exists("C:\\VORNEX\\KRM\\x"), 0);
  EXPECT_EQ(folder_exists("C:\\VORNEX\\ZT"), 0);
  EXPECT_EQ(folder_exists(""), 0);
}

TEST(Client, ItemsOfEachModule) {
  struct {
    short module;
    const char* program;
    const char* icon;
    const char* graphic;
  } cases[] = {{1, "ZT_MTO.EXE", "VX_ZT.ICO", "\\TEST\\TEST.DWG"},
               {2, "KRM_FD.EXE", "VX_KRM.ICO", "\\TEST\\KRM\\TEST.DWG"},
               {3, "LUV_MTO.EXE", "VX_LUV.ICO", "\\TEST\\TEST.DWG"},
               {4, "UXE_MTO.EXE", "VX_UXE.ICO", "\\TEST\\TEST.DWG"}};
  for (const auto& c : cases) {
    for (short unins : {0, 1}) {
      SCOPED_TRACE(std::to_string(c.module) + " " + std::to_string(unins));
      client("S", c.module);
      g_csi.unins_item = unins;
      client_items_make();
      std::string m = g_csi.module;
      // The item arrays count from 1, so the optional uninstall entry is number 4 and leaves the
      // other three in place.
      EXPECT_EQ(g_csi.new_count, unins ? 4 : 3);
      EXPECT_EQ(g_csi.item_text[1], m + " Base de Datos");
      EXPECT_STREQ(g_csi.item_exe[1], c.program);
      EXPECT_STREQ(g_csi.item_par[1], " -T");
      EXPECT_STREQ(g_csi.item_ico[1], c.icon);
      EXPECT_EQ(g_csi.item_text[2], m + " Documentaci\xF3n");
      EXPECT_EQ(g_csi.item_exe[2], "\\DOC\\" + m + ".HTML");
      EXPECT_STREQ(g_csi.item_ico[2], "");
      // The literal is split because a hex escape takes as many hex digits as follow, and the "f"
      // of "fico" would be read as part of \xE1.
      EXPECT_EQ(g_csi.item_text[3], m + " Gr\xE1" "fico");
      EXPECT_STREQ(g_csi.item_exe[3], c.graphic);
      if (unins) {
        EXPECT_EQ(g_csi.item_text[4], m + " Desinstalar");
        EXPECT_STREQ(g_csi.item_exe[4], "VX_UNINS.EXE");
        EXPECT_STREQ(g_csi.item_ico[4], "VX_UNINS.ICO");
      }
    }
  }
}

TEST(Client, FinishRegistersThenMakesTheGroups) {
  fake_os* os = client("E", 2);
  os->registry["Software\\Kalmiro\\VORNEX-P&ID\\|DestinationPath"] = "C:\\old";
  os->write("C:\\menu\\Programs\\VORNEX-P&ID\\old.lnk", "");
  os->write("C:\\Users\\me\\Desktop\\VORNEX-P&ID\\old.lnk", "");
  os->write("C:\\VORNEX\\KRM\\KRM_FD.EXE", "");
  os->write("C:\\VORNEX\\KRM\\TEST\\KRM\\TEST.DWG", "");
  os->per_user = 1;
  client_registered();
  // The destination differs from the registered C:\old, so the registry check below can pass only
  // if the finish overwrites the value.
  strcpy(g_csi.path_dest, "C:\\VORNEX\\KRM");
  g_csi.desk_chosen = 1;
  client_items_make();
  ASSERT_EQ(client_finish(show), 1);
  EXPECT_FALSE(os->exists("C:\\menu\\Programs\\VORNEX-P&ID"));
  EXPECT_FALSE(os->exists("C:\\Users\\me\\Desktop\\VORNEX-P&ID"));
  EXPECT_EQ(os->registry["Software\\Kalmiro\\VORNEX-P&ID\\|DestinationPath"], "C:\\VORNEX\\KRM");
  EXPECT_EQ(os->registry.count("Software\\Kalmiro\\VORNEX-P&ID\\Dummy_Win_95\\|Required_by_Win_95"), 1u);
  const std::vector<std::string> shown = {"1013:", "1015:", "1013:Deleting ShortCuts", "1015:Updating Registry",
                                          "1017:Updating ShortCuts"};
  EXPECT_EQ(g_shown, shown);
  const std::vector<std::string> dialogs = {"**WARNING**|Updating ShortCuts in Start Menu",
                                            "**WARNING**|VORNEX-P&ID Correctly registered"};
  EXPECT_EQ(os->dialogs, dialogs);
  ASSERT_EQ(os->snaps.size(), 2u);
  // The documentation is missing in the folder: its command is empty; the
  // drawing's joined path holds a doubled backslash (which the stand-in's
  // short form keeps).
  const std::string start_group =
      "[progman.groups]\r\ngroupX=C:\\menu\\Programs\\VORNEX-P&ID\r\n[groupX]\r\n"
      "\"VORNEX-P&ID Data Base\",\"C:\\VORNEX\\KRM\\KRM_FD.EXE -T\",\"\",,,\"C:\\VORNEX\\KRM\"\r\n"
      "\"VORNEX-P&ID Documentation\",\"\",\"\",,,\"C:\\VORNEX\\KRM\"\r\n"
      "\"VORNEX-P&ID Graphic\",\"C:\\VORNEX\\KRM\\\\TEST\\KRM\\TEST.DWG\",\"\",,,\"C:\\VORNEX\\KRM\"\r\n";
  EXPECT_EQ(os->snaps[0], start_group);
  // The heading "[progman.groups]" and its line end take 16 + 2 = 18 characters, so offset 18
  // means that the desktop group is the first entry.
  EXPECT_EQ(os->snaps[1].find("groupX=C:\\Users\\me\\Desktop\\VORNEX-P&ID\r\n"), 18u);
  EXPECT_EQ(os->starts, (std::vector<std::string>{"grpconv|-o||0", "grpconv|-o||0"}));
}

TEST(Client, RegistryAndShellFailures) {
  fake_os* os = client("S", 1);
  client_registered();
  strcpy(g_csi.path_dest, "C:\\VORNEX\\ZT");
  client_items_make();
  os->reg_result = 0;
  // A failed registry write still returns 1: it shows in the error dialog and in the converter not
  // being started.
  ASSERT_EQ(client_finish(show), 1);
  EXPECT_TRUE(os->starts.empty());
  EXPECT_EQ(os->dialogs, std::vector<std::string>{"**ATENCION**|**Error de Instalaci\xF3n**"});

  os = client("E", 1);
  // When the shell folders can't be had, the finish returns 0 with no dialog and nothing
  // registered.
  os->shell_result_folders = 0;
  EXPECT_EQ(client_finish(show), 0);
  EXPECT_TRUE(os->registry.empty());
  EXPECT_TRUE(os->dialogs.empty());
}

}  // namespace
