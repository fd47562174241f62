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

// A disc through the placement m is an ellipse: centre c and the images U
// and V of two radii at right angles reach c_k +- sqrt(U_k^2 + V_k^2).
struct hull {
  double lo[3] = {1e300, 1e300, 1e300}, hi[3] = {-1e300, -1e300, -1e300};
  void disc(const double m[12], const double c[3], const double u[3], const double v[3]) {
    for (int k = 0; k < 3; k++) {
      const double* row = &m[k * 4];
      double ck = row[0] * c[0] + row[1] * c[1] + row[2] * c[2] + row[3];
      double uk = row[0] * u[0] + row[1] * u[1] + row[2] * u[2];
      double vk = row[0] * v[0] + row[1] * v[1] + row[2] * v[2];
      double w = std::sqrt(uk * uk + vk * vk);
      lo[k] = std::min(lo[k], ck - w);
      hi[k] = std::max(hi[k], ck + w);
    }
  }
  void point(const double m[12], const double c[3]) {
    static const double z[3] = {0, 0, 0};
    disc(m, c, z, z);
  }
  void put(double l[3], double h[3]) const {
    for (int k = 0; k < 3; k++) {
      l[k] = lo[k];
      h[k] = hi[k];
    }
  }
};

// A circle of radius r about c in the plane of unit normal n: two radii
// at right angles.
void radii(const double n[3], double r, double u[3], double v[3]) {
  double nn[3] = {n[0], n[1], n[2]}, x[3], y[3];
  hdb_arb_axis(nn, x, y);
  for (int k = 0; k < 3; k++) {
    u[k] = r * x[k];
    v[k] = r * y[k];
  }
}
}  // namespace

bool hdb_solid_box_exact(const solid_rec& s, double lo[3], double hi[3]) {
  const std::vector<double>& p = s.par;
  const zstr& k = s.kind;
  static const double o[3] = {0, 0, 0};
  hull h;
  if (k == ZT_T("BOX") && p.size() >= 3) {
    box_through(s, lo, hi);
    return true;
  }
  if (k == ZT_T("SWEEP")) return torus_part(s, lo, hi);
  if ((k == ZT_T("CYLINDER") || k == ZT_T("CONE") || k == ZT_T("ECONE")) && p.size() >= 2) {
    bool ell = k == ZT_T("ECONE");
    if (ell && p.size() < 3) return false;
    double a = p[0], b = ell ? p[1] : p[0], ht = ell ? p[2] : p[1];
    double u[3] = {a, 0, 0}, v[3] = {0, b, 0}, top[3] = {0, 0, ht};
    h.disc(s.m, o, u, v);
    if (k == ZT_T("CYLINDER")) h.disc(s.m, top, u, v);
    else h.point(s.m, top);
    h.put(lo, hi);
    return true;
  }
  if (k == ZT_T("EXTRUSION") && p.size() >= 4 && p[2] == 0 && p[3] > 0) {
    // A circle: its centre in the middle of the record's box across, its
    // plane at the box's end the height leaves from.
    double ht = p[0], r1 = p[3], r2 = p[3] - std::fabs(ht) * std::tan(p[1] * M_PI / 180.0);
    double c[3] = {(s.lo[0] + s.hi[0]) / 2, (s.lo[1] + s.hi[1]) / 2, ht > 0 ? s.lo[2] : s.hi[2]};
    double c2[3] = {c[0], c[1], c[2] + ht};
    double u[3] = {r1, 0, 0}, v[3] = {0, r1, 0}, u2[3] = {r2, 0, 0}, v2[3] = {0, r2, 0};
    h.disc(s.m, c, u, v);
    h.disc(s.m, c2, u2, v2);
    h.put(lo, hi);
    return true;
  }
  if (k == ZT_T("LOFT") && p.size() >= 13 && p[0] == 2 && p[1] > 0 && p[2] > 0) {
    for (int i = 0; i < 2; i++) {
      double u[3], v[3];
      radii(&p[10], p[1 + i], u, v);
      h.disc(s.m, &p[4 + 3 * i], u, v);
    }
    h.put(lo, hi);
    return true;
  }
  // A tube along a polyline keeps its exact world box while it stays where
  // it was made.
  if (k == ZT_T("PATHSWEEP")) {
    for (int i = 0; i < 12; i++)
      if (s.m[i] != ((i == 0 || i == 5 || i == 10) ? 1 : 0)) return false;
    for (int i = 0; i < 3; i++) {
      lo[i] = s.lo[i];
      hi[i] = s.hi[i];
    }
    return true;
  }
  return false;
}

void hdb_solid_box(const solid_rec& s, double lo[3], double hi[3]) {
  if (!hdb_solid_box_exact(s, lo, hi)) box_through(s, lo, hi);
}
