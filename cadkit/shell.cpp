#include "cadkit/shell.h"

#include <cstdint>

#include "host/files.h"
#include "host/win.h"

int shell_open(const zt_char* path) {
  if (!path) return RTERROR;
  HINSTANCE h = ShellExecute(nullptr, nullptr, path, nullptr, nullptr, SW_SHOWNORMAL);
  return (intptr_t)h > 32 ? RTNORM : RTERROR;
}

int find_file(const zt_char* name, zt_char* out, size_t cap) {
  if (!name || !out || cap == 0) return RTERROR;
  return acedFindFile(name, out, cap);
}
