// Extents of a solid's construction record in the world, in closed form:
// the record's own box carried through its placement, and for a circle
// swept along an arc (a part of a torus) the exact bounds. Along world axis
// k a point of the tube at angle th of the arc and angle ph about the
// section's centre lies at o_k + (R + r cos ph) u(th) + r sin ph z_k, with
// u(th) = cos th x_k + sin th y_k (x, y, z the placement's columns); over
// ph that reaches R u +- r sqrt(u^2 + z_k^2), which grows with u when the
// bend's radius is above the tube's, so the bounds are those at the
// extreme values of u over the arc.
#include <algorithm>
#include <cmath>

#include "host/db/db_internal.h"

namespace {
void box_through(const solid_rec& r, double lo[3], double hi[3]) {
  for (int k = 0; k < 3; k++) {
    lo[k] = 1e300;
    hi[k] = -1e300;
  }
  for (int i = 0; i < 8; i++) {
    double p[3] = {(i & 1) ? r.hi[0] : r.lo[0], (i & 2) ? r.hi[1] : r.lo[1], (i & 4) ? r.hi[2] : r.lo[2]};
    for (int k = 0; k < 3; k++) {
      double v = r.m[k * 4] * p[0] + r.m[k * 4 + 1] * p[1] + r.m[k * 4 + 2] * p[2] + r.m[k * 4 + 3];
      lo[k] = std::min(lo[k], v);
      hi[k] = std::max(hi[k], v);
    }
  }
}

bool torus_part(const solid_rec& s, double lo[3], double hi[3]) {
  if (s.par.size() < 3) return false;
  double r = s.par[0], R = s.par[1], th = std::fabs(s.par[2]);
  if (!(r > 0) || !(R > r)) return false;
  for (int k = 0; k < 3; k++) {
    double xk = s.m[k * 4], yk = s.m[k * 4 + 1], zk = s.m[k * 4 + 2];
    double umin = 1e300, umax = -1e300;
    auto at = [&](double a) {
      double u = std::cos(a) * xk + std::sin(a) * yk;
      umin = std::min(umin, u);
      umax = std::max(umax, u);
    };
    at(0);
    at(th);
    double al = std::atan2(yk, xk);
    for (int m = -4; m <= 4; m++) {
      double a = al + m * M_PI;
      if (a > 0 && a < th) at(a);
    }
    double o = s.m[k * 4 + 3];
    lo[k] = o + R * umin - r * std::sqrt(umin * umin + zk * zk);
    hi[k] = o + R * umax + r * std::sqrt(umax * umax + zk * zk);
  }
  return true;
}
}  // namespace

void hdb_solid_box(const solid_rec& s, double lo[3], double hi[3]) {
  if (s.kind == ZT_T("SWEEP") && torus_part(s, lo, hi)) return;
  box_through(s, lo, hi);
}
