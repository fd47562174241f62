/*
 * Runs the installation that the wizard has prepared in g_si. install_run makes the destination
 * folder, reads the script a second time and hands the lines behind "STOP_WIZ=" to
 * script_action_line, then makes the program groups and writes the registry values. A failed
 * folder or line ends the run at once, with the registration still unwritten.
 */
#include "setup/vx_ins/install_run.h"

#include <cstring>

#include "setup/svc/prog_group.h"
#include "setup/svc/vx_os.h"
#include "setup/vx_ins/actions.h"
#include "setup/vx_ins/ins_str.h"
#include "setup/vx_ins/line_read.h"
#include "setup/vx_ins/si.h"

namespace {

void folder_box(const char* folder) {
  char text[700];
  str_fmt(text, sizeof text, "%s: %s", g_si.msgs[42], folder);
  g_vx_os.msg_box(text, g_si.msgs[41]);
}

void script_box(const char* text) {
  char title[300];
  str_fmt(title, sizeof title, "File: %s", g_si.script_path);
  g_vx_os.msg_box(text, title);
}

void line_box(const char* line) {
  char text[300];
  str_fmt(text, sizeof text, "Error in line: %s", line);
  script_box(text);
}

}  // namespace

int dir_make_path(const char* path) {
  char part[260];
  // The length test protects part: prefixes are shorter than the path, so a path below 260
  // characters covers them all.
  if (!path[0] || strlen(path) >= sizeof part) {
    folder_box(path);
    return 0;
  }
  // The prefixes up to the second, third ... backslash, then the whole path.
  int seen = 0;
  // For "C:\A\B\C" the first backslash is skipped as it only ends the drive; the second makes
  // "C:\A", the third "C:\A\B", and the call after the loop the whole path.
  for (const char* p = path; *p; ++p) {
    if (*p != '\\') continue;
    if (++seen < 2) continue;
    size_t n = static_cast<size_t>(p - path);
    memcpy(part, path, n);
    part[n] = 0;
    if (!g_vx_os.dir_make(part)) {
      folder_box(part);
      return 0;
    }
  }
  if (!g_vx_os.dir_make(path)) {
    folder_box(path);
    return 0;
  }
  return 1;
}

int ins_registry_write() {
  if (!g_vx_os.reg_write(g_si.reg_key, "DestinationPath", g_si.path_dest)) return 0;
  if (g_si.start_per_user == 1) {
    char key[260];
    // reg_key already ends in a backslash, so the subkey name is joined directly.
    if (!str_fmt(key, sizeof key, "%sDummy_Win_95\\", g_si.reg_key)) return 0;
    if (!g_vx_os.reg_write(key, "Required_by_Win_95", "")) return 0;
  }
  return 1;
}

int ins_groups_make() {
  prog_group_args a = {};
  a.path_win = g_si.path_win;
  a.path_start_menu = g_si.path_start_menu;
  a.path_desktop = g_si.path_desktop;
  a.module = g_si.module;
  a.dest = g_si.path_dest;
  a.desk_chosen = g_si.desk_chosen;
  a.count = g_si.new_count;
  a.text = g_si.item_text;
  a.exe = g_si.item_exe;
  a.par = g_si.item_par;
  a.ico = g_si.item_ico;
  a.dialog_title = g_si.msg_title;
  a.shortcuts_text = g_si.msgs[15];
  a.debug = g_si.debug;
  return prog_group_make(&a);
}

int install_run() {
  if (!dir_make_path(g_si.path_dest)) return 0;
  FILE* f = g_vx_os.file_open(g_si.script_path, "r");
  if (!f) {
    script_box("**ERROR: Missing Script File");
    return 0;
  }
  char line[SI_LINE_MAX + 1];
  int in_actions = 0;
  for (;;) {
    int r = line_read(f, line);
    if (r == LINE_END) break;
    // A line that is too long is an error wherever it stands: no action may
    // be skipped while the run reports success.
    if (r == LINE_TOO_LONG) {
      line_box(line);
      fclose(f);
      return 0;
    }
    if (!in_actions) {
      // The "STOP_WIZ=" line only switches the mode; the first action is the line after it.
      in_actions = str_starts(line, "STOP_WIZ=");
      continue;
    }
    if (!script_action_line(line)) {
      line_box(line);
      fclose(f);
      return 0;
    }
  }
  fclose(f);
  // Failed groups are reported but do not fail the run; a failed registration does.
  if (!ins_groups_make()) g_vx_os.msg_box(g_si.msgs[7], "**ERROR**");
  g_vx_os.progress(100);
  if (!ins_registry_write()) {
    g_vx_os.msg_box(g_si.msgs[8], "**ERROR**");
    return 0;
  }
  return 1;
}
