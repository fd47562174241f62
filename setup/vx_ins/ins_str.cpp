/*
 * Copies, searches and compares plain C strings without writing past the capacity the caller
 * passes.
 */
#include "setup/vx_ins/ins_str.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

void str_mid(char* dest, size_t cap, const char* text, int start, int count) {
  if (start <= 0 || cap == 0) return;
  size_t len = strlen(text);
  if (static_cast<size_t>(start) > len) {
    dest[0] = 0;
    return;
  }
  size_t from = static_cast<size_t>(start - 1);
  size_t n = len - from;
  if (count > 0 && static_cast<size_t>(count) < n) n = static_cast<size_t>(count);
  // A result that does not fit is cut silently: text "abcdef", start 3, count 2 and cap 2 give
  // "c".
  if (n >= cap) n = cap - 1;
  memmove(dest, text + from, n);
  dest[n] = 0;
}

int str_find(const char* text, const char* pattern) { return str_find_nth(text, pattern, 1); }

int str_find_nth(const char* text, const char* pattern, int n) {
  if (!*pattern || n <= 0) return 0;
  const char* p = text;
  for (int i = 0; i < n; ++i) {
    p = strstr(p, pattern);
    if (!p) return 0;
    // Searching resumes one character after the last hit, so overlapping hits count: in "aaa" the
    // second "aa" is at 2.
    if (i + 1 < n) ++p;
  }
  return static_cast<int>(p - text) + 1;
}

void str_trim_right(char* text) {
  size_t n = strlen(text);
  while (n > 0 && text[n - 1] == ' ') text[--n] = 0;
}

int str_copy(char* dest, size_t cap, const char* src) {
  if (cap == 0) return 0;
  size_t n = strlen(src);
  if (n >= cap) {
    // The cut text is still stored and terminated, so callers that ignore the 0 get the beginning
    // of src.
    memcpy(dest, src, cap - 1);
    dest[cap - 1] = 0;
    return 0;
  }
  memmove(dest, src, n + 1);
  return 1;
}

int str_fmt(char* dest, size_t cap, const char* fmt, ...) {
  if (cap == 0) return 0;
  va_list ap;
  va_start(ap, fmt);
  int n = vsnprintf(dest, cap, fmt, ap);
  va_end(ap);
  return n >= 0 && static_cast<size_t>(n) < cap;
}

int str_starts(const char* text, const char* key) { return strncmp(text, key, strlen(key)) == 0; }
