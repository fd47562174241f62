// A circle extruded along a polyline path ("_EXTRUDE" ... "_PATH"): an
// LWPOLYLINE or 2D POLYLINE with arcs, or a 3D POLYLINE. The record keeps
// the section (radius, centre, normal) and every segment of the path in
// world coordinates, so that nothing the command was given is lost; its
// extents are those of the tube, computed exactly: a straight piece along
// unit direction t reaches r sqrt(1 - t_k^2) beyond its ends on axis k, and
// an arc piece (radius R, plane normal n) reaches R u + r sqrt(u^2 + n_k^2)
// at the extreme values u of its radial direction on that axis.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "host/cmd/cmd_internal.h"

namespace {
struct world_seg {
  bool arc = false;
  double a[3], b[3];                  // ends
  double c[3], n[3], x[3], y[3];      // arc: centre, normal, axes of its plane
  double r = 0, a0 = 0, sweep = 0;    // arc: radius, start angle, counter-clockwise sweep
};

void grow(double lo[3], double hi[3], int k, double v0, double v1) {
  lo[k] = std::min(lo[k], v0);
  hi[k] = std::max(hi[k], v1);
}
}  // namespace

bool hcmd_circle_section(database* d, int prof, double* r, double c[3], double n[3]) {
  const entity& pe = d->ents[prof];
  n[0] = n[1] = 0;
  n[2] = 1;
  hdb_get_pt(pe, 210, n);
  hdb_norm(n);
  double pc[3] = {0, 0, 0};
  hdb_get_pt(pe, 10, pc);
  if (pe.type == ZT_T("CIRCLE")) {
    *r = hdb_get_real(pe, 40, 0);
    hdb_ecs_to_wcs(n, pc, c);
    return *r > 0;
  }
  if (pe.type != ZT_T("ELLIPSE")) return false;
  double mj[3] = {1, 0, 0};
  hdb_get_pt(pe, 11, mj);
  double a0 = hdb_get_real(pe, 41, 0), a1 = hdb_get_real(pe, 42, 2 * M_PI);
  if (std::fabs(hdb_get_real(pe, 40, 1) - 1) > 1e-9 || std::fabs(std::fabs(a1 - a0) - 2 * M_PI) > 1e-9) return false;
  *r = hdb_norm(mj);
  std::memcpy(c, pc, 3 * sizeof(double));  // an ellipse's centre is in world coordinates
  return *r > 0;
}

bool hcmd_section_at_end(const double c[3], const double start[3], const double end[3]) {
  double ds = 0, de = 0;
  for (int k = 0; k < 3; k++) {
    ds += (c[k] - start[k]) * (c[k] - start[k]);
    de += (c[k] - end[k]) * (c[k] - end[k]);
  }
  return de < ds;
}

bool hcmd_path_sweep(database* d, int prof, int path, solid_rec* s) {
  double r, pcw[3], pn[3];
  if (!hcmd_circle_section(d, prof, &r, pcw, pn)) return false;
  pl_shape sh;
  if (!hdb_pline_shape(d, path, &sh) || sh.segs.empty()) return false;
  std::vector<world_seg> ws;
  double length = 0;
  for (const pl_seg& g : sh.segs) {
    world_seg w;
    hdb_pline_to_wcs(sh, g.a, w.a);
    hdb_pline_to_wcs(sh, g.b, w.b);
    if (g.arc) {
      w.arc = true;
      hdb_pline_to_wcs(sh, g.c, w.c);
      for (int k = 0; k < 3; k++) w.n[k] = sh.n[k];
      hdb_norm(w.n);
      hdb_arb_axis(w.n, w.x, w.y);
      w.r = g.r;
      w.a0 = g.a0;
      w.sweep = std::fabs(g.sweep);
    }
    length += pl_seg_length(g);
    ws.push_back(w);
  }
  // The tube follows the section's centre: the path moved by the distance
  // from the end nearest the section to its centre (none when the section
  // stands at either end).
  const double* from = hcmd_section_at_end(pcw, ws.front().a, ws.back().b) ? ws.back().b : ws.front().a;
  double off[3] = {pcw[0] - from[0], pcw[1] - from[1], pcw[2] - from[2]};
  double lo[3] = {1e300, 1e300, 1e300}, hi[3] = {-1e300, -1e300, -1e300};
  for (const world_seg& w : ws) {
    if (!w.arc) {
      double t[3] = {w.b[0] - w.a[0], w.b[1] - w.a[1], w.b[2] - w.a[2]};
      double l = hdb_norm(t);
      for (int k = 0; k < 3; k++) {
        double reach = l > 0 ? r * std::sqrt(std::max(0.0, 1 - t[k] * t[k])) : r;
        grow(lo, hi, k, std::min(w.a[k], w.b[k]) + off[k] - reach, std::max(w.a[k], w.b[k]) + off[k] + reach);
      }
      continue;
    }
    for (int k = 0; k < 3; k++) {
      // u(th) = cos th x_k + sin th y_k over the arc: its ends and its turns.
      double umin = 1e300, umax = -1e300;
      auto at = [&](double th) {
        double u = std::cos(th) * w.x[k] + std::sin(th) * w.y[k];
        umin = std::min(umin, u);
        umax = std::max(umax, u);
      };
      at(w.a0);
      at(w.a0 + w.sweep);
      double al = std::atan2(w.y[k], w.x[k]);
      for (int m = -4; m <= 4; m++) {
        double th = al + m * M_PI;
        if (th > w.a0 && th < w.a0 + w.sweep) at(th);
      }
      double nk = w.n[k];
      double c = w.c[k] + off[k];
      grow(lo, hi, k, c + w.r * umin - r * std::sqrt(umin * umin + nk * nk),
           c + w.r * umax + r * std::sqrt(umax * umax + nk * nk));
    }
  }
  s->kind = ZT_T("PATHSWEEP");
  std::memset(s->m, 0, sizeof s->m);
  s->m[0] = s->m[5] = s->m[10] = 1;
  s->par = {r, length, pcw[0], pcw[1], pcw[2], pn[0], pn[1], pn[2], (double)ws.size()};
  for (const world_seg& w : ws) {
    s->par.insert(s->par.end(), {w.arc ? 1.0 : 0.0, w.a[0], w.a[1], w.a[2], w.b[0], w.b[1], w.b[2]});
    if (w.arc) s->par.insert(s->par.end(), {w.c[0], w.c[1], w.c[2], w.n[0], w.n[1], w.n[2], w.r, w.a0, w.sweep});
  }
  for (int k = 0; k < 3; k++) {
    s->lo[k] = lo[k];
    s->hi[k] = hi[k];
  }
  return true;
}
