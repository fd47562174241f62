/*
 * Reads the descriptive keys at the head of the script and stores them in g_si. script_keys_load
 * feeds each line to script_key_line, which answers whether to go on, stop or fail; the first line
 * that is no key ends the pass without error. The shortcut lists depend on the order of lines: a
 * count key resets its index, each name key moves to the next slot, and the program, parameter and
 * icon keys fill the slot reached last. Values that may hold macros need the message file and the
 * installer folder in g_si beforehand.
 */
#include "setup/vx_ins/script_keys.h"

#include <cstdlib>
#include <cstring>

#include "setup/svc/vx_os.h"
#include "setup/vx_ins/ins_str.h"
#include "setup/vx_ins/line_read.h"
#include "setup/vx_ins/macro.h"
#include "setup/vx_ins/si.h"

namespace {

// The value copied into a field and expanded: 1 / 0.
int expanded(char* field, size_t cap, const char* value) {
  return str_copy(field, cap, value) && macro_expand(field, cap);
}

// A shortcut-list count: 0 to 19.
int count_value(const char* value, short* count, short* index) {
  int n = atoi(value);
  // The caller passes this -1 on as its own error code.
  if (n < 0 || n > SI_SLOTS) return -1;
  *count = static_cast<short>(n);
  *index = 0;
  return 1;
}

void line_error(const char* path, const char* line) {
  char text[300], title[300];
  str_fmt(text, sizeof text, "Error in line: %s", line);
  str_fmt(title, sizeof title, "File: %s", path);
  g_vx_os.msg_box(text, title);
}

}  // namespace

int script_key_line(const char* line) {
  si_rec& s = g_si;
  // Comment lines count as read, so they may stand between the keys.
  if (line[0] == '*') {
    if (s.debug) g_vx_os.msg_box(line, "commented line");
    return 1;
  }
  // Each key is nine characters long, "=" included, so the value begins at index 9.
  const char* v = strlen(line) >= 9 ? line + 9 : "";
  auto is = [line](const char* key) { return str_starts(line, key); };
  bool known = is("VXINSFUL=") || is("VXINSUPD=") || is("VXINSUPP=") || is("VXINSSIZ=") || is("VXINSPAT=") ||
               is("VXMODULE=") || is("VXVERSIO=") || is("SHSTMDEL=") || is("SHDSKDEL=") || is("SHCUTDEN=") ||
               is("SHCUTDTX=") || is("SHCUTNEW=") || is("SHCUTTXT=") || is("SHCUTEXE=") || is("SHCUTPAR=") ||
               is("SHCUTICO=") || is("UPD_TEXT=") || is("UPD_MORE=") || is("VXNODESK=");
  if (!known) return 0;  // "STOP_WIZ=" or any other line ends the keys
  if (s.debug) g_vx_os.msg_box(line, "Interpreted script file line");
  if (is("VXINSFUL=")) {
    s.ins_type = 1;
    s.upd_mode = 0;
  } else if (is("VXINSUPD=")) {
    s.ins_type = 2;
    s.upd_mode = 1;
  } else if (is("VXINSUPP=")) {
    s.ins_type = 3;
    s.upd_mode = 1;
  } else if (is("VXINSSIZ=")) {
    s.ins_size = static_cast<short>(atoi(v));
  } else if (is("VXINSPAT=")) {
    if (!str_copy(s.path_def, sizeof s.path_def, v)) return -1;
  } else if (is("VXMODULE=")) {
    if (!str_copy(s.module, sizeof s.module, v)) return -1;
  } else if (is("VXVERSIO=")) {
    if (!str_copy(s.version, sizeof s.version, v)) return -1;
  } else if (is("SHSTMDEL=")) {
    s.del_start_group = 1;
  } else if (is("SHDSKDEL=")) {
    s.del_desk_group = 1;
  } else if (is("SHCUTDEN=")) {
    return count_value(v, &s.old_count, &s.old_index);
  } else if (is("SHCUTNEW=")) {
    return count_value(v, &s.new_count, &s.new_index);
  } else if (is("SHCUTDTX=")) {
    // More names than slots would go missing: the script is refused.
    if (s.old_index >= SI_SLOTS) return -1;
    // Raised before the store, so the names take slots 1 to 19 and slot 0 is left free.
    ++s.old_index;
    if (!expanded(s.old_names[s.old_index], sizeof s.old_names[0], v)) return -1;
  } else if (is("SHCUTTXT=")) {
    if (s.new_index >= SI_SLOTS) return -1;
    ++s.new_index;
    if (!expanded(s.item_text[s.new_index], sizeof s.item_text[0], v)) return -1;
  } else if (is("SHCUTEXE=")) {
    // The index is not moved here: the program belongs to the item of the last "SHCUTTXT=" line.
    if (!expanded(s.item_exe[s.new_index], sizeof s.item_exe[0], v)) return -1;
  } else if (is("SHCUTPAR=")) {
    if (!expanded(s.item_par[s.new_index], sizeof s.item_par[0], v)) return -1;
  } else if (is("SHCUTICO=")) {
    if (!expanded(s.item_ico[s.new_index], sizeof s.item_ico[0], v)) return -1;
  } else if (is("UPD_TEXT=")) {
    if (!expanded(s.upd_text, sizeof s.upd_text, v)) return -1;
    str_trim_right(s.upd_text);
    s.upd_text_on = 1;
  } else if (is("UPD_MORE=")) {
    if (!expanded(s.upd_more, sizeof s.upd_more, v)) return -1;
    str_trim_right(s.upd_more);
    s.upd_more_on = 1;
  } else if (is("VXNODESK=")) {
    // Both fields are cleared: the one disables the check box on the folder page, the other
    // removes its check mark.
    s.desk_allowed = 0;
    s.desk_chosen = 0;
  }
  return 1;
}

int script_keys_load(const char* path) {
  FILE* f = g_vx_os.file_open(path, "r");
  if (!f) {
    char title[300];
    str_fmt(title, sizeof title, "File: %s", path);
    g_vx_os.msg_box("**ERROR: Missing Script File", title);
    return 0;
  }
  char line[SI_LINE_MAX + 1];
  int ok = 1;
  for (;;) {
    int r = line_read(f, line);
    if (r == LINE_END) break;
    // A line that is too long is an error of the script, not its end.
    int k = r == LINE_TOO_LONG ? -1 : script_key_line(line);
    if (k == 0) break;
    if (k < 0) {
      line_error(path, line);
      ok = 0;
      break;
    }
  }
  fclose(f);
  if (!ok) return 0;
  // The module name is part of the registry key and of the folders that may be deleted, so it must
  // not be empty.
  if (!g_si.module[0]) {
    g_vx_os.msg_box("Missing VXMODULE= key in script file", "**ERROR**");
    return 0;
  }
  return 1;
}
