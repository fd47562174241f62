// The 3D definition of an ELBOW component block, built again from the
// component's script at one of its inserts.
#include "base/str.h"
#include "cadkit/sysvar.h"
#include "cadkit/ucs.h"
#include "cadkit/xdata.h"
#include "catalogue/cat_lookup.h"
#include "catalogue/cmp_rec.h"
#include "catalogue/cmp_xdata.h"
#include "catalogue/pdl/pdl_build.h"
#include "checks/sol_surf.h"
#include "host/ss.h"
#include "records/code_str.h"
#include "records/globals.h"

namespace {

#define ER_TEXT_CAP 401

}  // namespace

int wild_escape(const zt_char* name, zt_char* out, size_t cap) {
  if (!out || cap == 0) return RTERROR;
  out[0] = 0;
  if (!name) return RTERROR;
  static const zt_char k_wild[] = ZT_T("#@.*?~[]-,`");
  size_t n = 0;
  for (const zt_char* p = name; *p; p++) {
    const bool wild = zt_strchr(k_wild, *p) != nullptr;
    if (n + (wild ? 2 : 1) >= cap) {
      out[0] = 0;
      return RTERROR;
    }
    if (wild) out[n++] = ZT_T('`');
    out[n++] = *p;
  }
  out[n] = 0;
  return RTNORM;
}

int elbow_blk_rebuild(const zt_char* name) {
  zt_char exact[ER_TEXT_CAP];
  if (wild_escape(name, exact, ER_TEXT_CAP) != RTNORM) return RTERROR;
  struct resbuf* f =
      acutBuildList(RTDXF0, ZT_T("INSERT"), 8, ZT_T("CLR*,EE*"), 2, exact, 0);
  if (!f) return RTERROR;
  ads_name ss;
  int rc = acedSSGet(ZT_T("_X"), nullptr, nullptr, f, ss);
  acutRelRb(f);
  if (rc != RTNORM) return RTERROR;
  int32_t n = 0;
  acedSSLength(ss, &n);
  zt_char date[40];
  if (cdate_text(date, 40) != RTNORM) date[0] = 0;
  int result = RTERROR;
  bool done = false;
  for (int32_t i = 0; i < n && !done; i++) {
    ads_name ins;
    if (acedSSName(ss, i, ins) != RTNORM) continue;
    zt_char lcc[ER_TEXT_CAP];
    if (xdata_get(ins, app_zt, ZT_T("LCC"), 1000, lcc, ER_TEXT_CAP) != RTNORM) continue;
    // The record redefines the existing block of its name.
    cmp_p c{};
    cmp_init(&c);
    c.regen = 1;
    c.mode = 1;
    lcc_unpack(lcc, &c);
    rtrim(c.std);
    if (cod_lookup(&c) != RTNORM) {
      acutPrintf(ZT_T("\n**lcc=%s-"), lcc);
      result = RTNORM;
      break;
    }
    if (zt_strcmp(c.cls, ZT_T("ELBOW ")) != 0) {
      result = RTNORM;
      break;
    }
    zt_strcpy_s(c.blk_name, 201, name);
    c.src_ent[0] = ins[0];
    c.src_ent[1] = ins[1];
    if (cmp_from_insert(ins, &c) != RTNORM) continue;
    if (ucs_object(ins) != RTNORM) {
      result = RTERROR;
      break;
    }
    if (cmp_block_3d(&c, test_mode, 0, ZT_T("L"), ZT_T("C"), date) == RTNORM) {
      result = RTNORM;
      done = true;
    }
  }
  acedSSFree(ss);
  return result;
}
