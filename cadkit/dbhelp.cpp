#include "cadkit/dbhelp.h"

#include "base/util.h"
#include "host/db.h"

int ent_extents(const ads_name ent, ads_real* pt_min, ads_real* pt_max) {
  if (!ent || !pt_min || !pt_max) return RTERROR;
  ads_point lo, hi;
  if (host_ent_extents(ent, lo, hi) != RTNORM) return RTERROR;
  pt_copy(pt_min, lo);
  pt_copy(pt_max, hi);
  return RTNORM;
}

int solid_massprop(const ads_name ent, ads_real* pt_min, ads_real* pt_max) {
  if (!ent || !pt_min || !pt_max) return RTERROR;
  ads_point lo, hi;
  ads_real volume = 0;
  if (host_solid_massprop(ent, lo, hi, &volume) != RTNORM) {
    // Neither a solid nor an object at all can be opened as a solid.
    acutPrintf(ZT_T("\nObject not a solid"));
    return RTERROR;
  }
  pt_copy(pt_min, lo);
  pt_copy(pt_max, hi);
  return RTNORM;
}

int layout_names(dbft* t) {
  if (!t) return RTERROR;
  resbuf* names = host_layout_names();
  int rc = RTNORM;
  for (const resbuf* rb = names; rb && rc == RTNORM; rb = rb->rbnext) {
    if (rb->restype != RTSTR || !rb->resval.rstring) continue;
    if (zt_strcmp(rb->resval.rstring, ZT_T("Model")) == 0) continue;
    rc = dbft_append_blank(t);
    if (rc == RTNORM) rc = dbft_replace(ZT_T("LAYOUT"), rb->resval.rstring, t);
  }
  if (names) acutRelRb(names);
  return rc == RTNORM ? RTNORM : RTERROR;
}

int arx_stub(const ads_name) { return RTNORM; }
