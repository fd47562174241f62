// The truncated-cone seed blocks, their rebuild from a block name, and the
// solid of an eccentric truncated cone.
#include <cmath>

#include "cadkit/ent.h"
#include "cadkit/hcmd.h"
#include "cadkit/sysvar.h"
#include "cadkit/ucs.h"
#include "catalogue/pdl/pdl_draw_internal.h"
#include "catalogue/pdl/pdl_seed.h"
#include "host/cmd.h"
#include "host/db.h"

namespace {

const ads_point k_origin = {0, 0, 0};
const double k_deg = 180.0 / M_PI;

// The ruled surface between the two circles at the density asked for.
int trcn_surface(const ads_name c1, double d2, double h, double e, int segments, const zt_char* diam,
                 ads_name body) {
  const ads_point c2_at = {e, 0, h};
  ads_name c2;
  if (pdl_made_after(draw_circle(c2_at, d2), c1, true, c2) != RTNORM) return RTERROR;
  int32_t old = 0, first = segments, second = 0, dummy = 0;
  int rc = segments < 1 ? surftab_by_diam(diam, 1, &old, &first, &second)
                        : set_sysvar_int(ZT_T("SURFTAB1"), segments, &old);
  if (rc == RTNORM) {
    rc = pdl_made_after(acedCommandS(RTSTR, ZT_T("_RULESURF"), RTENAME, c1, RTENAME, c2, RTNONE), c2, true, body);
    if (set_sysvar_int(ZT_T("SURFTAB1"), old, &dummy) != RTNORM) rc = RTERROR;
  }
  ent_del_live(c2);
  return rc;
}

}  // namespace

int seed_trcn(const zt_char* name, double d1, double d2, double h, double e, int segments, const zt_char* diam) {
  if (!name || !(h != 0)) return RTERROR;
  int16_t mesh = pdl_mesh_solid();
  bool offset = mesh == 2 && std::fabs(e) > 0.1;
  ads_name body;
  int rc;
  if (offset) {
    rc = loft_circles(d1, d2, h, e, body);
  } else {
    if (ucs_axis(ZT_T("_Y"), 90) != RTNORM) return RTERROR;
    ads_name before, c1;
    bool had = pdl_last_main(before);
    rc = pdl_made_after(draw_circle(k_origin, d1), before, had, c1);
    if (rc == RTNORM) {
      if (mesh == 1) {
        rc = trcn_surface(c1, d2, h, e, segments, diam, body);
      } else {
        svar_save sv;
        save_delobj(&sv);
        rc = extrude_taper(c1, h, std::atan((d1 - d2) / h) * k_deg, body);
        if (rest_delobj(&sv) != RTNORM) rc = RTERROR;
      }
      ent_del_live(c1);
    }
    // The UCS is turned back on every path.
    if (ucs_axis(ZT_T("_Y"), -90) != RTNORM) rc = RTERROR;
  }
  if (rc != RTNORM) return RTERROR;
  return pdl_block_define(name, k_origin, RTENAME, body);
}

int prim_blk_from_name(const zt_char* name) {
  if (!name || zt_strlen(name) < 5) return RTNORM;
  double v[4] = {0, 0, 0, 0};
  int found = 0;
  const zt_char* p = name + 4;
  while (found < 4 && *p) {
    zt_char* end = nullptr;
    double x = zt_strtod(p, &end);
    if (end == p) break;
    v[found++] = x;
    if (*end != ZT_T('-')) break;
    p = end + 1;
  }
  // The offset counts only after the three sizes.
  if (found < 4) v[3] = 0;
  if (!(v[0] * v[1] * v[2] > 0)) return RTNORM;
  return seed_trcn(name, v[0], v[1], v[2], v[3], 24, ZT_T("")) == RTNORM ? RTNORM : RTERROR;
}

int trnc_sol_build(double d1, double d2, double h, double e, ads_name solid) {
  if (!(d1 > 0 && d2 > 0 && h > 0 && e > 0)) return RTERROR;
  const double a = std::atan(e / h), b = std::atan((e + d2 - d1) / h);
  const double g = d2 + d2 * std::tan(b) / (std::tan(a) - std::tan(b));
  const double H = e + g;
  const double c = std::atan((H + d1) / (h + g / std::tan(a)));
  const double dl = (c - b) / 2, phi = dl + b;
  const double k = H / std::sin(a);
  const double L = k * std::cos(a - phi);
  if (!(L > 0) || !std::isfinite(L)) return RTERROR;
  const double T = std::tan(dl) * L;
  const double psi = std::asin(k * std::sin(a - phi) / T);
  const double t = d1 * std::cos(phi) + k * std::sin(a - phi), u = d1 * std::sin(phi);
  const double major = t * (2 * u + L) / (u + L), ratio = d1 / (T * std::cos(psi)), height = 2 * u + L;
  if (!std::isfinite(major) || !std::isfinite(ratio) || !(major > 0) || !(ratio > 0)) return RTERROR;
  const ads_point p0 = {-t * std::sin(phi) - u * std::cos(phi), 0, d1 - t * std::cos(phi) + u * std::sin(phi)};
  double turn = phi + (std::fabs(b) < 1e-5 ? 2e-5 : 0);
  if (ucs_origin(p0) != RTNORM) return RTERROR;
  if (ucs_axis(ZT_T("_Y"), 90 + turn * k_deg) != RTNORM) {
    ucs_prev();
    return RTERROR;
  }
  const ads_point axis_end = {major, 0, 0};
  ads_name before, cone, box;
  bool had = pdl_last_main(before);
  int rc = pdl_made_after(acedCommandS(RTSTR, ZT_T("_CONE"), RTSTR, ZT_T("_E"), RTSTR, ZT_T("_C"), RT3DPOINT, k_origin,
                                       RT3DPOINT, axis_end, RTREAL, major * ratio, RTREAL, height, RTNONE),
                          before, had, cone);
  // Back to the UCS of the caller on every path.
  if (ucs_prev() != RTNORM) rc = RTERROR;
  if (ucs_prev() != RTNORM) rc = RTERROR;
  if (rc != RTNORM) return RTERROR;
  const ads_point corner = {0, -1.5 * d1, -(2 * d1 + H)};
  rc = pdl_made_after(acedCommandS(RTSTR, ZT_T("_BOX"), RT3DPOINT, corner, RTSTR, ZT_T("_L"), RTREAL, h, RTREAL,
                                   3 * d1, RTREAL, 2 * (2 * d1 + H), RTNONE),
                      cone, true, box);
  if (rc != RTNORM) {
    ent_del_live(cone);
    return RTERROR;
  }
  if (acedCommandS(RTSTR, ZT_T("_INTERSECT"), RTENAME, cone, RTENAME, box, RTSTR, ZT_T(""), RTNONE) != RTNORM) {
    ent_del_live(cone);
    ent_del_live(box);
    return RTERROR;
  }
  ads_name last;
  if (!pdl_last_main(last)) return RTERROR;
  if (solid) solid[0] = last[0], solid[1] = last[1];
  return RTNORM;
}
