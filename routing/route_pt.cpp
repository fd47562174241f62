// A point on a route line: on an arc or circle the picked point with the
// tangent direction there, on a straight route line a distance typed from
// its nearer end.
#include <cmath>

#include "base/pt.h"
#include "cadkit/ent.h"
#include "cadkit/trans.h"
#include "cadkit/ucs.h"
#include "catalogue/cmp_line.h"
#include "catalogue/line.h"
#include "host/db.h"
#include "host/geom.h"
#include "host/input.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/msg_table.h"
#include "routing/sel_mode.h"

namespace {

void copy_pt(ads_real* to, const ads_real* from) {
  for (int k = 0; k < 3; k++) to[k] = from[k];
}

// The tangent point of an arc or circle: in the entity's system, the
// picked point and one radius along the tangent there.
int arc_direction(const ads_name ent, const ads_point picked, ads_point dir) {
  if (ucs_object(ent) != RTNORM) return RTERROR;
  ads_point q;
  const ads_point o = {0, 0, 0};
  int rc = trans_pt(picked, 0, 1, q);
  if (rc == RTNORM) rc = ucs_3pt(o, q, nullptr);
  if (rc == RTNORM) {
    ads_point p;
    rc = trans_pt(picked, 0, 1, p);
    const ads_point t = {p[0], p[0], 0};
    if (rc == RTNORM) rc = trans_pt(t, 1, 0, dir);
    ucs_prev();
  }
  ucs_prev();
  return rc;
}

}  // namespace

int route_pt_pick(cmp_p* r, ads_point pt, ads_point dir) {
  ads_name ent;
  ads_point picked;
  zt_char layer[256], type[64];
  if (pick_line_point(ent, picked, layer, 256, type, 64, nullptr) != RTNORM) return RTERROR;
  ads_point q;
  if (trans_pt(picked, 0, 1, q) != RTNORM) return RTERROR;
  const int by_ap = ldwg_curr && zt_strcmp(ldwg_curr->line_ap.pa, ZT_T("A")) == 0;
  if ((by_ap ? cmp_line_from_ap(r) : cmp_line_from_layer(layer, r)) != RTNORM) return RTERROR;

  if (zt_strcmp(type, ZT_T("CIRCLE")) == 0 || zt_strcmp(type, ZT_T("ARC")) == 0) {
    copy_pt(pt, picked);
    return arc_direction(ent, picked, dir);
  }
  ads_point a, b;
  if (ent_pt_wcs(ent, 10, a) != RTNORM || ent_pt_wcs(ent, 11, b) != RTNORM) return RTERROR;
  if (trans_pt(a, 0, 1, a) != RTNORM || trans_pt(b, 0, 1, b) != RTNORM) return RTERROR;
  const double len = acutDistance(a, b), da = acutDistance(q, a), db = acutDistance(q, b);
  // The nearer end; a tie takes the end of group 11.
  const ads_real* n = db > da ? a : b;
  const ads_real* f = db > da ? b : a;
  const double d = db > da ? da : db;
  acedGrDraw(q, n, 7, 1);
  zt_char prompt[256];
  zt_snprintf(prompt, 256, ZT_T("%s %.1f) <%.1f> : "), msg_text(122), len, d);
  acedInitGet(RSG_NONEG, nullptr);
  double v = 0;
  int rc = acedGetReal(prompt, &v);
  redraw_all();
  if (rc == RTNONE) v = d;
  else if (rc != RTNORM) return RTERROR;
  ads_point out;
  const double tol = gen_def.to_dim;
  if (std::fabs(v) <= tol) copy_pt(out, n);
  else if (std::fabs(v - d) <= tol) copy_pt(out, q);
  else if (std::fabs(v - len) <= tol) copy_pt(out, f);
  else if (pt_at_dist(n, f, v, out) != RTNORM) return RTERROR;
  if (trans_pt(out, 1, 0, pt) != RTNORM) return RTERROR;
  return trans_pt(f, 1, 0, dir);
}
