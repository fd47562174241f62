// Fuzz target: the installer's message file reader.
#include <cstring>

#include "fuzz_vx_os.h"
#include "setup/vx_ins/msg_file.h"
#include "setup/vx_ins/si.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_vx_os_use(data, size);
  memset(&g_si, 0, sizeof g_si);
  if (msg_file_load("C:\\m\\VX_MSG_E.DAT")) {
    if (g_si.msg_count < 0 || g_si.msg_count > SI_MSG_MAX) __builtin_trap();
    for (int i = 1; i <= g_si.msg_count; ++i)
      if (strlen(g_si.msgs[i]) >= sizeof g_si.msgs[i]) __builtin_trap();
  }
  return 0;
}
