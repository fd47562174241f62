// The segments of a polyline as exact lines and arcs: an LWPOLYLINE or a 2D
// POLYLINE in its object coordinates (vertices at its elevation, bulges as
// arcs), a 3D POLYLINE in world coordinates. Explode, the area and the
// object snaps read polylines through here.
#include <array>
#include <cmath>

#include "host/db/db_internal.h"

namespace {
double norm_angle(double a) {
  a = std::fmod(a, 2 * M_PI);
  if (a < 0) a += 2 * M_PI;
  return a;
}

void add_seg(pl_shape* s, const double a[3], const double b[3], double bulge) {
  pl_seg g;
  for (int k = 0; k < 3; k++) {
    g.a[k] = a[k];
    g.b[k] = b[k];
  }
  g.bulge = bulge;
  double dx = b[0] - a[0], dy = b[1] - a[1], chord = std::sqrt(dx * dx + dy * dy);
  if (std::fabs(bulge) < 1e-12 || chord < 1e-12) {
    g.arc = false;
    s->segs.push_back(g);
    return;
  }
  g.arc = true;
  double th = 4 * std::atan(bulge), r = chord / (2 * std::sin(th / 2));
  double mx = (a[0] + b[0]) / 2, my = (a[1] + b[1]) / 2, h = r * std::cos(th / 2);
  g.c[0] = mx - h * dy / chord;
  g.c[1] = my + h * dx / chord;
  g.c[2] = a[2];
  g.r = std::fabs(r);
  g.sweep = th;
  double start = std::atan2(a[1] - g.c[1], a[0] - g.c[0]);
  // As an ARC (counter-clockwise): from the start for a positive bulge,
  // from the end for a negative one.
  g.a0 = norm_angle(th > 0 ? start : start + th);
  g.a1 = norm_angle(th > 0 ? start + th : start);
  s->segs.push_back(g);
}
}  // namespace

double pl_seg_length(const pl_seg& g) {
  if (g.arc) return g.r * std::fabs(g.sweep);
  double d[3] = {g.b[0] - g.a[0], g.b[1] - g.a[1], g.b[2] - g.a[2]};
  return std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
}

bool hdb_pline_shape(database* d, int idx, pl_shape* out) {
  const entity& e = d->ents[idx];
  *out = pl_shape();
  hdb_get_pt(e, 210, out->n);
  int flags = (int)hdb_get_int(e, 70, 0);
  out->closed = flags & 1;
  std::vector<std::array<double, 4>> v;  // x, y, z, bulge
  if (e.type == ZT_T("LWPOLYLINE")) {
    out->elev = hdb_get_real(e, 38, 0);
    for (const gval& g : e.g) {
      if (g.code == 10) v.push_back({g.p[0], g.p[1], out->elev, 0});
      if (g.code == 42 && !v.empty()) v.back()[3] = g.p[0];
    }
  } else if (e.type == ZT_T("POLYLINE") && !(flags & (16 | 64))) {
    out->world = (flags & 8) != 0;
    double el[3] = {0, 0, 0};
    hdb_get_pt(e, 10, el);
    out->elev = el[2];
    for (int s : hdb_subs(d, idx)) {
      const entity& ve = d->ents[s];
      // Spline frame points are not on the curve.
      if (ve.type != ZT_T("VERTEX") || (hdb_get_int(ve, 70, 0) & 16)) continue;
      double p[3] = {0, 0, 0};
      hdb_get_pt(ve, 10, p);
      if (!out->world) p[2] = out->elev;
      v.push_back({p[0], p[1], p[2], out->world ? 0.0 : hdb_get_real(ve, 42, 0)});
    }
    if (out->world) out->n[0] = 0, out->n[1] = 0, out->n[2] = 1;
  } else {
    return false;
  }
  if (v.empty()) return false;
  size_t nseg = v.size() < 2 ? 0 : out->closed ? v.size() : v.size() - 1;
  for (size_t i = 0; i < nseg; i++) add_seg(out, v[i].data(), v[(i + 1) % v.size()].data(), v[i][3]);
  return true;
}

void hdb_pline_to_wcs(const pl_shape& s, const double p[3], double w[3]) {
  if (s.world) {
    for (int k = 0; k < 3; k++) w[k] = p[k];
    return;
  }
  hdb_ecs_to_wcs(s.n, p, w);
}
