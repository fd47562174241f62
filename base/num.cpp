// Number tests and conversions of texts, and the largest / smallest real.
#include <cstdarg>
#include <cstring>

#include "base/str.h"

namespace {
bool is_digit(zt_char c) { return c >= ZT_T('0') && c <= ZT_T('9'); }

// The value of the leading number of a text (leading blanks skipped, an
// optional sign, digits, a point and decimals); 0 when there is none.
double leading_number(const zt_char* s, size_t n) {
  size_t i = 0;
  while (i < n && s[i] == ZT_T(' ')) i++;
  double sign = 1.0;
  if (i < n && (s[i] == ZT_T('+') || s[i] == ZT_T('-'))) {
    if (s[i] == ZT_T('-')) sign = -1.0;
    i++;
  }
  double v = 0.0;
  while (i < n && is_digit(s[i])) v = v * 10.0 + (double)(s[i++] - ZT_T('0'));
  if (i < n && s[i] == ZT_T('.')) {
    i++;
    double scale = 0.1;
    while (i < n && is_digit(s[i])) {
      v += (double)(s[i++] - ZT_T('0')) * scale;
      scale /= 10.0;
    }
  }
  return sign * v;
}
}  // namespace

int str_is_int(zt_char* s) {
  if (!s) return 0;
  str_first_word(s);
  if (!s[0]) return 0;
  if (!(s[0] == ZT_T('+') || s[0] == ZT_T('-') || is_digit(s[0]))) return 0;
  for (size_t i = 1; s[i]; i++)
    if (!is_digit(s[i])) return 0;
  return 1;
}

int str_is_real(zt_char* s) {
  if (!s) return 0;
  str_first_word(s);
  if (!s[0]) return 0;
  int points = 0;
  for (size_t i = 0; s[i]; i++) {
    zt_char c = s[i];
    if (c == ZT_T('.')) {
      if (++points > 1) return 0;
    } else if (i == 0 && (c == ZT_T('+') || c == ZT_T('-'))) {
      continue;
    } else if (!is_digit(c)) {
      return 0;
    }
  }
  return 1;
}

int str_split_num(zt_char* s, double* r) {
  if (!s) return 0;
  size_t len = zt_strlen(s);
  const zt_char* h = zt_strchr(s, ZT_T('-'));
  if (!h) {
    if (len == 0) return 0;
    if (r) *r = leading_number(s, len);
    s[0] = 0;
    return 1;
  }
  size_t a = (size_t)(h - s);  // 0-based position of the hyphen
  // A hyphen in the first position makes the whole text the source.
  if (r) *r = a == 0 ? leading_number(s, len) : leading_number(s, a);
  std::memmove(s, s + a + 1, (len - a) * sizeof(zt_char));
  return 1;
}

double max_real(int n, ...) {
  if (n <= 0) return 0.0;
  va_list ap;
  va_start(ap, n);
  double m = -1e100;
  for (int i = 0; i < n; i++) {
    double v = va_arg(ap, double);
    if (v > m) m = v;
  }
  va_end(ap);
  return m;
}

double min_real(int n, ...) {
  if (n <= 0) return 0.0;
  va_list ap;
  va_start(ap, n);
  double m = 1e100;
  for (int i = 0; i < n; i++) {
    double v = va_arg(ap, double);
    if (v < m) m = v;
  }
  va_end(ap);
  return m;
}
