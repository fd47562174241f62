// The one formatting function of the substitute. It gives the conversions the
// meaning they have on the host platform (Windows): in the wide build %s and
// %c take wide texts, %S and %C the other width; %I64x and friends size the
// integers. Numbers are formatted by the C library in the "C" locale, so the
// printed bytes are the same everywhere.
#include <cstdio>
#include <cstring>
#include <string>
#include <type_traits>

#include "host/ads.h"
#include "host/format.h"

namespace {

typedef std::basic_string<zt_char> zstring;

enum size_mod { SZ_NONE, SZ_HH, SZ_H, SZ_L, SZ_LL, SZ_I64, SZ_I32, SZ_PTR, SZ_LD, SZ_W };

void pad(zstring& out, size_t n, zt_char c) { out.append(n, c); }

void append_ascii(zstring& out, const char* s) {
  for (; *s; s++) out.push_back((zt_char)(unsigned char)*s);
}

// Appends a text of either width with width, precision and the '-' and '0'
// flags (the host pads texts with zeros when asked to).
template <class C>
void put_text(zstring& out, const C* s, int width, int prec, bool left, bool zero) {
  static const C null_text[] = {'(', 'n', 'u', 'l', 'l', ')', 0};
  if (!s) s = null_text;
  size_t n = 0;
  while (s[n] && (prec < 0 || n < (size_t)prec)) n++;
  size_t w = width > 0 ? (size_t)width : 0;
  if (!left && w > n) pad(out, w - n, zero ? ZT_T('0') : ZT_T(' '));
  for (size_t i = 0; i < n; i++) {
    if constexpr (sizeof(C) == 1) {
      // A narrow text in a wide build holds code-page bytes.
      if constexpr (sizeof(zt_char) == 1) out.push_back((zt_char)s[i]);
      else out.push_back(zt_cp_to_char((unsigned char)s[i]));
    } else {
      if constexpr (sizeof(zt_char) == 1) out.push_back((zt_char)zt_cp_from_char_any((uint32_t)s[i]));
      else out.push_back((zt_char)s[i]);
    }
  }
  if (left && w > n) pad(out, w - n, ZT_T(' '));
}

}  // namespace

// A wide character to a code-page byte for the 8-bit build ('?' if none).
unsigned char zt_cp_from_char_any(uint32_t u) {
  return zt_cp_byte_of(u);
}

int zt_format_append(std::basic_string<zt_char>& out, const zt_char* fmt, va_list ap_in) {
  va_list ap;
  va_copy(ap, ap_in);
  const zt_char* p = fmt;
  int rc = 0;
  while (*p) {
    if (*p != ZT_T('%')) {
      out.push_back(*p++);
      continue;
    }
    const zt_char* start = p;
    p++;
    if (*p == ZT_T('%')) {
      out.push_back(ZT_T('%'));
      p++;
      continue;
    }
    bool left = false, plus = false, space = false, alt = false, zero = false;
    for (;; p++) {
      if (*p == ZT_T('-')) left = true;
      else if (*p == ZT_T('+')) plus = true;
      else if (*p == ZT_T(' ')) space = true;
      else if (*p == ZT_T('#')) alt = true;
      else if (*p == ZT_T('0')) zero = true;
      else break;
    }
    int width = -1, prec = -1;
    if (*p == ZT_T('*')) {
      width = va_arg(ap, int);
      if (width < 0) {
        left = true;
        width = -width;
      }
      p++;
    } else {
      while (*p >= ZT_T('0') && *p <= ZT_T('9')) width = (width < 0 ? 0 : width) * 10 + (*p++ - ZT_T('0'));
    }
    if (*p == ZT_T('.')) {
      p++;
      prec = 0;
      if (*p == ZT_T('*')) {
        prec = va_arg(ap, int);
        if (prec < 0) prec = -1;
        p++;
      } else {
        while (*p >= ZT_T('0') && *p <= ZT_T('9')) prec = prec * 10 + (*p++ - ZT_T('0'));
      }
    }
    size_mod sz = SZ_NONE;
    if (*p == ZT_T('h')) {
      p++;
      sz = SZ_H;
      if (*p == ZT_T('h')) {
        p++;
        sz = SZ_HH;
      }
    } else if (*p == ZT_T('l')) {
      p++;
      sz = SZ_L;
      if (*p == ZT_T('l')) {
        p++;
        sz = SZ_LL;
      }
    } else if (*p == ZT_T('w')) {
      p++;
      sz = SZ_W;
    } else if (*p == ZT_T('L')) {
      p++;
      sz = SZ_LD;
    } else if (*p == ZT_T('I')) {
      if (p[1] == ZT_T('6') && p[2] == ZT_T('4')) {
        p += 3;
        sz = SZ_I64;
      } else if (p[1] == ZT_T('3') && p[2] == ZT_T('2')) {
        p += 3;
        sz = SZ_I32;
      } else {
        p++;
        sz = SZ_PTR;
      }
    } else if (*p == ZT_T('z') || *p == ZT_T('t') || *p == ZT_T('j')) {
      sz = *p == ZT_T('j') ? SZ_I64 : SZ_PTR;
      p++;
    }
    zt_char conv = *p;
    if (!conv) {
      rc = -1;
      break;
    }
    p++;
    // Narrow spec for the C library.
    char spec[48];
    size_t k = 0;
    spec[k++] = '%';
    if (left) spec[k++] = '-';
    if (plus) spec[k++] = '+';
    if (space) spec[k++] = ' ';
    if (alt) spec[k++] = '#';
    if (zero) spec[k++] = '0';
    spec[k] = 0;
    char wp[32] = "";
    if (width >= 0 && prec >= 0) snprintf(wp, sizeof wp, "%d.%d", width, prec);
    else if (width >= 0) snprintf(wp, sizeof wp, "%d", width);
    else if (prec >= 0) snprintf(wp, sizeof wp, ".%d", prec);
    std::strcat(spec, wp);
    k = std::strlen(spec);
    char num[512];
    switch (conv) {
      case ZT_T('d'):
      case ZT_T('i'): {
        long long v;
        if (sz == SZ_LL || sz == SZ_I64) v = va_arg(ap, long long);
        else if (sz == SZ_L) v = va_arg(ap, long);
        else if (sz == SZ_PTR) v = (long long)va_arg(ap, intptr_t);
        else if (sz == SZ_I32) v = va_arg(ap, int32_t);
        else v = va_arg(ap, int);
        if (sz == SZ_H) v = (short)v;
        if (sz == SZ_HH) v = (signed char)v;
        std::strcpy(spec + k, "lld");
        snprintf(num, sizeof num, spec, v);
        append_ascii(out, num);
        break;
      }
      case ZT_T('u'):
      case ZT_T('x'):
      case ZT_T('X'):
      case ZT_T('o'): {
        unsigned long long v;
        if (sz == SZ_LL || sz == SZ_I64) v = va_arg(ap, unsigned long long);
        else if (sz == SZ_L) v = va_arg(ap, unsigned long);
        else if (sz == SZ_PTR) v = (unsigned long long)va_arg(ap, uintptr_t);
        else if (sz == SZ_I32) v = va_arg(ap, uint32_t);
        else v = va_arg(ap, unsigned int);
        if (sz == SZ_H) v = (unsigned short)v;
        if (sz == SZ_HH) v = (unsigned char)v;
        spec[k++] = 'l';
        spec[k++] = 'l';
        spec[k++] = (char)conv;
        spec[k] = 0;
        snprintf(num, sizeof num, spec, v);
        append_ascii(out, num);
        break;
      }
      case ZT_T('f'):
      case ZT_T('F'):
      case ZT_T('e'):
      case ZT_T('E'):
      case ZT_T('g'):
      case ZT_T('G'):
      case ZT_T('a'):
      case ZT_T('A'): {
        double v = sz == SZ_LD ? (double)va_arg(ap, long double) : va_arg(ap, double);
        spec[k++] = (char)conv;
        spec[k] = 0;
        int n = snprintf(num, sizeof num, spec, v);
        if (n >= (int)sizeof num) {
          std::string big((size_t)n + 1, '\0');
          snprintf(big.data(), big.size(), spec, v);
          append_ascii(out, big.c_str());
        } else {
          append_ascii(out, num);
        }
        break;
      }
      case ZT_T('p'): {
        void* v = va_arg(ap, void*);
        snprintf(num, sizeof num, "%0*llX", (int)(2 * sizeof(void*)), (unsigned long long)(uintptr_t)v);
        put_text(out, num, width, -1, left, false);
        break;
      }
      case ZT_T('c'):
      case ZT_T('C'): {
        // Which width the argument has: %c is the build's own, %C the other.
        bool wide = sizeof(zt_char) > 1;
        if (conv == ZT_T('C')) wide = !wide;
        if (sz == SZ_H || sz == SZ_HH) wide = false;
        if (sz == SZ_L || sz == SZ_W) wide = true;
        if (wide) {
          // A wide character arrives promoted to int (wint_t is 16 bits on Windows).
          wchar_t c[2] = {(wchar_t)va_arg(ap, int), 0};
          put_text(out, c, width, -1, left, zero);
        } else {
          char c[2] = {(char)va_arg(ap, int), 0};
          put_text(out, c, width, -1, left, zero);
        }
        break;
      }
      case ZT_T('s'):
      case ZT_T('S'): {
        bool wide = sizeof(zt_char) > 1;
        if (conv == ZT_T('S')) wide = !wide;
        if (sz == SZ_H || sz == SZ_HH) wide = false;
        if (sz == SZ_L || sz == SZ_W) wide = true;
        if (wide) put_text(out, va_arg(ap, const wchar_t*), width, prec, left, zero);
        else put_text(out, va_arg(ap, const char*), width, prec, left, zero);
        break;
      }
      default:
        // %n and unknown conversions are refused: the text so far stands and
        // the bad specification is copied as it is.
        out.append(start, p);
        rc = -1;
        break;
    }
    if (rc < 0) break;
  }
  va_end(ap);
  return rc;
}

int zt_vsnprintf(zt_char* out, size_t cap, const zt_char* fmt, va_list ap) {
  zstring s;
  int rc = zt_format_append(s, fmt, ap);
  if (cap > 0) {
    size_t n = s.size() < cap - 1 ? s.size() : cap - 1;
    std::memcpy(out, s.data(), n * sizeof(zt_char));
    out[n] = 0;
  }
  return rc < 0 ? -1 : (int)s.size();
}

int zt_snprintf(zt_char* out, size_t cap, const zt_char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  int n = zt_vsnprintf(out, cap, fmt, ap);
  va_end(ap);
  return n;
}
