/*
 * Prepares g_si for the wizard and refuses to start when the language, a file or the installation
 * type is missing. The order matters: the folder and the language name the message file, and the
 * messages must be loaded before the script, whose values may refer to them. The title and the
 * registry key come last because they contain the module name from the script.
 */
#include "setup/vx_ins/start.h"

#include <cctype>
#include <cstring>

#include "setup/svc/vx_os.h"
#include "setup/vx_ins/ins_str.h"
#include "setup/vx_ins/msg_file.h"
#include "setup/vx_ins/script_keys.h"
#include "setup/vx_ins/si.h"

int ins_start(void* instance, const char* cmd_line, const char* work_dir) {
  si_rec& s = g_si;
  memset(&s, 0, sizeof s);
  s.hinstance = instance;
  char folder[201];
  str_copy(folder, sizeof folder, work_dir);
  // Trailing backslashes go first, so "A:\" gives "A:" and path_ins ends in exactly one.
  size_t n = strlen(folder);
  while (n > 0 && folder[n - 1] == '\\') folder[--n] = 0;
  str_fmt(s.path_ins, sizeof s.path_ins, "%s\\", folder);
  if (!cmd_line[0] || cmd_line[0] == ' ') {
    g_vx_os.msg_box("Missing language code", "**ERROR**");
    return 0;
  }
  s.lang[0] = static_cast<char>(toupper(static_cast<unsigned char>(cmd_line[0])));
  s.lang[1] = 0;
  // A digit 1 to 9 as the fifth character, as in "E /D1", switches debug on.
  if (strlen(cmd_line) >= 5 && cmd_line[4] >= '1' && cmd_line[4] <= '9') s.debug = 1;
  char path[300];
  str_fmt(path, sizeof path, "%s\\VX_MSG_%s.DAT", folder, s.lang);
  if (!msg_file_load(path)) return 0;
  str_fmt(s.script_path, sizeof s.script_path, "%s\\VX_INS.DAT", folder);
  s.ins_type = 0;
  s.ins_size = 30;
  s.desk_allowed = 1;
  s.desk_chosen = 1;
  s.module[0] = 0;
  if (!script_keys_load(s.script_path)) return 0;
  if (s.ins_type < 1 || s.ins_type > 3) {
    char text[32];
    str_fmt(text, sizeof text, "%d", s.ins_type);
    g_vx_os.msg_box(text, "**ERROR: Installation Type not defined");
    return 0;
  }
  str_fmt(s.title, sizeof s.title, "%s %s", s.module, s.version);
  str_copy(s.msg_title, sizeof s.msg_title, s.msgs[40]);
  str_fmt(s.reg_key, sizeof s.reg_key, "Software\\Kalmiro\\%s\\", s.module);
  return 1;
}
