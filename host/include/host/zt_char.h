// The system's character type and the text helpers that go with it.
//
// The wide profiles use wchar_t (UTF-16 on Windows, 32 bits here); the 8-bit
// build uses char. Code that must work in both uses zt_char, ZT_T("...") for
// literals and the zt_str* helpers below, never wcs*/str* directly.
//
// Bytes of tables, scripts and text files become characters through one fixed
// single-byte code page (Windows-1252), never through the process locale.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <cwchar>

#include "host/host_api.h"

#if ZT_NARROW
typedef char zt_char;
#define ZT_T(x) x
#else
typedef wchar_t zt_char;
#define ZT_T_(x) L##x
#define ZT_T(x) ZT_T_(x)
#endif

// Length, copy, compare and search on zt_char texts.
inline size_t zt_strlen(const zt_char* s) {
#if ZT_NARROW
  return std::strlen(s);
#else
  return std::wcslen(s);
#endif
}
inline int zt_strcmp(const zt_char* a, const zt_char* b) {
#if ZT_NARROW
  return std::strcmp(a, b);
#else
  return std::wcscmp(a, b);
#endif
}
inline int zt_strncmp(const zt_char* a, const zt_char* b, size_t n) {
#if ZT_NARROW
  return std::strncmp(a, b, n);
#else
  return std::wcsncmp(a, b, n);
#endif
}
inline const zt_char* zt_strchr(const zt_char* s, zt_char c) {
#if ZT_NARROW
  return std::strchr(s, c);
#else
  return std::wcschr(s, c);
#endif
}
inline const zt_char* zt_strrchr(const zt_char* s, zt_char c) {
#if ZT_NARROW
  return std::strrchr(s, c);
#else
  return std::wcsrchr(s, c);
#endif
}
inline const zt_char* zt_strstr(const zt_char* s, const zt_char* t) {
#if ZT_NARROW
  return std::strstr(s, t);
#else
  return std::wcsstr(s, t);
#endif
}

// Bounded copy: copies src into dst of capacity cap (characters, terminator
// included). Returns 0 when it fit, -1 when src was cut (dst then holds the
// first cap-1 characters) or cap is 0.
ZT_HOST_API int zt_strcpy_s(zt_char* dst, size_t cap, const zt_char* src);
// Bounded append with the same result rule.
ZT_HOST_API int zt_strcat_s(zt_char* dst, size_t cap, const zt_char* src);

// Case mapping of ASCII and of the Latin-1 letters, independent of the
// process locale.
ZT_HOST_API zt_char zt_toupper(zt_char c);
ZT_HOST_API zt_char zt_tolower(zt_char c);
ZT_HOST_API void zt_strupr(zt_char* s);
ZT_HOST_API void zt_strlwr(zt_char* s);
// Case-insensitive comparison under the same mapping.
ZT_HOST_API int zt_stricmp(const zt_char* a, const zt_char* b);
ZT_HOST_API int zt_strnicmp(const zt_char* a, const zt_char* b, size_t n);

// Number parsing, locale-independent ('.' decimal point). end may be NULL.
ZT_HOST_API double zt_strtod(const zt_char* s, zt_char** end);
ZT_HOST_API long zt_strtol(const zt_char* s, zt_char** end, int base);

// The fixed single-byte code page (Windows-1252).
// One byte to one character; bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D, undefined
// in the code page, map to the C1 control characters of the same value.
ZT_HOST_API zt_char zt_cp_to_char(unsigned char b);
// One character to one byte; a character the code page cannot hold gives '?'
// and *ok (when given) is set to 0.
ZT_HOST_API unsigned char zt_cp_from_char(zt_char c, int* ok);
// Converts n bytes (stopping early at a 0 byte) into dst of capacity cap.
// Returns the number of characters written (terminator not counted), or -1
// when dst is too small (dst then holds what fitted, terminated).
ZT_HOST_API long zt_bytes_to_text(const char* bytes, size_t n, zt_char* dst, size_t cap);
// Converts a text into bytes of capacity cap (terminator included). Returns
// the number of bytes written, or -1 when they did not fit.
ZT_HOST_API long zt_text_to_bytes(const zt_char* src, char* dst, size_t cap);

// UTF-8 conversions for the journal, the terminal and the file system.
// These allocate with the standard allocator (they are not system records).
#include <string>
ZT_HOST_API std::string zt_to_utf8(const zt_char* s);
ZT_HOST_API std::basic_string<zt_char> zt_from_utf8(const std::string& s);
