// A file copied byte for byte.
#include "exports/file_copy.h"

#include <cstdio>

#include "host/files.h"

int file_copy(const zt_char* from, const zt_char* to) {
  FILE* in = zt_fopen(from, ZT_T("rb"));
  if (!in) return RTERROR;
  FILE* out = zt_fopen(to, ZT_T("wb"));
  if (!out) {
    std::fclose(in);
    return RTERROR;
  }
  bool ok = true;
  char buf[8192];
  for (size_t n; ok && (n = std::fread(buf, 1, sizeof buf, in)) > 0;) ok = std::fwrite(buf, 1, n, out) == n;
  if (std::ferror(in)) ok = false;
  std::fclose(in);
  if (std::fclose(out) != 0) ok = false;
  if (!ok) zt_remove(to);
  return ok ? RTNORM : RTERROR;
}
