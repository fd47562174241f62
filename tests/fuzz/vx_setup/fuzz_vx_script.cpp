// Fuzz target: the installer script read by both passes, the keys with
// their macros and then the actions, over a small message table.
#include <cstring>

#include "fuzz_vx_os.h"
#include "setup/vx_ins/install_run.h"
#include "setup/vx_ins/script_keys.h"
#include "setup/vx_ins/si.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_vx_os_use(data, size);
  memset(&g_si, 0, sizeof g_si);
  g_si.msg_count = 3;
  strcpy(g_si.msgs[1], "one");
  strcpy(g_si.msgs[2], "&VXMODULE");
  strcpy(g_si.msgs[3], "three three");
  strcpy(g_si.lang, "E");
  strcpy(g_si.path_ins, "C:\\medium\\");
  strcpy(g_si.script_path, "C:\\medium\\VX_INS.DAT");
  g_si.desk_allowed = g_si.desk_chosen = 1;
  if (!script_keys_load(g_si.script_path)) return 0;
  if (g_si.new_count < 0 || g_si.new_count > SI_SLOTS || g_si.new_index > SI_SLOTS || g_si.old_index > SI_SLOTS)
    __builtin_trap();
  strcpy(g_si.path_dest, "C:\\dest");
  strcpy(g_si.path_win, "C:\\windows");
  g_si.upd_mode = static_cast<short>(size % 3);
  install_run();
  return 0;
}
