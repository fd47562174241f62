// Text helpers of the character type, the fixed code page and UTF-8.
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <string>
#include <type_traits>

#include "host/format.h"
#include "host/zt_char.h"

// Windows-1252 characters of bytes 0x80 .. 0x9F; the five undefined bytes map
// to the C1 control character of the same value.
static const uint16_t cp1252_high[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

uint32_t zt_cp_code_of(unsigned char b) {
  if (b >= 0x80 && b <= 0x9F) return cp1252_high[b - 0x80];
  return b;
}

static int cp_byte(uint32_t u) {
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return (int)u;
  for (int i = 0; i < 32; i++)
    if (cp1252_high[i] == u) return 0x80 + i;
  return -1;
}

unsigned char zt_cp_byte_of(uint32_t u) {
  int b = cp_byte(u);
  return b < 0 ? (unsigned char)'?' : (unsigned char)b;
}

zt_char zt_cp_to_char(unsigned char b) {
#if ZT_NARROW
  return (zt_char)b;
#else
  return (zt_char)zt_cp_code_of(b);
#endif
}

unsigned char zt_cp_from_char(zt_char c, int* ok) {
#if ZT_NARROW
  if (ok) *ok = 1;
  return (unsigned char)c;
#else
  int b = cp_byte((uint32_t)c);
  if (b < 0) {
    if (ok) *ok = 0;
    return '?';
  }
  if (ok) *ok = 1;
  return (unsigned char)b;
#endif
}

long zt_bytes_to_text(const char* bytes, size_t n, zt_char* dst, size_t cap) {
  if (cap == 0) return -1;
  size_t k = 0;
  for (size_t i = 0; i < n && bytes[i] != 0; i++) {
    if (k + 1 >= cap) {
      dst[k] = 0;
      return -1;
    }
    dst[k++] = zt_cp_to_char((unsigned char)bytes[i]);
  }
  dst[k] = 0;
  return (long)k;
}

long zt_text_to_bytes(const zt_char* src, char* dst, size_t cap) {
  if (cap == 0) return -1;
  size_t k = 0;
  for (; *src; src++) {
    if (k + 1 >= cap) {
      dst[k] = 0;
      return -1;
    }
    dst[k++] = (char)zt_cp_from_char(*src, nullptr);
  }
  dst[k] = 0;
  return (long)k;
}

int zt_strcpy_s(zt_char* dst, size_t cap, const zt_char* src) {
  if (cap == 0) return -1;
  size_t i = 0;
  for (; src[i]; i++) {
    if (i + 1 >= cap) {
      dst[i] = 0;
      return -1;
    }
    dst[i] = src[i];
  }
  dst[i] = 0;
  return 0;
}

int zt_strcat_s(zt_char* dst, size_t cap, const zt_char* src) {
  size_t n = 0;
  while (n < cap && dst[n]) n++;
  if (n >= cap) return -1;
  return zt_strcpy_s(dst + n, cap - n, src);
}

uint32_t zt_upper_code(uint32_t u) {
  if (u >= 'a' && u <= 'z') return u - 32;
  if (u >= 0xE0 && u <= 0xFE && u != 0xF7) return u - 32;
  if (u == 0xFF) return 0x178;
  if (u == 0x161 || u == 0x153 || u == 0x17E) return u - 1;
  return u;
}

zt_char zt_toupper(zt_char c) {
  uint32_t u = (uint32_t)(std::make_unsigned_t<zt_char>)c;
#if ZT_NARROW
  // In the 8-bit build characters are code-page bytes.
  u = zt_cp_code_of((unsigned char)c);
#endif
  uint32_t r = zt_upper_code(u);
#if ZT_NARROW
  int b = cp_byte(r);
  return b < 0 ? c : (zt_char)b;
#else
  return (zt_char)r;
#endif
}

zt_char zt_tolower(zt_char c) {
  uint32_t u = (uint32_t)(std::make_unsigned_t<zt_char>)c;
#if ZT_NARROW
  u = zt_cp_code_of((unsigned char)c);
#endif
  uint32_t r = u;
  if (u >= 'A' && u <= 'Z') r = u + 32;
  else if (u >= 0xC0 && u <= 0xDE && u != 0xD7) r = u + 32;
  else if (u == 0x178) r = 0xFF;
  else if (u == 0x160 || u == 0x152 || u == 0x17D) r = u + 1;
#if ZT_NARROW
  int b = cp_byte(r);
  return b < 0 ? c : (zt_char)b;
#else
  return (zt_char)r;
#endif
}

void zt_strupr(zt_char* s) {
  for (; *s; s++) *s = zt_toupper(*s);
}

void zt_strlwr(zt_char* s) {
  for (; *s; s++) *s = zt_tolower(*s);
}

int zt_strnicmp(const zt_char* a, const zt_char* b, size_t n) {
  for (size_t i = 0; i < n; i++) {
    zt_char x = zt_toupper(a[i]), y = zt_toupper(b[i]);
    if (x != y) return (std::make_unsigned_t<zt_char>)x < (std::make_unsigned_t<zt_char>)y ? -1 : 1;
    if (x == 0) return 0;
  }
  return 0;
}

int zt_stricmp(const zt_char* a, const zt_char* b) { return zt_strnicmp(a, b, (size_t)-1); }

// Numbers are parsed from an ASCII copy, so the result does not depend on the
// wide-character functions of the C library or on its locale.
static std::string ascii_prefix(const zt_char* s) {
  std::string out;
  for (; *s; s++) {
    uint32_t u = (uint32_t)(std::make_unsigned_t<zt_char>)*s;
    if (u >= 128) break;
    out.push_back((char)u);
  }
  return out;
}

double zt_strtod(const zt_char* s, zt_char** end) {
  std::string a = ascii_prefix(s);
  char* e = nullptr;
  double v = std::strtod(a.c_str(), &e);
  if (end) *end = const_cast<zt_char*>(s) + (e - a.c_str());
  return v;
}

long zt_strtol(const zt_char* s, zt_char** end, int base) {
  std::string a = ascii_prefix(s);
  char* e = nullptr;
  long v = std::strtol(a.c_str(), &e, base);
  if (end) *end = const_cast<zt_char*>(s) + (e - a.c_str());
  return v;
}

void zt_utf8_put(std::string& out, uint32_t u) {
  if (u < 0x80) {
    out.push_back((char)u);
  } else if (u < 0x800) {
    out.push_back((char)(0xC0 | (u >> 6)));
    out.push_back((char)(0x80 | (u & 0x3F)));
  } else if (u < 0x10000) {
    out.push_back((char)(0xE0 | (u >> 12)));
    out.push_back((char)(0x80 | ((u >> 6) & 0x3F)));
    out.push_back((char)(0x80 | (u & 0x3F)));
  } else {
    out.push_back((char)(0xF0 | (u >> 18)));
    out.push_back((char)(0x80 | ((u >> 12) & 0x3F)));
    out.push_back((char)(0x80 | ((u >> 6) & 0x3F)));
    out.push_back((char)(0x80 | (u & 0x3F)));
  }
}

std::string zt_to_utf8(const zt_char* s) {
  std::string out;
  if (!s) return out;
  for (; *s; s++) {
#if ZT_NARROW
    zt_utf8_put(out, zt_cp_code_of((unsigned char)*s));
#else
    uint32_t u = (uint32_t)(std::make_unsigned_t<zt_char>)*s;
    // UTF-16 surrogate pairs where wchar_t is 16 bits.
    if (sizeof(zt_char) == 2 && u >= 0xD800 && u < 0xDC00 && s[1]) {
      uint32_t lo = (uint32_t)(std::make_unsigned_t<zt_char>)s[1];
      if (lo >= 0xDC00 && lo < 0xE000) {
        u = 0x10000 + ((u - 0xD800) << 10) + (lo - 0xDC00);
        s++;
      }
    }
    zt_utf8_put(out, u);
#endif
  }
  return out;
}

uint32_t zt_utf8_next(const std::string& s, size_t* at) {
  size_t i = *at, n = s.size();
  unsigned char c = (unsigned char)s[i++];
  uint32_t u;
  int extra;
  if (c < 0x80) { u = c; extra = 0; }
  else if ((c & 0xE0) == 0xC0) { u = c & 0x1F; extra = 1; }
  else if ((c & 0xF0) == 0xE0) { u = c & 0x0F; extra = 2; }
  else if ((c & 0xF8) == 0xF0) { u = c & 0x07; extra = 3; }
  else { u = 0xFFFD; extra = 0; }
  for (int k = 0; k < extra; k++) {
    if (i >= n || ((unsigned char)s[i] & 0xC0) != 0x80) { u = 0xFFFD; break; }
    u = (u << 6) | ((unsigned char)s[i] & 0x3F);
    i++;
  }
  *at = i;
  return u;
}

std::basic_string<zt_char> zt_from_utf8(const std::string& s) {
  std::basic_string<zt_char> out;
  size_t i = 0, n = s.size();
  while (i < n) {
    uint32_t u = zt_utf8_next(s, &i);
#if ZT_NARROW
    int b = cp_byte(u);
    out.push_back((zt_char)(b < 0 ? '?' : b));
#else
    if (sizeof(zt_char) == 2 && u >= 0x10000) {
      u -= 0x10000;
      out.push_back((zt_char)(0xD800 + (u >> 10)));
      out.push_back((zt_char)(0xDC00 + (u & 0x3FF)));
    } else {
      out.push_back((zt_char)u);
    }
#endif
  }
  return out;
}
