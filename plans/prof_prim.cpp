// The primitive blocks of component geometry rebuilt as true solids in the
// insert's own coordinate system: cylinders (CYL, FLG, SOC), boxes, cones
// and half ellipsoids. Each leaves the solid as the drawing's last entity
// and the UCS at the insert's system (turned for cylinders and cones); the
// caller sets the UCS back.
#include <cmath>

#include "base/rb.h"
#include "cadkit/ent.h"
#include "cadkit/hcmd.h"
#include "cadkit/trans.h"
#include "cadkit/ucs.h"
#include "host/cmd.h"
#include "host/db.h"
#include "host/ss.h"
#include "plans/prof.h"

int solid_box_ucs(const ads_name e, double a, double b, double c) {
  if (ucs_object(e) != RTNORM) return RTERROR;
  const ads_point ctr = {0, 0, c / 2};
  return box_center(ctr, std::fabs(a), b, c);
}

int solid_cyl_ucs(const ads_name e, double a, double b, double c) {
  if (ucs_object(e) != RTNORM || ucs_axis(ZT_T("_Y"), 90) != RTNORM) return RTERROR;
  const ads_point base = {0, 0, 0};
  return draw_cylinder(base, (std::fabs(b) + std::fabs(c)) * 1000 / 2, a);
}

int solid_cone_ucs(const ads_name e, double a, double b, double c) {
  if (ucs_object(e) != RTNORM || ucs_axis(ZT_T("_Y"), 90) != RTNORM) return RTERROR;
  const ads_point base = {0, 0, -a};
  return draw_cone(base, (std::fabs(b) + std::fabs(c)) / 2, a);
}

namespace {
int line_made(const ads_point p, const ads_point q, ads_name out) {
  if (draw_line(p, q) != RTNORM) return RTERROR;
  return ent_last(out);
}

// The UCS extents of an elliptical arc (sampled along its parameter range).
void arc_extents_ucs(const ads_name arc, ads_point lo, ads_point hi) {
  struct resbuf* d = acdbEntGet(arc);
  ads_point c = {0, 0, 0}, m = {1, 0, 0}, n = {0, 0, 1};
  double ratio = 1, p0 = 0, p1 = 2 * M_PI;
  for (struct resbuf* r = d; r; r = r->rbnext) {
    if (r->restype == 10)
      for (int i = 0; i < 3; i++) c[i] = r->resval.rpoint[i];
    if (r->restype == 11)
      for (int i = 0; i < 3; i++) m[i] = r->resval.rpoint[i];
    if (r->restype == 210)
      for (int i = 0; i < 3; i++) n[i] = r->resval.rpoint[i];
    if (r->restype == 40) ratio = r->resval.rreal;
    if (r->restype == 41) p0 = r->resval.rreal;
    if (r->restype == 42) p1 = r->resval.rreal;
  }
  rb_release(d);
  if (p1 < p0) p1 += 2 * M_PI;
  double v[3] = {(n[1] * m[2] - n[2] * m[1]) * ratio, (n[2] * m[0] - n[0] * m[2]) * ratio,
                 (n[0] * m[1] - n[1] * m[0]) * ratio};
  double nl = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  for (int i = 0; i < 3; i++) v[i] /= nl > 0 ? nl : 1;
  for (int i = 0; i < 3; i++) lo[i] = 1e300, hi[i] = -1e300;
  for (int k = 0; k <= 64; k++) {
    double t = p0 + (p1 - p0) * k / 64;
    ads_point w = {c[0] + m[0] * std::cos(t) + v[0] * std::sin(t), c[1] + m[1] * std::cos(t) + v[1] * std::sin(t),
                   c[2] + m[2] * std::cos(t) + v[2] * std::sin(t)};
    ads_point u;
    if (trans_pt(w, 0, 1, u) != RTNORM) continue;
    for (int i = 0; i < 3; i++) {
      lo[i] = u[i] < lo[i] ? u[i] : lo[i];
      hi[i] = u[i] > hi[i] ? u[i] : hi[i];
    }
  }
}
}  // namespace

int solid_hesph_ucs(const ads_name e, double a, double b, double c) {
  if (ucs_object(e) != RTNORM) return RTERROR;
  double d = (std::fabs(b) + std::fabs(c)) / 2;
  if (std::fabs(a - d) > 0.005 && std::fabs(a - d) <= 0.01) d = a;
  if (d <= 0) return RTERROR;
  const ads_point tip = {a, 0, 0}, o = {0, 0, 0};
  ads_point close = {0, -d, 0};
  ads_name curve;
  bool flat = std::fabs(a / d) < 0.011;
  if (flat) {
    // So thin a half sphere is drawn as a flat cone.
    if (line_made(tip, close, curve) != RTNORM) return RTERROR;
  } else {
    const ads_point e1 = {-a, 0, 0}, e2 = {a, 0, 0};
    ads_name before;
    if (ent_last(before) != RTNORM) before[0] = before[1] = 0;
    if (acedCommandS(RTSTR, ZT_T("_ELLIPSE"), RTSTR, ZT_T("_ARC"), RT3DPOINT, e1, RT3DPOINT, e2, RT3DPOINT, close,
                     RTREAL, 0.0, RTREAL, 90.0, RTNONE) != RTNORM ||
        ent_last(curve) != RTNORM || (curve[0] == before[0] && curve[1] == before[1]))
      return RTERROR;
    ads_point lo, hi;
    arc_extents_ucs(curve, lo, hi);
    double xd = std::fabs(lo[0]) > std::fabs(hi[0]) ? lo[0] : hi[0];
    if (xd < 0) {
      // The quarter lies on the far side of the base: turned onto the apex's side.
      if (acedCommandS(RTSTR, ZT_T("_ROTATE"), RTENAME, curve, RTSTR, ZT_T(""), RT3DPOINT, o, RTREAL, 180.0,
                       RTNONE) != RTNORM)
        return RTERROR;
      close[1] = d;
    }
  }
  ads_name l1, l2;
  if (line_made(tip, o, l1) != RTNORM) {
    ent_del_live(curve);
    return RTERROR;
  }
  if (line_made(close, o, l2) != RTNORM) {
    ent_del_live(curve);
    ent_del_live(l1);
    return RTERROR;
  }
  ads_name ss = {0, 0}, region;
  ss_add_ent(curve, ss);
  ss_add_ent(l1, ss);
  ss_add_ent(l2, ss);
  int rc = make_region(ss, region);
  acedSSFree(ss);
  if (rc != RTNORM) {
    ent_del_live(curve);
    ent_del_live(l1);
    ent_del_live(l2);
    return RTERROR;
  }
  ads_name solid;
  rc = revolve_360(region, solid);
  ent_del_live(region);
  ent_del_live(curve);
  ent_del_live(l1);
  ent_del_live(l2);
  if (rc != RTNORM) return RTERROR;
  // The solid is the last entity again after the deletions.
  return ent_last(solid) == RTNORM ? RTNORM : RTERROR;
}
