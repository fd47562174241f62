// The answer of a command entry whose command is not built.
#include "records/cmd_entry.h"

#include <cstdarg>

namespace {

cmd_entry_hook_fn hook = nullptr;

// The arguments of an entry as its hook sees them.
const size_t k_args_cap = 1024;

}  // namespace

void cmd_entry_hook_set(cmd_entry_hook_fn fn) { hook = fn; }

int cmd_not_built(const zt_char* keyword, const zt_char* name, void* const* outs, const zt_char* fmt, ...) {
  if (hook) {
    zt_char args[k_args_cap];
    args[0] = 0;
    if (fmt) {
      va_list ap;
      va_start(ap, fmt);
      // A text that does not fit is cut at the capacity: the hook only
      // looks at it.
      zt_vsnprintf(args, k_args_cap, fmt, ap);
      va_end(ap);
    }
    int rc = hook(name, args, outs);
    if (rc != 0) return rc;
  }
  acutPrintf(ZT_T("\n**ERROR: %s is not available in this build"), keyword);
  return RTERROR;
}
