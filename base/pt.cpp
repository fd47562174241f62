#include "base/pt.h"

#include <cmath>

#include "base/util.h"

void pt_init(ads_real* pt, double x, double y, double z) {
  pt[0] = x;
  pt[1] = y;
  pt[2] = z;
}

void pt_round(ads_real* pt) {
  for (int i = 0; i < 3; i++) {
    double h = pt[i] * 100.0;
    double f = std::floor(h);
    double r = h - f;
    pt[i] = (r < 0.55 ? f : std::ceil(h)) / 100.0;
  }
}

int pt_at_dist(const ads_real* a, const ads_real* b, double d, ads_real* out) {
  for (int i = 0; i < 3; i++)
    if (!std::isfinite(a[i]) || !std::isfinite(b[i])) return RTERROR;
  if (!std::isfinite(d)) return RTERROR;
  if (d == 0.0) {
    pt_copy(out, a);
    return RTNORM;
  }
  if (std::fabs(a[0] - b[0]) <= 0.01 && std::fabs(a[1] - b[1]) <= 0.01) {
    pt_copy(out, a);
    out[2] = a[2] > b[2] ? a[2] - d : a[2] + d;
    return RTNORM;
  }
  double v[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  double len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  if (!(len > 0.001)) return RTERROR;
  for (int i = 0; i < 3; i++) out[i] = a[i] + d * v[i] / len;
  return RTNORM;
}
