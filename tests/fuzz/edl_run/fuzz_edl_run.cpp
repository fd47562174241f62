// Fuzz target of the equipment script engine: the bytes after the first are
// a script, run in a fresh drawing as the body (pass 1) and then, from
// where the body ended, as the piping (pass 2), with the pass order and the
// nozzle count taken from the first byte. The runs must end with RTNORM or
// RTERROR, set the drawn flag to 0 or 1 only and leave the set as long as
// the entities taken.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "equipment/edl.h"
#include "host/control.h"
#include "host/docs.h"
#include "host/ss.h"

namespace {

pdl_ctx ctx;
equ_par par;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  host_reset();
  std::string err;
  if (!host_doc_open("C:\\FUZZ\\MODEL.dwg", &err)) return 0;
  std::memset(&ctx, 0, sizeof ctx);
  pdl_ctx_init(&ctx);
  pdl_var_add(&ctx, ZT_T("P1"), 100.0, ZT_T(""));
  pdl_var_add(&ctx, ZT_T("R1"), 10.0, ZT_T(""));
  std::memset(&par, 0, sizeof par);
  zt_strcpy_s(par.name, 51, ZT_T("FUZZ"));
  par.n_noz = (int16_t)(data[0] % 6);
  for (int n = 1; n <= EQU_NOZ_MAX; n++) {
    zt_strcpy_s(par.dia[n], EQU_NOZ_TEXT_CAP, ZT_T("150   "));
    par.len[n] = 1e300 * (n == 5);  // a length whose "%f" text is very long
    par.gap[n] = 2.5;
  }
  FILE* fp = fmemopen(const_cast<uint8_t*>(data + 1), size - 1, "rb");
  if (!fp) return 0;
  ads_name ss = {0, 0};
  int32_t drawn = 0;
  int16_t first = (data[0] & 0x80) ? 2 : 1;
  int rc = edl_run(&par, &ctx, fp, ZT_T("FUZZ.EDL"), (int16_t)((data[0] >> 6) & 1), &drawn, first, ZT_T("EE1"), ss);
  if (rc != RTNORM && rc != RTERROR) __builtin_trap();
  rc = edl_run(&par, &ctx, fp, ZT_T("FUZZ.EDL"), 0, &drawn, (int16_t)(3 - first), ZT_T("EE1"), ss);
  if (rc != RTNORM && rc != RTERROR) __builtin_trap();
  std::fclose(fp);
  if (drawn != 0 && drawn != 1) __builtin_trap();
  if (ss[0] || ss[1]) acedSSFree(ss);
  host_doc_close_all();
  return 0;
}
