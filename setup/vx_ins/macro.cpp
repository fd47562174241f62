/*
 * Replaces the macros in a script value by texts from g_si. macro_expand copies the plain text
 * between two ampersands and then the replacement into a local buffer, and writes back to the
 * caller only when everything has succeeded. Inserted text is not searched for macros again, and a
 * lone ampersand is an error.
 */
#include "setup/vx_ins/macro.h"

#include <cstring>

#include "setup/vx_ins/ins_str.h"
#include "setup/vx_ins/si.h"

namespace {

// Appends n characters of s to out (capacity cap, length *len): 1 / 0.
int append(char* out, size_t cap, size_t* len, const char* s, size_t n) {
  // The sum must stay below cap to leave room for the terminator.
  if (*len + n >= cap) return 0;
  memcpy(out + *len, s, n);
  *len += n;
  out[*len] = 0;
  return 1;
}

int append_str(char* out, size_t cap, size_t* len, const char* s) { return append(out, cap, len, s, strlen(s)); }

}  // namespace

int macro_expand(char* text, size_t cap) {
  char out[1024];
  size_t len = 0;
  out[0] = 0;
  const char* p = text;
  for (;;) {
    const char* amp = strchr(p, '&');
    if (!amp) break;
    if (!append(out, sizeof out, &len, p, static_cast<size_t>(amp - p))) return 0;
    int ok;
    if (str_starts(amp, "&VXMODULE")) {
      ok = append_str(out, sizeof out, &len, g_si.module);
      p = amp + 9;
    } else if (str_starts(amp, "&VXLANG")) {
      ok = append_str(out, sizeof out, &len, g_si.lang);
      p = amp + 7;
    } else if (str_starts(amp, "&PATHINS")) {
      ok = append_str(out, sizeof out, &len, g_si.path_ins);
      p = amp + 8;
    } else if (str_starts(amp, "&PATHSYS")) {
      ok = append_str(out, sizeof out, &len, g_si.path_dest);
      p = amp + 8;
    } else if (str_starts(amp, "&msg[")) {
      const char* num = amp + 5;
      const char* close = strchr(num, ']');
      // One to three digits are accepted: "&msg[12]" gives n = 1, then 12.
      if (!close || close == num || close - num > 3) return 0;
      int n = 0;
      for (const char* d = num; d < close; ++d) {
        if (*d < '0' || *d > '9') return 0;
        n = n * 10 + (*d - '0');
      }
      // Slot 0 holds no message, and slots above msg_count were not filled by the file.
      if (n < 1 || n > g_si.msg_count) return 0;
      ok = append_str(out, sizeof out, &len, g_si.msgs[n]);
      p = close + 1;
    } else {
      return 0;
    }
    if (!ok) return 0;
  }
  if (!append_str(out, sizeof out, &len, p)) return 0;
  if (len >= cap) return 0;
  memcpy(text, out, len + 1);
  return 1;
}
