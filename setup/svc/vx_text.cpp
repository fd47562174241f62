/*
 * Copies, formats and compares text in buffers the caller owns.
 */
#include "setup/svc/vx_text.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

int vx_copy(char* dst, size_t cap, const char* src) {
  if (cap == 0) return 0;
  size_t n = strlen(src);
  // The zero needs a place too: "abcd" with cap 4 leaves "abc" and returns 0.
  if (n >= cap) {
    memcpy(dst, src, cap - 1);
    dst[cap - 1] = 0;
    return 0;
  }
  memcpy(dst, src, n + 1);
  return 1;
}

int vx_fmt(char* dst, size_t cap, const char* fmt, ...) {
  if (cap == 0) return 0;
  va_list ap;
  va_start(ap, fmt);
  int n = vsnprintf(dst, cap, fmt, ap);
  va_end(ap);
  // vsnprintf returns the length the whole text needs, so n equal to cap already means a cut.
  return n >= 0 && static_cast<size_t>(n) < cap;
}

static char lower_ascii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

int vx_same_nocase(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b)
    if (lower_ascii(*a) != lower_ascii(*b)) return 0;
  // Equal only when both texts end together.
  return *a == *b;
}
