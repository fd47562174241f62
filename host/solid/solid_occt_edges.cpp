// Profile edges cleaned as the host shows them: an edge hidden under one
// the viewer sees (the bottom of a box seen from above), or under another
// hidden edge already kept, is left out; straight pieces on one line that
// touch or overlap become one LINE (the halves of a circle seen edge-on).
#include <algorithm>
#include <cmath>

#include "host/solid/solid_occt_edges.h"

namespace {
double dist_seg(const double p[3], const double a[3], const double b[3]) {
  double ab[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]}, ap[3] = {p[0] - a[0], p[1] - a[1], p[2] - a[2]};
  double l2 = ab[0] * ab[0] + ab[1] * ab[1] + ab[2] * ab[2];
  double t = l2 > 0 ? (ap[0] * ab[0] + ap[1] * ab[1] + ap[2] * ab[2]) / l2 : 0;
  t = std::max(0.0, std::min(1.0, t));
  double d2 = 0;
  for (int k = 0; k < 3; k++) {
    double v = ap[k] - t * ab[k];
    d2 += v * v;
  }
  return std::sqrt(d2);
}

}  // namespace

void hsol_edge_points(const hsol_edge& e, const double n[3], int steps, std::vector<double>& out) {
  out.clear();
  double ax[3], ay[3], nn[3] = {n[0], n[1], n[2]};
  hdb_arb_axis(nn, ax, ay);
  switch (e.kind) {
    case hsol_edge::LINE:
      for (int i = 0; i <= steps; i++) {
        double t = (double)i / steps;
        for (int k = 0; k < 3; k++) out.push_back(e.p[k] + t * (e.q[k] - e.p[k]));
      }
      return;
    case hsol_edge::CIRCLE:
    case hsol_edge::ARC: {
      double a0 = e.kind == hsol_edge::CIRCLE ? 0 : e.a0, a1 = e.kind == hsol_edge::CIRCLE ? 2 * M_PI : e.a1;
      if (a1 <= a0) a1 += 2 * M_PI;
      for (int i = 0; i <= steps; i++) {
        double a = a0 + (a1 - a0) * i / steps;
        for (int k = 0; k < 3; k++) out.push_back(e.c[k] + e.r * (std::cos(a) * ax[k] + std::sin(a) * ay[k]));
      }
      return;
    }
    case hsol_edge::ELLIPSE: {
      double mn[3];
      hdb_cross(nn, e.major, mn);
      double a0 = e.a0, a1 = e.a1;
      if (a1 <= a0) a1 += 2 * M_PI;
      for (int i = 0; i <= steps; i++) {
        double a = a0 + (a1 - a0) * i / steps;
        for (int k = 0; k < 3; k++) out.push_back(e.c[k] + e.major[k] * std::cos(a) + e.ratio * mn[k] * std::sin(a));
      }
      return;
    }
    case hsol_edge::POLYLINE:
      out = e.pts;
      return;
  }
}

namespace {
void along(const hsol_edge& e, const double n[3], int steps, std::vector<double>& out) {
  hsol_edge_points(e, n, steps, out);
}

// Distance of p from an edge, its curves taken as fine polylines.
double dist_edge(const double p[3], const hsol_edge& e, const double n[3]) {
  if (e.kind == hsol_edge::LINE) return dist_seg(p, e.p, e.q);
  double ax[3], ay[3], nn[3] = {n[0], n[1], n[2]};
  hdb_arb_axis(nn, ax, ay);
  if (e.kind == hsol_edge::CIRCLE || e.kind == hsol_edge::ARC) {
    double v[3] = {p[0] - e.c[0], p[1] - e.c[1], p[2] - e.c[2]};
    double x = v[0] * ax[0] + v[1] * ax[1] + v[2] * ax[2], y = v[0] * ay[0] + v[1] * ay[1] + v[2] * ay[2];
    double z = v[0] * nn[0] + v[1] * nn[1] + v[2] * nn[2];
    bool inside = true;
    if (e.kind == hsol_edge::ARC) {
      double a = std::atan2(y, x);
      if (a < 0) a += 2 * M_PI;
      double a0 = e.a0, a1 = e.a1;
      if (a1 <= a0) a1 += 2 * M_PI;
      if (a < a0) a += 2 * M_PI;
      inside = a <= a1 + 1e-12;
    }
    if (inside) return std::hypot(std::hypot(x, y) - e.r, z);
  }
  std::vector<double> pts;
  along(e, n, 256, pts);
  double best = 1e300;
  for (size_t i = 0; i + 5 < pts.size(); i += 3) best = std::min(best, dist_seg(p, &pts[i], &pts[i + 3]));
  return best;
}

bool covered(const hsol_edge& e, const std::vector<hsol_edge>& by, const double n[3], double tol) {
  std::vector<double> pts;
  along(e, n, 8, pts);
  for (size_t i = 0; i + 2 < pts.size(); i += 3) {
    bool on = false;
    for (const hsol_edge& b : by)
      if (dist_edge(&pts[i], b, n) <= tol) {
        on = true;
        break;
      }
    if (!on) return false;
  }
  return true;
}

// Joins straight pieces on one line that touch or overlap.
void join_lines(std::vector<hsol_edge>& v, double tol) {
  bool changed = true;
  while (changed) {
    changed = false;
    for (size_t i = 0; i < v.size() && !changed; i++) {
      if (v[i].kind != hsol_edge::LINE) continue;
      for (size_t j = i + 1; j < v.size() && !changed; j++) {
        if (v[j].kind != hsol_edge::LINE) continue;
        hsol_edge& a = v[i];
        const hsol_edge& b = v[j];
        double d[3] = {a.q[0] - a.p[0], a.q[1] - a.p[1], a.q[2] - a.p[2]};
        double len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        if (len < tol) continue;
        for (double& x : d) x /= len;
        // Both ends of b on a's line.
        auto off_line = [&](const double p[3]) {
          double w[3] = {p[0] - a.p[0], p[1] - a.p[1], p[2] - a.p[2]};
          double t = w[0] * d[0] + w[1] * d[1] + w[2] * d[2];
          double r2 = 0;
          for (int k = 0; k < 3; k++) r2 += (w[k] - t * d[k]) * (w[k] - t * d[k]);
          return std::sqrt(r2) > tol;
        };
        if (off_line(b.p) || off_line(b.q)) continue;
        auto param = [&](const double p[3]) {
          return (p[0] - a.p[0]) * d[0] + (p[1] - a.p[1]) * d[1] + (p[2] - a.p[2]) * d[2];
        };
        double t0 = 0, t1 = len, s0 = std::min(param(b.p), param(b.q)), s1 = std::max(param(b.p), param(b.q));
        if (s0 > t1 + tol || s1 < t0 - tol) continue;
        double lo = std::min(t0, s0), hi = std::max(t1, s1);
        double p0[3] = {a.p[0], a.p[1], a.p[2]};
        for (int k = 0; k < 3; k++) {
          a.p[k] = p0[k] + lo * d[k];
          a.q[k] = p0[k] + hi * d[k];
        }
        v.erase(v.begin() + (long)j);
        changed = true;
      }
    }
  }
}
}  // namespace

void hsol_clean_profile(std::vector<hsol_edge>& visible, std::vector<hsol_edge>& hidden, const double n[3],
                        double tol) {
  join_lines(visible, tol);
  join_lines(hidden, tol);
  std::vector<hsol_edge> kept;
  for (const hsol_edge& h : hidden) {
    if (covered(h, visible, n, tol) || covered(h, kept, n, tol)) continue;
    kept.push_back(h);
  }
  hidden.swap(kept);
}
