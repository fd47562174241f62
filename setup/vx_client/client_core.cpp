/*
 * Carries the client set-up from the chosen language to the closing message, with g_csi as the
 * state that all steps share. client_start resets that record, client_names_make turns the module
 * number into a name and a registry key, and client_registered looks the key up to propose a
 * folder. client_items_make then prepares the shortcuts. client_finish comes last and relies on
 * all of these: it fetches the shell folders, removes old groups, writes the registry and builds
 * the new groups.
 */
#include "setup/vx_client/client_core.h"

#include <cstring>

#include "setup/svc/dir_remove.h"
#include "setup/svc/prog_group.h"
#include "setup/svc/vx_os.h"
#include "setup/svc/vx_text.h"
#include "setup/vx_client/client_si.h"
#include "setup/vx_client/client_texts.h"

const char* client_lang_text(int which) { return client_text(g_csi.lang[0], which); }

void client_start(const char* lang, const char* path_ins) {
  // Clears the whole record, hinstance included, so the caller has to set that field again
  // afterwards.
  memset(&g_csi, 0, sizeof g_csi);
  vx_copy(g_csi.lang, sizeof g_csi.lang, lang);
  char folder[201];
  vx_copy(folder, sizeof folder, path_ins);
  // Stripping first and adding one backslash afterwards gives one form for all folders: "C:\"
  // stays "C:\" and "C:\SETUP" becomes "C:\SETUP\".
  size_t n = strlen(folder);
  while (n > 0 && folder[n - 1] == '\\') folder[--n] = 0;
  vx_fmt(g_csi.path_ins, sizeof g_csi.path_ins, "%s\\", folder);
  vx_copy(g_csi.msg_title, sizeof g_csi.msg_title, client_lang_text(CLIENT_WARNING));
  vx_copy(g_csi.caption, sizeof g_csi.caption, "VORNEX Client V3.1");
  g_csi.desk_chosen = 0;
  g_csi.module_no = 1;
}

int client_names_make() {
  char l = g_csi.lang[0];
  // Entry 0 of k_client_modules is empty, so 0 counts as no module; on refusal the old name and
  // key stay.
  if ((l != 'E' && l != 'S' && l != 'P') || g_csi.module_no < 1 || g_csi.module_no > 4) return 0;
  vx_copy(g_csi.module, sizeof g_csi.module, k_client_modules[g_csi.module_no].name);
  vx_fmt(g_csi.reg_key, sizeof g_csi.reg_key, "Software\\Kalmiro\\%s\\", g_csi.module);
  return 1;
}

// Needs reg_key from client_names_make. The answer is also kept in not_registered, by which
// client_finish decides whether to delete old groups.
int client_registered() {
  char folder[260];
  if (g_vx_os.reg_read(g_csi.reg_key, "DestinationPath", folder, sizeof folder)) {
    g_csi.not_registered = 0;
    vx_copy(g_csi.path_def, sizeof g_csi.path_def, folder);
    return 1;
  }
  g_csi.not_registered = 1;
  vx_copy(g_csi.path_def, sizeof g_csi.path_def, k_client_modules[g_csi.module_no].folder);
  return 0;
}

void client_items_make() {
  client_si_rec& s = g_csi;
  const client_module& m = k_client_modules[s.module_no >= 1 && s.module_no <= 4 ? s.module_no : 1];
  // Items are numbered from 1. Clearing all four first keeps an uninstall item of an earlier pass
  // from surviving when the option is unticked later.
  for (int i = 1; i <= 4; ++i) s.item_text[i][0] = s.item_exe[i][0] = s.item_par[i][0] = s.item_ico[i][0] = 0;
  vx_fmt(s.item_text[1], sizeof s.item_text[1], "%s %s", s.module, client_lang_text(CLIENT_LABEL_DATA));
  vx_copy(s.item_exe[1], sizeof s.item_exe[1], m.program);
  vx_copy(s.item_par[1], sizeof s.item_par[1], " -T");
  vx_copy(s.item_ico[1], sizeof s.item_ico[1], m.icon);
  vx_fmt(s.item_text[2], sizeof s.item_text[2], "%s %s", s.module, client_lang_text(CLIENT_LABEL_DOC));
  vx_fmt(s.item_exe[2], sizeof s.item_exe[2], "\\DOC\\%s.HTML", s.module);
  vx_fmt(s.item_text[3], sizeof s.item_text[3], "%s %s", s.module, client_lang_text(CLIENT_LABEL_GRAPHIC));
  vx_copy(s.item_exe[3], sizeof s.item_exe[3], s.module_no == 2 ? "\\TEST\\KRM\\TEST.DWG" : "\\TEST\\TEST.DWG");
  s.new_count = 3;
  if (s.unins_item == 1) {
    vx_fmt(s.item_text[4], sizeof s.item_text[4], "%s %s", s.module, client_lang_text(CLIENT_LABEL_UNINS));
    vx_copy(s.item_exe[4], sizeof s.item_exe[4], "VX_UNINS.EXE");
    vx_copy(s.item_ico[4], sizeof s.item_ico[4], "VX_UNINS.ICO");
    s.new_count = 4;
  }
}

int client_registry_write() {
  if (!g_vx_os.reg_write(g_csi.reg_key, "DestinationPath", g_csi.path_dest)) return 0;
  // start_per_user comes from shell_folders, so that call has to be made before this. reg_key ends
  // in a backslash, which makes the second key, for example,
  // Software\Kalmiro\VORNEX-LUV\Dummy_Win_95\.
  if (g_csi.start_per_user == 1) {
    char key[260];
    if (!vx_fmt(key, sizeof key, "%sDummy_Win_95\\", g_csi.reg_key)) return 0;
    if (!g_vx_os.reg_write(key, "Required_by_Win_95", "")) return 0;
  }
  return 1;
}

int client_groups_make() {
  prog_group_args a = {};
  a.path_win = g_csi.path_win;
  a.path_start_menu = g_csi.path_start_menu;
  a.path_desktop = g_csi.path_desktop;
  a.module = g_csi.module;
  a.dest = g_csi.path_dest;
  a.desk_chosen = g_csi.desk_chosen;
  a.count = g_csi.new_count;
  a.text = g_csi.item_text;
  a.exe = g_csi.item_exe;
  a.par = g_csi.item_par;
  a.ico = g_csi.item_ico;
  a.dialog_title = g_csi.msg_title;
  a.shortcuts_text = client_lang_text(CLIENT_START_MENU_SHORTCUTS);
  return prog_group_make(&a);
}

int folder_exists(const char* folder) {
  unsigned long attr = 0;
  return folder[0] && g_vx_os.attr_get(folder, &attr) && (attr & VX_ATTR_DIRECTORY);
}

int client_finish(client_show_fn show) {
  show(1013, "");
  show(1015, "");
  if (!g_vx_os.shell_folders(g_csi.path_win, g_csi.path_start_menu, g_csi.path_desktop, &g_csi.start_per_user, 0))
    return 0;
  char folder[600];
  if (!g_csi.not_registered) {
    // The module name must be filled by now: with an empty one the path would be the Start-menu
    // folder itself.
    if (vx_fmt(folder, sizeof folder, "%s\\%s", g_csi.path_start_menu, g_csi.module)) dir_delete(folder);
    if (vx_fmt(folder, sizeof folder, "%s\\%s", g_csi.path_desktop, g_csi.module)) dir_delete(folder);
    show(1013, client_lang_text(CLIENT_DELETING_SHORTCUTS));
  }
  show(1015, client_lang_text(CLIENT_UPDATING_REGISTRY));
  char closing[300];
  if (client_registry_write()) {
    show(1017, client_lang_text(CLIENT_UPDATING_SHORTCUTS));
    client_groups_make();
    vx_fmt(closing, sizeof closing, client_lang_text(CLIENT_DONE), g_csi.module);
  } else {
    vx_copy(closing, sizeof closing, client_lang_text(CLIENT_FAILED));
  }
  g_vx_os.msg_dialog(g_csi.msg_title, closing);
  return 1;
}
