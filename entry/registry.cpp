// The registry reader.
#include "entry/registry.h"

#include <cstring>

#include "host/win.h"

namespace {

// One place is kept for the closing zero, which leaves 1000 characters of text.
const size_t k_buf_chars = 1001;
const size_t k_join_max = 500;

void print_failure(const zt_char* call, LSTATUS code, const zt_char* key, const zt_char* value) {
  acutPrintf(ZT_T("\n%s() - Failed - error=%d"), call, (int)code);
  acutPrintf(ZT_T("\npszKey=%s"), key);
  acutPrintf(ZT_T("\npszValue=%s"), value);
}

}  // namespace

// Single zeros are skipped and two in a row end the list: "ab", 0, "cd", 0, 0 gives "abcd". Null
// data or a zero length gives an empty text.
void reg_multi_join(const zt_char* data, size_t length, zt_char* out, size_t cap) {
  if (!out || cap == 0) return;
  zt_char joined[k_join_max + 1];
  size_t n = 0;
  for (size_t i = 0; data && i < length && n < k_join_max; i++) {
    if (data[i] == 0) {
      if (i + 1 < length && data[i + 1] == 0) break;  // the list ends with an empty string
      continue;
    }
    joined[n++] = data[i];
  }
  // n is at most 500 here, the last index of the array.
  joined[n] = 0;
  zt_strcpy_s(out, cap, joined);
}

// The early returns leave out untouched, while a failed conversion empties it, so callers must go
// by the result and not by the text.
int reg_read_hklm(const zt_char* key, const zt_char* value, zt_char* out, size_t cap, int kind, short print) {
  if (kind != REG_KIND_TEXT && kind != REG_KIND_MULTI && kind != REG_KIND_NUMBER) return 0;
  if (!key || !value || !out || cap == 0) return 0;
  HKEY h = nullptr;
  LSTATUS r = RegOpenKeyEx(HKEY_LOCAL_MACHINE, key, 0, KEY_READ, &h);
  if (r != ERROR_SUCCESS) {
    if (print == 1) print_failure(ZT_T("RegOpenKeyEx"), r, key, value);
    return 0;
  }
  zt_char buf[k_buf_chars];
  std::memset(buf, 0, sizeof buf);
  DWORD type = 0;
  // The size is in bytes, both as passed in and as returned by the query.
  DWORD size = (DWORD)sizeof buf;
  r = RegQueryValueEx(h, value, nullptr, &type, (LPBYTE)buf, &size);
  // A value of another type would be read as garbage: it is refused as the
  // query's failure.
  DWORD want = kind == REG_KIND_TEXT ? REG_SZ : kind == REG_KIND_MULTI ? REG_MULTI_SZ : REG_DWORD;
  if (r == ERROR_SUCCESS && type != want) r = ERROR_INVALID_DATA;
  // Closing before the result is examined releases the key on both paths.
  RegCloseKey(h);
  if (r != ERROR_SUCCESS) {
    if (print == 1) print_failure(ZT_T("RegQueryValueEx"), r, key, value);
    return 0;
  }
  size_t chars = size / sizeof(zt_char);
  // A completely filled buffer gives up its last character to the closing zero.
  if (chars >= k_buf_chars) chars = k_buf_chars - 1;
  buf[chars] = 0;
  int ok = 1;
  if (kind == REG_KIND_TEXT) {
    ok = zt_strcpy_s(out, cap, buf) == 0;
  } else if (kind == REG_KIND_MULTI) {
    reg_multi_join(buf, chars, out, cap);
  } else {
    DWORD v = 0;
    // The number's bytes are copied out of the character buffer, then printed as signed:
    // 0xFFFFFFFF becomes "-1".
    std::memcpy(&v, buf, sizeof v);
    int n = zt_snprintf(out, cap, ZT_T("%d"), (int)v);
    // A length equal to cap fails too, as the closing zero needs a place: "120" needs a cap of 4.
    ok = n >= 0 && (size_t)n < cap;
  }
  if (!ok) out[0] = 0;
  return ok;
}
