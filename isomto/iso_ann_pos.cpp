// Where the annotation of a component outside the sheet's list, or of a
// nozzle, belongs: at the connection point that touches another entity,
// pulled back by the sheet's gap when the connection has one, and the model
// point that its coordinates and elevation come from.
#include <cmath>

#include "base/rb.h"
#include "cadkit/xdata.h"
#include "host/db.h"
#include "isomto/iso_ann.h"
#include "records/globals.h"

namespace {

void copy_pt(const ads_real* from, ads_point to) { to[0] = from[0], to[1] = from[1], to[2] = from[2]; }

// The n-th point item of the code in the group (NULL when missing).
const ads_real* item_pt(struct resbuf* data, const zt_char* grp, int code, int n) {
  struct resbuf* r = xdata_find_item_n(data, grp, code, n);
  return r ? r->resval.rpoint : nullptr;
}

int pos_of(struct resbuf* data, short face, const zt_char* grp, const ads_point np, const ads_point base,
           ads_point out, ads_point out3) {
  ads_point b;
  copy_pt(base, b);
  if (face == 1) {
    const ads_real* f = item_pt(data, grp, 1011, 2);
    if (f) copy_pt(f, b);
  }
  struct resbuf* g = xdata_find_item(data, grp, 1040);
  double gap = g ? g->resval.rreal : 0;
  pt_toward(np, b, out, gap, 1);
  const ads_real* a = item_pt(data, grp, 1010, 1);
  if (!a) return RTERROR;
  if (gap == 0) {
    copy_pt(a, out3);
    return RTNORM;
  }
  const ads_real* c = face == 1 ? item_pt(data, grp, 1010, 2) : item_pt(data, ZT_T("LCC"), 1010, 1);
  if (!c) return RTERROR;
  pt_toward(a, c, out3, gap, 2);
  return RTNORM;
}

}  // namespace

void pt_toward(const ads_point from, const ads_point to, ads_point out, double d, short mode) {
  ads_point f;
  copy_pt(from, f);
  copy_pt(f, out);
  if (d == 0) return;
  if (mode == 1) d = iso_def.gap;
  double dx = to[0] - f[0], dy = to[1] - f[1], dz = to[2] - f[2];
  double len = std::sqrt(dx * dx + dy * dy + dz * dz);
  if (len == 0) return;
  out[0] = f[0] + dx * d / len;
  out[1] = f[1] + dy * d / len;
  out[2] = f[2] + dz * d / len;
}

int cnpt_ann_pos(const ads_name ent, short face, int n, const ads_point np, const ads_point base, ads_point out,
                 ads_point out3) {
  if (!ent || !np || !base || !out || !out3 || n < 1 || n > 99) return RTERROR;
  struct resbuf* apps = build_rb_list(RTSTR, app_zt, 0);
  struct resbuf* data = apps ? acdbEntGetX(ent, apps) : nullptr;
  rb_release(apps);
  if (!data) return RTERROR;
  zt_char grp[8];
  zt_snprintf(grp, 8, ZT_T("D%d"), n);
  int rc = pos_of(data, face, grp, np, base, out, out3);
  rb_release(data);
  return rc;
}

int noz_ann_pos(const struct resbuf* data, short face, const ads_point np, const ads_point base, ads_point out,
                ads_point out3) {
  if (!data || !np || !base || !out || !out3) return RTERROR;
  return pos_of(const_cast<struct resbuf*>(data), face, ZT_T("D1"), np, base, out, out3);
}
