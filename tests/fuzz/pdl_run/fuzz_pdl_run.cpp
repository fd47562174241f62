// Fuzz target of the section interpreter: the bytes are a script whose
// section "START_3D" .. "STOP_3D" runs in a fresh drawing, with the run
// mode, the mesh form and the record's connection count and order taken
// from the first bytes. Every line goes through the conditions, the
// statements, the transforms and the primitives, which draw through the
// host's commands; the run must end with RTNORM or RTERROR and leave the
// section's set as long as the entities it took.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "catalogue/pdl/pdl_build.h"
#include "host/control.h"
#include "host/docs.h"
#include "host/ss.h"
#include "records/globals.h"

namespace {

pdl_ctx ctx;
cmp_p cmp;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  host_reset();
  std::string err;
  if (!host_doc_open("C:\\FUZZ\\MODEL.dwg", &err)) return 0;
  std::memset(&ctx, 0, sizeof ctx);
  pdl_ctx_init(&ctx);
  ctx.run_mode = (int16_t)(1 + data[0] % 4);
  ctx.mesh_solid = (int16_t)(data[1] % 3);
  gen_def.mesh_solid = ctx.mesh_solid;
  gen_def.to_dim = 0.5;
  pdl_var_add(&ctx, ZT_T("E1"), 0.0, ZT_T("RF"));
  pdl_var_add(&ctx, ZT_T("R1"), 10.0, ZT_T(""));
  std::memset(&cmp, 0, sizeof cmp);
  cmp.ncp = data[0] % 4;
  cmp.ord[0] = data[1] & 0x80 ? ZT_T('A') : ZT_T('2');
  cmp.face = (data[1] >> 4) & 1;
  cmp.ins = (data[1] >> 5) & 1;
  FILE* fp = fmemopen(const_cast<uint8_t*>(data), size, "rb");
  if (!fp) return 0;
  zt_char stop[PDL_KEY_CAP];
  zt_strcpy_s(stop, PDL_KEY_CAP, ZT_T("STOP_3D"));
  ads_name ss = {0, 0}, first = {0, 0};
  int32_t done = 0;
  int rc = pdl_run_section(&cmp, &ctx, ZT_T("START_3D"), stop, ss, first, fp, ZT_T("FUZZ.PDL"), 0, &done);
  std::fclose(fp);
  if (rc != RTNORM && rc != RTERROR) __builtin_trap();
  if (done != 0 && done != 1) __builtin_trap();
  if (ss[0] || ss[1]) acedSSFree(ss);
  host_doc_close_all();
  return 0;
}
