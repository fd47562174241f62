#include "setup/vx_unins/unins_core.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "setup/svc/dir_remove.h"
#include "setup/svc/vx_os.h"
#include "setup/svc/vx_text.h"
#include "setup/vx_unins/unins_si.h"
#include "setup/vx_unins/unins_texts.h"

namespace {

const char* text(int which) { return unins_text(g_usi.lang[0], which); }

void quiet_box(const char*, const char*) {}

// A step's text, with the failure mark when it failed.
void step_show(unins_show_fn show, int line, const char* t, int ok) {
  char* out = g_usi.step_text[line];
  if (ok)
    vx_copy(out, sizeof g_usi.step_text[line], t);
  else
    vx_fmt(out, sizeof g_usi.step_text[line], "%s%s", t, text(UNINS_NOT_COMPLETED));
  show(line, out);
}

}  // namespace

char unins_cmd_line(const char* cmd_line) {
  size_t n = strlen(cmd_line);
  char lang = n >= 1 && cmd_line[0] != ' ' ? static_cast<char>(toupper(static_cast<unsigned char>(cmd_line[0]))) : 0;
  g_usi.lang[0] = lang;
  g_usi.lang[1] = 0;
  g_usi.module_no = 1;
  if (n >= 3 && cmd_line[2] >= '1' && cmd_line[2] <= '4') g_usi.module_no = static_cast<short>(cmd_line[2] - '0');
  return lang;
}

int unins_lang_check(char lang) {
  if (!lang) {
    g_vx_os.msg_box("Missing language code", "**ERROR**");
    return 0;
  }
  if (lang != 'E' && lang != 'S' && lang != 'P') {
    char t[2] = {lang, 0};
    g_vx_os.msg_box(t, "**ERROR: language code not supported");
    return 0;
  }
  g_usi.lang[0] = lang;
  g_usi.lang[1] = 0;
  return 1;
}

void unins_names_make() {
  int n = g_usi.module_no >= 1 && g_usi.module_no <= 4 ? g_usi.module_no : 1;
  vx_copy(g_usi.module, sizeof g_usi.module, k_unins_modules[n]);
  vx_fmt(g_usi.reg_key, sizeof g_usi.reg_key, "Software\\Kalmiro\\%s\\", g_usi.module);
  vx_copy(g_usi.caption, sizeof g_usi.caption, "VORNEX Uninstall V2.0");
}

int unins_registered() {
  char folder[260];
  if (g_vx_os.reg_read(g_usi.reg_key, "DestinationPath", folder, sizeof folder)) {
    g_usi.not_registered = 0;
    vx_copy(g_usi.path_dest, sizeof g_usi.path_dest, folder);
    return 1;
  }
  g_usi.not_registered = 1;
  return 0;
}

void unins_confirm_texts(char texts[4][300]) {
  if (!g_usi.not_registered) {
    vx_fmt(texts[0], 300, text(UNINS_INSTALLED_IN), g_usi.module);
    vx_copy(texts[1], 300, g_usi.path_dest);
    vx_copy(texts[2], 300, text(UNINS_FINISH_HINT));
    vx_fmt(texts[3], 300, text(UNINS_CANCEL_HINT), g_usi.module);
  } else {
    vx_fmt(texts[0], 300, text(UNINS_NOT_REGISTERED), g_usi.module);
    texts[1][0] = 0;
    vx_copy(texts[2], 300, text(UNINS_EXIT_FINISH));
    texts[3][0] = 0;
  }
}

int unins_registry_delete() {
  if (g_usi.start_per_user == 1) {
    char key[260];
    if (!vx_fmt(key, sizeof key, "%sDummy_Win_95\\", g_usi.reg_key)) return 0;
    if (!g_vx_os.reg_delete(key, "Required_by_Win_95")) return 0;
  }
  return g_vx_os.reg_delete(g_usi.reg_key, "DestinationPath");
}

int unins_finish(unins_show_fn show) {
  // The shell folders, fetched quietly first: the folder guard and the
  // registry step need them before the shortcut step fetches them again.
  void (*box)(const char*, const char*) = g_vx_os.msg_box;
  g_vx_os.msg_box = quiet_box;
  int have_folders = g_vx_os.shell_folders(g_usi.path_win, g_usi.path_start_menu, g_usi.path_desktop,
                                          &g_usi.start_per_user, 0);
  g_vx_os.msg_box = box;
  if (!have_folders) g_usi.start_per_user = 0;
  int all_ok = 1;
  // 1. Files. The registered folder came from the registry: it is removed
  // only when it is a folder of its own, not a root or a folder of the
  // system.
  if (g_usi.unins_mode == 1) {
    char sys32[300], wow[300];
    vx_fmt(sys32, sizeof sys32, "%s\\system32", g_usi.path_win);
    vx_fmt(wow, sizeof wow, "%s\\SysWOW64", g_usi.path_win);
    const char* guarded[] = {g_usi.path_win, sys32, wow, g_usi.path_start_menu, g_usi.path_desktop};
    int ok = have_folders && dir_tree_delete_allowed(g_usi.path_dest, guarded, 5) && dir_tree_delete(g_usi.path_dest);
    step_show(show, 0, text(UNINS_DELETING_FILES), ok);
    all_ok &= ok;
  } else {
    step_show(show, 0, text(UNINS_FILES_KEPT), 1);
  }
  // 2. Registry.
  int reg_ok = unins_registry_delete();
  step_show(show, 1, text(UNINS_REGISTRY), reg_ok);
  all_ok &= reg_ok;
  // 3. Shortcuts, then the closing box.
  show(2, text(UNINS_SHORTCUTS));
  if (!g_vx_os.shell_folders(g_usi.path_win, g_usi.path_start_menu, g_usi.path_desktop, &g_usi.start_per_user, 0))
    return 0;
  char folder[600];
  int sc_ok = vx_fmt(folder, sizeof folder, "%s\\%s", g_usi.path_start_menu, g_usi.module) && dir_delete(folder);
  // A desktop group exists only when it was chosen: its removal is not counted.
  if (vx_fmt(folder, sizeof folder, "%s\\%s", g_usi.path_desktop, g_usi.module)) dir_delete(folder);
  step_show(show, 2, text(UNINS_SHORTCUTS), sc_ok);
  all_ok &= sc_ok;
  char closing[300];
  if (all_ok)
    vx_fmt(closing, sizeof closing, text(UNINS_DONE), g_usi.module);
  else
    vx_copy(closing, sizeof closing, text(UNINS_FAILED));
  g_vx_os.msg_box(closing, g_usi.caption);
  return all_ok;
}
