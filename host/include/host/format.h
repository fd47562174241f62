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
