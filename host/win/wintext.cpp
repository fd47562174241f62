// Text conversions of the Windows layer: UTF-8 inside, wide and code-page
// texts at the Windows calls, and the case folding of names.
#if !defined(_WIN32)
#include <cerrno>
#include <type_traits>

#include "host/format.h"
#include "host/win.h"
#include "host/win/win_internal.h"

std::u32string utf8_decode(const std::string& s) {
  std::u32string out;
  size_t i = 0;
  while (i < s.size()) out.push_back(zt_utf8_next(s, &i));
  return out;
}

std::string utf8_encode(const std::u32string& s) {
  std::string out;
  for (char32_t u : s) zt_utf8_put(out, (uint32_t)u);
  return out;
}

std::string w_to_utf8(const wchar_t* s, size_t n) {
  std::string out;
  if (!s) return out;
  for (size_t i = 0; i < n; i++) {
    uint32_t u = (uint32_t)(std::make_unsigned_t<wchar_t>)s[i];
    // UTF-16 surrogate pairs where wchar_t is 16 bits.
    if (sizeof(wchar_t) == 2 && u >= 0xD800 && u < 0xDC00 && i + 1 < n) {
      uint32_t lo = (uint32_t)(std::make_unsigned_t<wchar_t>)s[i + 1];
      if (lo >= 0xDC00 && lo < 0xE000) {
        u = 0x10000 + ((u - 0xD800) << 10) + (lo - 0xDC00);
        i++;
      }
    }
    zt_utf8_put(out, u);
  }
  return out;
}

std::string w_to_utf8(const wchar_t* s) { return s ? w_to_utf8(s, std::wcslen(s)) : std::string(); }

std::wstring utf8_to_w(const std::string& s) {
  std::wstring out;
  for (char32_t u : utf8_decode(s)) {
    if (sizeof(wchar_t) == 2 && u >= 0x10000) {
      u -= 0x10000;
      out.push_back((wchar_t)(0xD800 + (u >> 10)));
      out.push_back((wchar_t)(0xDC00 + (u & 0x3FF)));
    } else {
      out.push_back((wchar_t)u);
    }
  }
  return out;
}

std::string a_to_utf8(const char* s, size_t n) {
  std::string out;
  if (!s) return out;
  for (size_t i = 0; i < n; i++) zt_utf8_put(out, zt_cp_code_of((unsigned char)s[i]));
  return out;
}

std::string a_to_utf8(const char* s) { return s ? a_to_utf8(s, std::strlen(s)) : std::string(); }

std::string utf8_to_a(const std::string& s) {
  std::string out;
  for (char32_t u : utf8_decode(s)) out.push_back((char)zt_cp_byte_of((uint32_t)u));
  return out;
}

std::string zc_to_utf8(const zt_char* s) { return zt_to_utf8(s); }

std::basic_string<zt_char> utf8_to_zc(const std::string& s) { return zt_from_utf8(s); }

std::string fold(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); i++) {
    unsigned char c = (unsigned char)s[i];
    if (c < 0x80) {
      out.push_back(c >= 'a' && c <= 'z' ? (char)(c - 32) : (char)c);
      continue;
    }
    // Non-ASCII: fold the whole rest by code points.
    for (char32_t u : utf8_decode(s.substr(i))) zt_utf8_put(out, zt_upper_code((uint32_t)u));
    break;
  }
  return out;
}

bool fold_eq(const std::string& a, const std::string& b) { return fold(a) == fold(b); }

unsigned long win_error_of_errno(int e) {
  switch (e) {
    case 0: return ERROR_SUCCESS;
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS: return ERROR_ACCESS_DENIED;
    case EEXIST: return ERROR_ALREADY_EXISTS;
    case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
    case EMFILE:
    case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    case EBUSY: return ERROR_SHARING_VIOLATION;
    default: return ERROR_ACCESS_DENIED;
  }
}

std::string win_error_text(unsigned long code) {
  switch (code) {
    case ERROR_SUCCESS: return "ok";
    case ERROR_FILE_NOT_FOUND: return "not found";
    case ERROR_PATH_NOT_FOUND: return "folder not found";
    case ERROR_ACCESS_DENIED: return "access denied";
    case ERROR_INVALID_NAME: return "invalid name";
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS: return "exists";
    case ERROR_DIR_NOT_EMPTY: return "folder not empty";
    case ERROR_INVALID_PARAMETER: return "invalid parameter";
    case ERROR_FILENAME_EXCED_RANGE: return "name too long";
    case ERROR_TOO_MANY_OPEN_FILES: return "too many open files";
    case ERROR_NOT_ENOUGH_MEMORY: return "out of memory";
    default: return "error " + std::to_string(code);
  }
}
#endif
