/*
 * Creates shortcut groups by writing an ini file and starting the converter on it. prog_group_make
 * runs group_write for the Start menu and, when the desktop was chosen, once more for the desktop;
 * each pass writes the same SETUP.INI anew, with one prog_group_item call per item. The first
 * failing step ends the work with 0, and a group already handed to the converter is not taken
 * back.
 */
#include "setup/svc/prog_group.h"

#include "setup/svc/vx_os.h"
#include "setup/svc/vx_text.h"

namespace {

// Both formats take title, command, icon and folder in the order prog_group_item passes them; only
// the first item brings the section heading.
const char k_first_item[] = "[groupX]\r\n\"%s\",\"%s\",\"%s\",,,\"%s\"\r\n";
const char k_next_item[] = "\"%s\",\"%s\",\"%s\",,,\"%s\"\r\n";

void debug_box(const prog_group_args* a, const char* text, const char* title) {
  if (a->debug) g_vx_os.msg_box(text, title);
}

// Writes "SETUP.INI" with the group in the given shell folder and starts
// the converter.
int group_write(const prog_group_args* a, const char* shell_folder) {
  char ini[600], group[600];
  if (!vx_fmt(ini, sizeof ini, "%s\\SETUP.INI", a->path_win)) return 0;
  if (!vx_fmt(group, sizeof group, "%s\\%s", shell_folder, a->module)) return 0;
  FILE* f = g_vx_os.file_open(ini, "wb");
  if (!f) return 0;
  int ok = fprintf(f, "[progman.groups]\r\ngroupX=%s\r\n", group) > 0;
  for (int i = 1; ok && i <= a->count; ++i) ok = prog_group_item(f, i == 1 ? k_first_item : k_next_item, a, i);
  // Buffered text may reach the disk only here, so a write error can first show in fclose. The
  // file must be closed before the converter reads it.
  if (fclose(f) != 0) ok = 0;
  if (!ok) return 0;
  if (g_vx_os.shell_exec("grpconv", "-o", nullptr, VX_SHOW_HIDE) <= 32) {
    g_vx_os.msg_box("ShellExecute() Failed", "**ERROR**");
    return 0;
  }
  return 1;
}

}  // namespace

int prog_group_item(FILE* f, const char* format, const prog_group_args* a, int item) {
  char long_path[600], cmd[600], icon[600];
  cmd[0] = icon[0] = 0;
  if (!vx_fmt(long_path, sizeof long_path, "%s\\%s", a->dest, a->exe[item])) return 0;
  debug_box(a, long_path, "file_long");
  // A target that does not exist gets an empty command.
  if (g_vx_os.short_path(long_path, cmd, sizeof cmd) && a->par[item][0]) {
    // No separator is added, so a parameter text needs its own leading space: "C:\A\X.EXE" and "
    // /s" give "C:\A\X.EXE /s".
    char with_par[700];
    if (!vx_fmt(with_par, sizeof with_par, "%s%s", cmd, a->par[item]) || !vx_copy(cmd, sizeof cmd, with_par)) return 0;
  }
  debug_box(a, cmd, "file_short");
  if (a->ico[item][0]) {
    char ico_long[600];
    if (!vx_fmt(ico_long, sizeof ico_long, "%s\\%s", a->dest, a->ico[item])) return 0;
    // The result is not tested: a missing icon file leaves the field empty and the item is still
    // written.
    g_vx_os.short_path(ico_long, icon, sizeof icon);
  }
  char line[2000];
  if (!vx_fmt(line, sizeof line, format, a->text[item], cmd, icon, a->dest)) return 0;
  debug_box(a, line, "setup_item");
  return fputs(line, f) >= 0;
}

int prog_group_make(const prog_group_args* a) {
  if (a->count <= 0) return 1;
  if (!group_write(a, a->path_start_menu)) return 0;
  if (a->desk_chosen == 1) {
    g_vx_os.msg_dialog(a->dialog_title, a->shortcuts_text);
    if (!group_write(a, a->path_desktop)) return 0;
  }
  return 1;
}
