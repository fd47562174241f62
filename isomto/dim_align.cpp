// The collinearity test of dimension runs: does a sheet point lie on the
// line of two others, within an angle and the point tolerance?
#include <cmath>

#include "isomto/dim_pts.h"
#include "records/globals.h"

namespace {

const double k_pi = 3.14159265358979323846;

bool near_all(const double* a, const double* b, double t) {
  return std::fabs(a[0] - b[0]) <= t && std::fabs(a[1] - b[1]) <= t && std::fabs(a[2] - b[2]) <= t;
}

double len(const double* a, const double* b) {
  double dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Slope comparison of the coordinates v over u of b and p (from a).
bool same_slope(double ub, double vb, double up, double vp, double th) {
  return std::fabs(vb / ub - vp / up) <= th;
}

}  // namespace

int pt_aligned(const ads_point a, const ads_point b, const ads_point p, int mode) {
  const double th = (mode == 1 ? iso_def.dim_a1 : iso_def.dim_a3) * k_pi / 180.0;
  const double t = gen_def.to_dim;
  if (near_all(a, b, t) || near_all(a, p, t) || near_all(b, p, t)) return RTNORM;
  const double tb = len(a, b) * th, tp = len(a, p) * th;
  double db[3], dp[3];
  bool keep[3];
  for (int k = 0; k < 3; k++) {
    db[k] = b[k] - a[k];
    dp[k] = p[k] - a[k];
    keep[k] = std::fabs(db[k]) <= tb && std::fabs(dp[k]) <= tp;
  }
  const double &xb = db[0], &yb = db[1], &zb = db[2], &xp = dp[0], &yp = dp[1], &zp = dp[2];
  bool small_x = std::fabs(xb) <= tb || std::fabs(xp) <= tp || xb == 0 || xp == 0;
  if (keep[0]) {
    if (keep[1] || keep[2]) return RTNORM;
    if (yb == 0 || yp == 0) return RTERROR;
    if (same_slope(yb, zb, yp, zp, th)) return RTNORM;
  }
  if (keep[1]) {
    if (keep[2] || keep[0]) return RTNORM;
    if (small_x) return RTERROR;
    if (same_slope(xb, zb, xp, zp, th)) return RTNORM;
  }
  if (keep[2]) {
    if (keep[0] || keep[1]) return RTNORM;
    if (small_x) return RTERROR;
    if (same_slope(xb, yb, xp, yp, th)) return RTNORM;
  }
  if (std::fabs(xb) <= tb || std::fabs(xp) <= tp || std::fabs(yb) <= tb || std::fabs(yp) <= tp) return RTERROR;
  return same_slope(xb, yb, xp, yp, th) && same_slope(yb, zb, yp, zp, th) ? RTNORM : RTERROR;
}
