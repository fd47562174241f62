// Fuzz target of the lookup of a symbol's VIEW section in a 2D script or an
// SDL script of the symbolic plan extraction: the first byte picks the
// script kind (PDL 2D or SDL, whose P_NAMES= header line is read into the
// record's parameter names first), the parameter count and one of the
// section keys; the rest is the script. The lookup must end with RTNORM or
// RTERROR, leave at most nine names that fit their field, and be able to
// go on reading the script where it stopped.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "host/control.h"
#include "plans/sym.h"
#include "records/cmp_p.h"

namespace {
cmp_p rec;
const zt_char* const k_keys[] = {ZT_T("VIEW_Z1"), ZT_T("VIEW_NXT"), ZT_T("VIEW_XH"), ZT_T("VIEW_A1"), ZT_T("VIEW_")};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  host_reset();
  std::memset(&rec, 0, sizeof rec);
  const int mode = data[0] & 1 ? 4 : 2;
  rec.npar = (data[0] >> 1) % 11;
  const zt_char* key = k_keys[(data[0] >> 5) % 5];
  FILE* fp = fmemopen(const_cast<uint8_t*>(data + 1), size - 1, "rb");
  if (!fp) return 0;
  int rc = sym_section_find(key, fp, ZT_T("FUZZ.SDL"), (short)(data[0] >> 7), &rec, mode);
  if (rc != RTNORM && rc != RTERROR) __builtin_trap();
  if (rec.npar < 0 || rec.npar > 10) __builtin_trap();
  for (int i = 1; i <= 9; i++)
    if (zt_strlen(rec.param_msg[i]) >= sizeof rec.param_msg[i] / sizeof(zt_char)) __builtin_trap();
  char rest[64];
  if (rc == RTNORM) (void)std::fgets(rest, sizeof rest, fp);
  std::fclose(fp);
  return 0;
}
