/*
 * Writes, reads and deletes string values, with the key opened and closed inside each call. All
 * three ask for the 32-bit view, so a 32-bit and a 64-bit build reach the same values.
 */
#include "setup/svc/registry_win.h"

#include <windows.h>

#include <cstring>

int reg_value_write(const char* key, const char* name, const char* text) {
  HKEY k;
  DWORD disp = 0;
  if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, key, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS | KEY_WOW64_32KEY,
                      nullptr, &k, &disp) != ERROR_SUCCESS)
    return 0;
  LONG r = RegSetValueExA(k, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), static_cast<DWORD>(strlen(text)));
  RegCloseKey(k);
  return r == ERROR_SUCCESS;
}

int reg_value_read(const char* key, const char* name, char* buf, int cap) {
  if (cap <= 0) return 0;
  buf[0] = 0;
  HKEY k;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, key, 0, KEY_READ | KEY_WOW64_32KEY, &k) != ERROR_SUCCESS) return 0;
  char data[260];
  // One byte of data stays free for the zero added below. A value longer than 259 bytes makes the
  // query fail, so it is refused, not cut.
  DWORD type = 0, size = 259;
  LONG r = RegQueryValueExA(k, name, nullptr, &type, reinterpret_cast<BYTE*>(data), &size);
  RegCloseKey(k);
  if (r != ERROR_SUCCESS || type != REG_SZ) return 0;
  // The text ends at the returned length (the value has no terminating
  // zero of its own, or one that is dropped here).
  if (size > 259) size = 259;
  data[size] = 0;
  size_t n = strlen(data);
  // The terminating zero needs room as well: a text of 10 characters needs cap 11. On refusal buf
  // stays empty.
  if (n >= static_cast<size_t>(cap)) return 0;
  memcpy(buf, data, n + 1);
  return 1;
}

int reg_value_delete(const char* key, const char* name) {
  HKEY k;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, key, 0, KEY_ALL_ACCESS | KEY_WOW64_32KEY, &k) != ERROR_SUCCESS) return 0;
  LONG r = RegDeleteValueA(k, name);
  RegCloseKey(k);
  return r == ERROR_SUCCESS;
}
