// The substitute's formatting engine as a C++ call for its own components
// (the system uses zt_snprintf / zt_vsnprintf from host/ads.h).
#pragma once

#include <cstdarg>
#include <cstdint>
#include <string>

#include "host/host_api.h"
#include "host/zt_char.h"

// Appends the formatted text to out. Returns 0, or -1 on a bad or refused
// conversion (the text up to it is appended).
ZT_HOST_API int zt_format_append(std::basic_string<zt_char>& out, const zt_char* fmt, va_list ap);
// A character of any width to a code-page byte ('?' when the page lacks it).
ZT_HOST_API unsigned char zt_cp_from_char_any(uint32_t u);
// A character code (Unicode) to its code-page byte ('?' when the page lacks it).
ZT_HOST_API unsigned char zt_cp_byte_of(uint32_t u);
// The character code (Unicode) of a code-page byte.
ZT_HOST_API uint32_t zt_cp_code_of(unsigned char b);
// The upper case of a character code: ASCII and the Latin letters of the
// code page, independent of the locale.
ZT_HOST_API uint32_t zt_upper_code(uint32_t u);
// Appends the UTF-8 bytes of a character code.
ZT_HOST_API void zt_utf8_put(std::string& out, uint32_t u);
// The character code at *at of a UTF-8 text (U+FFFD for a bad sequence);
// *at moves past it. *at must be inside the text.
ZT_HOST_API uint32_t zt_utf8_next(const std::string& s, size_t* at);
