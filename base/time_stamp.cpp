// The local-time stamp of the system's log-file names.
#include "base/util.h"
#include "host/win.h"

int time_stamp(zt_char* out, size_t cap) {
  if (!out) return RTERROR;
  if (cap < 20) {
    if (cap) out[0] = 0;
    return RTERROR;
  }
  SYSTEMTIME st;
  GetLocalTime(&st);
  int n = zt_snprintf(out, cap, ZT_T("%4d-%2d-%2d-%2d-%2d-%2d"), (int)st.wYear, (int)st.wMonth, (int)st.wDay,
                      (int)st.wHour, (int)st.wMinute, (int)st.wSecond);
  if (n < 0 || (size_t)n >= cap) {
    out[0] = 0;
    return RTERROR;
  }
  for (zt_char* c = out; *c; c++)
    if (*c == ZT_T(' ')) *c = ZT_T('0');
  return RTNORM;
}
