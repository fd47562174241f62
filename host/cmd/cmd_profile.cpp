// The construction record of the profile a solid or surface is made from,
// so that a revolution keeps its profile exactly: each curve in a frame of
// its own (its centre and plane; the world for lines and outlines), that
// frame placed in the frame of the record that holds it.
#include <cmath>
#include <cstring>

#include "host/cmd/cmd_internal.h"

namespace {
void frame_of(const double x[3], const double y[3], const double z[3], const double o[3], double m[12]) {
  for (int i = 0; i < 3; i++) {
    m[i * 4 + 0] = x[i];
    m[i * 4 + 1] = y[i];
    m[i * 4 + 2] = z[i];
    m[i * 4 + 3] = o[i];
  }
}

// The placement k (local to world) seen from the rigid placement p: the
// inverse of p applied to k.
void placement_in(const double p[12], const double k[12], double out[12]) {
  for (int i = 0; i < 3; i++)
    for (int j = 0; j < 4; j++) {
      double v = 0;
      for (int r = 0; r < 3; r++) v += p[r * 4 + i] * (k[r * 4 + j] - (j == 3 ? p[r * 4 + 3] : 0));
      out[i * 4 + j] = v;
    }
}

// Extents of world points in the frame of the placement k (orthonormal).
void local_extents(const std::vector<double>& pts, const double k[12], double lo[3], double hi[3]) {
  for (int a = 0; a < 3; a++) {
    lo[a] = pts.empty() ? 0 : 1e300;
    hi[a] = pts.empty() ? 0 : -1e300;
  }
  for (size_t i = 0; i + 2 < pts.size(); i += 3)
    for (int a = 0; a < 3; a++) {
      double v = 0;
      for (int r = 0; r < 3; r++) v += k[r * 4 + a] * (pts[i + r] - k[r * 4 + 3]);
      lo[a] = std::min(lo[a], v);
      hi[a] = std::max(hi[a], v);
    }
}
}  // namespace

bool hcmd_profile_record(database* d, int idx, const double parent[12], solid_rec* out) {
  const entity& e = d->ents[idx];
  const zstr& ty = e.type;
  double world[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0}, k[12];
  std::memcpy(k, world, sizeof k);
  double n[3] = {0, 0, 1};
  hdb_get_pt(e, 210, n);
  hdb_norm(n);
  double ax[3], ay[3];
  hdb_arb_axis(n, ax, ay);
  solid_rec r;
  r.kind = ty;
  if (ty == ZT_T("3DSOLID") || ty == ZT_T("REGION") || ty == ZT_T("SURFACE")) {
    if (!hdb_solid_read(e, &r)) return false;
    std::memcpy(k, r.m, sizeof k);
    placement_in(parent, k, r.m);
    *out = r;
    return true;
  }
  if (ty == ZT_T("LINE")) {
    double p[3] = {0, 0, 0}, q[3] = {0, 0, 0};
    hdb_get_pt(e, 10, p);
    hdb_get_pt(e, 11, q);
    r.par = {p[0], p[1], p[2], q[0], q[1], q[2]};
  } else if (ty == ZT_T("CIRCLE") || ty == ZT_T("ARC")) {
    double c[3] = {0, 0, 0}, cw[3];
    hdb_get_pt(e, 10, c);
    hdb_ecs_to_wcs(n, c, cw);
    frame_of(ax, ay, n, cw, k);
    r.par = {hdb_get_real(e, 40, 0)};
    if (ty == ZT_T("ARC")) {
      r.par.push_back(hdb_get_real(e, 50, 0));
      r.par.push_back(hdb_get_real(e, 51, 0));
    }
  } else if (ty == ZT_T("ELLIPSE")) {
    double c[3] = {0, 0, 0}, mj[3] = {1, 0, 0}, x[3], y[3];
    hdb_get_pt(e, 10, c);
    hdb_get_pt(e, 11, mj);
    std::memcpy(x, mj, sizeof x);
    double a = hdb_norm(x);
    hdb_cross(n, x, y);
    frame_of(x, y, n, c, k);
    r.par = {a, hdb_get_real(e, 40, 1), hdb_get_real(e, 41, 0), hdb_get_real(e, 42, 2 * M_PI)};
  } else if (ty == ZT_T("LWPOLYLINE")) {
    // Flags, then x, y and bulge of each vertex in the polyline's plane.
    double o[3] = {0, 0, hdb_get_real(e, 38, 0)}, ow[3];
    hdb_ecs_to_wcs(n, o, ow);
    frame_of(ax, ay, n, ow, k);
    r.par = {(double)hdb_get_int(e, 70, 0)};
    for (const gval& g : e.g) {
      if (g.code == 10) r.par.insert(r.par.end(), {g.p[0], g.p[1], 0});
      if (g.code == 42 && r.par.size() > 1) r.par.back() = g.p[0];
    }
  } else {
    // Any other curve: its outline in the world.
    r.kind = ZT_T("OUTLINE");
    hdb_outline(d, idx, r.par);
  }
  std::vector<double> pts;
  hdb_outline(d, idx, pts);
  local_extents(pts, k, r.lo, r.hi);
  placement_in(parent, k, r.m);
  *out = r;
  return true;
}

bool hcmd_loop_record(const std::vector<double>& pts, const double parent[12], solid_rec* out) {
  if (pts.size() < 9) return false;
  solid_rec r;
  r.kind = ZT_T("OUTLINE");
  size_t n = pts.size() / 3;
  for (size_t i = 0; i < n; i++) {
    const double* a = &pts[3 * i];
    const double* b = &pts[3 * ((i + 1) % n)];
    r.par.insert(r.par.end(), {a[0], a[1], a[2], b[0], b[1], b[2]});
  }
  double world[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
  local_extents(pts, world, r.lo, r.hi);
  placement_in(parent, world, r.m);
  *out = r;
  return true;
}
