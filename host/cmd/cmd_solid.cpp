// Solids and regions: "_BOX", "_CONE", "_CYLINDER", "_EXTRUDE", "_REVOLVE",
// "_LOFT", "_SUBTRACT", "_UNION",
// "_INTERSECT", "_REGION". Each made solid is a 3DSOLID (a REGION) that
// keeps what it was made from, its placement and its extents in the
// substitute's own encoding; the exact solid evaluator (host/solid) makes
// exact shapes from those records when they are needed.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "host/cmd/cmd_internal.h"
#include "host/control.h"

namespace {
void ucs_placement(database* d, const double org[3], double m[12]) {
  double z[3];
  hdb_cross(d->ucs.x, d->ucs.y, z);
  hdb_norm(z);
  for (int i = 0; i < 3; i++) {
    m[i * 4 + 0] = d->ucs.x[i];
    m[i * 4 + 1] = d->ucs.y[i];
    m[i * 4 + 2] = z[i];
    m[i * 4 + 3] = org[i];
  }
}

void axis_placement(const double org[3], const double zdir[3], double m[12]) {
  double z[3] = {zdir[0], zdir[1], zdir[2]}, x[3], y[3];
  hdb_norm(z);
  hdb_arb_axis(z, x, y);
  for (int i = 0; i < 3; i++) {
    m[i * 4 + 0] = x[i];
    m[i * 4 + 1] = y[i];
    m[i * 4 + 2] = z[i];
    m[i * 4 + 3] = org[i];
  }
}

void identity_placement(double m[12]) {
  std::memset(m, 0, 12 * sizeof(double));
  m[0] = m[5] = m[10] = 1;
}

int make_solid(database* d, const solid_rec& s, const zt_char* type = ZT_T("3DSOLID")) {
  entity tmp;
  tmp.g.push_back(hdb_gstr(d, 8, d->clayer));
  hdb_solid_write(d, tmp, s);
  return hcmd_make(d, tmp.g, type);
}

// Extents of world points in a frame given by a placement.
void frame_extents(const std::vector<double>& pts, const double m[12], double lo[3], double hi[3]) {
  for (int k = 0; k < 3; k++) {
    lo[k] = 1e300;
    hi[k] = -1e300;
  }
  for (size_t i = 0; i + 2 < pts.size(); i += 3) {
    double q[3] = {pts[i] - m[3], pts[i + 1] - m[7], pts[i + 2] - m[11]};
    for (int k = 0; k < 3; k++) {
      double v = q[0] * m[0 + k] + q[1] * m[4 + k] + q[2] * m[8 + k];
      lo[k] = std::min(lo[k], v);
      hi[k] = std::max(hi[k], v);
    }
  }
}

bool closed_profile(database* d, int idx) {
  const entity& e = d->ents[idx];
  if (e.type == ZT_T("CIRCLE") || e.type == ZT_T("REGION")) return true;
  if (e.type == ZT_T("ELLIPSE")) {
    double a = hdb_get_real(e, 41, 0), b = hdb_get_real(e, 42, 2 * M_PI);
    return std::fabs(std::fabs(b - a) - 2 * M_PI) < 1e-9;
  }
  if (e.type == ZT_T("LWPOLYLINE") || e.type == ZT_T("POLYLINE")) return (hdb_get_int(e, 70, 0) & 1) != 0;
  return false;
}

void profile_normal(database* d, int idx, double n[3]) {
  const entity& e = d->ents[idx];
  n[0] = n[1] = 0;
  n[2] = 1;
  if (e.type == ZT_T("REGION")) {
    solid_rec s;
    if (hdb_solid_read(e, &s)) {
      n[0] = s.m[2];
      n[1] = s.m[6];
      n[2] = s.m[10];
    }
    return;
  }
  hdb_get_pt(e, 210, n);
}

std::vector<int> profiles(cmd_ctx& c, std::vector<int> objs) {
  std::vector<int> out;
  for (int i : objs)
    if (closed_profile(c.d, i)) out.push_back(i);
    else acutPrintf(ZT_T("\nUnable to use the selected object as a profile."));
  return out;
}

// DELOBJ: 0 keeps what a solid was made from, 1 deletes the profiles, 2 and
// 3 (and the asking forms -1 .. -3, taken without the question) also the
// paths and axes.
void delete_sources(database* d, const std::vector<int>& profs, const std::vector<int>& paths = {}) {
  int mode = std::abs(hcmd_sysvar_int("DELOBJ", 3));
  if (mode == 0) return;
  for (int i : profs) hdb_erase(d, i, true);
  if (mode >= 2)
    for (int i : paths) hdb_erase(d, i, true);
}

void cmd_box(cmd_ctx& c) {
  database* d = c.d;
  // The centre form ("_CE" centre), or a first corner from which the box
  // extends along the UCS axes by the lengths given.
  bool centred = c.kw("CENTER", "CE");
  if (!centred && !c.is_point(c.peek())) c.fail("unknown option " + c.what(c.peek()));
  double ctr[3], corner_u[3];
  if (centred) c.point(ctr);
  else c.point_ucs(corner_u);
  double l, w, h;
  if (c.kw("CUBE", "C")) {
    l = w = h = c.real();
  } else if (c.kw("LENGTH", "L")) {
    l = c.real();
    w = c.real();
    h = c.real();
  } else {
    c.fail("unknown option " + hdb_utf8(c.peek().s));
  }
  if (l == 0 || w == 0 || h == 0) c.fail("a box side of 0");
  if (!centred) {
    double cu[3] = {corner_u[0] + l / 2, corner_u[1] + w / 2, corner_u[2] + h / 2};
    hdb_ucs_to_wcs(d, cu, ctr, false);
  }
  solid_rec s;
  s.kind = ZT_T("BOX");
  s.par = {l, w, h};
  ucs_placement(d, ctr, s.m);
  double hl[3] = {std::fabs(l) / 2, std::fabs(w) / 2, std::fabs(h) / 2};
  for (int k = 0; k < 3; k++) {
    s.lo[k] = -hl[k];
    s.hi[k] = hl[k];
  }
  make_solid(d, s);
}
HCMD_REGISTER("_BOX", cmd_box);

void round_solid(cmd_ctx& c, const zt_char* kind) {
  database* d = c.d;
  double ctr[3];
  c.point(ctr);
  double r = c.kw("DIAMETER", "D") ? c.real() / 2 : c.real();
  if (!(r > 0)) c.fail("the radius must be above 0");
  solid_rec s;
  s.kind = kind;
  double h;
  if (c.kw("AXIS", "A")) {
    double end[3];
    c.point(end);
    double dir[3] = {end[0] - ctr[0], end[1] - ctr[1], end[2] - ctr[2]};
    h = hdb_norm(dir);
    if (h < 1e-12) c.fail("the axis end point is the centre");
    axis_placement(ctr, dir, s.m);
  } else {
    h = c.real();
    if (h == 0) c.fail("a height of 0");
    ucs_placement(d, ctr, s.m);
  }
  s.par = {r, h};
  s.lo[0] = s.lo[1] = -r;
  s.hi[0] = s.hi[1] = r;
  s.lo[2] = std::min(0.0, h);
  s.hi[2] = std::max(0.0, h);
  make_solid(d, s);
}
// "_CONE" "_E": by "_C" centre and the end of one axis, or by the two ends
// of one axis; then the other radius (a number or a point) and the height.
void elliptic_cone(cmd_ctx& c) {
  database* d = c.d;
  double cu[3], au[3];
  if (c.kw("CENTER", "C")) {
    c.point_ucs(cu);
    c.point_ucs(au);
  } else {
    double e1[3], e2[3];
    c.point_ucs(e1);
    c.point_ucs(e2);
    for (int k = 0; k < 3; k++) {
      cu[k] = (e1[k] + e2[k]) / 2;
      au[k] = e2[k];
    }
  }
  double ax[2] = {au[0] - cu[0], au[1] - cu[1]};
  double a = std::hypot(ax[0], ax[1]);
  if (a < 1e-12) c.fail("the axis end point is the centre");
  double b = c.length_from(cu);
  if (!(b > 0)) c.fail("the other radius must be above 0");
  double h = c.real();
  if (h == 0) c.fail("a height of 0");
  double ctr[3];
  hdb_ucs_to_wcs(d, cu, ctr, false);
  solid_rec s;
  s.kind = ZT_T("ECONE");
  s.par = {a, b, h};
  // The local X axis along the first axis, Z along the UCS Z.
  double xu[3] = {ax[0] / a, ax[1] / a, 0}, yu[3] = {-ax[1] / a, ax[0] / a, 0}, x[3], y[3], z[3];
  hdb_ucs_to_wcs(d, xu, x, true);
  hdb_ucs_to_wcs(d, yu, y, true);
  hdb_cross(x, y, z);
  for (int i = 0; i < 3; i++) {
    s.m[i * 4 + 0] = x[i];
    s.m[i * 4 + 1] = y[i];
    s.m[i * 4 + 2] = z[i];
    s.m[i * 4 + 3] = ctr[i];
  }
  s.lo[0] = -a;
  s.hi[0] = a;
  s.lo[1] = -b;
  s.hi[1] = b;
  s.lo[2] = std::min(0.0, h);
  s.hi[2] = std::max(0.0, h);
  make_solid(d, s);
}

void cmd_cone(cmd_ctx& c) {
  if (c.kw("ELLIPTICAL", "E")) return elliptic_cone(c);
  round_solid(c, ZT_T("CONE"));
}
void cmd_cylinder(cmd_ctx& c) { round_solid(c, ZT_T("CYLINDER")); }
HCMD_REGISTER("_CONE", cmd_cone);
HCMD_REGISTER("_CYLINDER", cmd_cylinder);

void extrude_along(database* d, const std::vector<int>& profs, double h, double taper, int path) {
  for (int p : profs) {
    std::vector<double> pts;
    hdb_outline(d, p, pts);
    double n[3], org[3] = {0, 0, 0};
    profile_normal(d, p, n);
    solid_rec s;
    s.kind = ZT_T("EXTRUSION");
    double pr = 0, sc[3], sn[3];
    if (!hcmd_circle_section(d, p, &pr, sc, sn)) pr = 0;
    if (path >= 0 && pr > 0 && d->ents[path].type == ZT_T("ARC")) {
      // A circle swept along an arc: the section turns with the arc, a part
      // of a torus. Its frame: origin at the arc's centre, X towards the arc's
      // start, Z along the arc's normal.
      const entity& ae = d->ents[path];
      double an[3] = {0, 0, 1}, ac[3] = {0, 0, 0}, cw[3], ax[3], ay[3];
      hdb_get_pt(ae, 210, an);
      hdb_get_pt(ae, 10, ac);
      hdb_ecs_to_wcs(an, ac, cw);
      double R = hdb_get_real(ae, 40, 0), a0 = hdb_get_real(ae, 50, 0), a1 = hdb_get_real(ae, 51, 0);
      if (a1 <= a0) a1 += 2 * M_PI;
      double th = a1 - a0;
      hdb_arb_axis(an, ax, ay);
      double x[3], y[3], z[3] = {an[0], an[1], an[2]};
      hdb_norm(z);
      for (int k = 0; k < 3; k++) {
        x[k] = std::cos(a0) * ax[k] + std::sin(a0) * ay[k];
        y[k] = -std::sin(a0) * ax[k] + std::cos(a0) * ay[k];
      }
      for (int k = 0; k < 3; k++) {
        s.m[k * 4 + 0] = x[k];
        s.m[k * 4 + 1] = y[k];
        s.m[k * 4 + 2] = z[k];
        s.m[k * 4 + 3] = cw[k];
      }
      s.kind = ZT_T("SWEEP");
      s.par = {pr, R, th};
      // The arc's own extents (its ends and the axis crossings within it),
      // widened by the section's radius.
      double lo[2] = {std::min(1.0, std::cos(th)), std::min(0.0, std::sin(th))};
      double hi[2] = {1.0, std::max(0.0, std::sin(th))};
      for (int q = 1; q <= 3; q++)
        if (q * M_PI / 2 < th) {
          double cx = std::cos(q * M_PI / 2), cy = std::sin(q * M_PI / 2);
          lo[0] = std::min(lo[0], cx);
          lo[1] = std::min(lo[1], cy);
          hi[0] = std::max(hi[0], cx);
          hi[1] = std::max(hi[1], cy);
        }
      for (int k = 0; k < 2; k++) {
        s.lo[k] = lo[k] * R - pr;
        s.hi[k] = hi[k] * R + pr;
      }
      s.lo[2] = -pr;
      s.hi[2] = pr;
    } else if (path >= 0 && pr > 0 && hcmd_path_sweep(d, p, path, &s)) {
      // A circle along a polyline: the tube's record and exact extents.
    } else if (path >= 0) {
      std::vector<double> ps;
      hdb_outline(d, path, ps);
      identity_placement(s.m);
      std::vector<double> all = pts;
      if (ps.size() >= 6) {
        // The section moves with the path from the end nearest it.
        double c[3] = {0, 0, 0};
        for (size_t k = 0; k + 2 < pts.size(); k += 3)
          for (int j = 0; j < 3; j++) c[j] += pts[k + j] / (double)(pts.size() / 3);
        const double* o = hcmd_section_at_end(c, &ps[0], &ps[ps.size() - 3]) ? &ps[ps.size() - 3] : &ps[0];
        double sx = o[0], sy = o[1], sz = o[2];
        for (size_t i = 0; i + 2 < ps.size(); i += 3)
          for (size_t k = 0; k + 2 < pts.size(); k += 3)
            all.insert(all.end(), {pts[k] + ps[i] - sx, pts[k + 1] + ps[i + 1] - sy, pts[k + 2] + ps[i + 2] - sz});
      }
      frame_extents(all, s.m, s.lo, s.hi);
      s.par = {0, 0, 1};
    } else {
      axis_placement(org, n, s.m);
      frame_extents(pts, s.m, s.lo, s.hi);
      s.lo[2] = s.lo[2] + std::min(0.0, h);
      s.hi[2] = s.hi[2] + std::max(0.0, h);
      // A negative taper widens the far end by |h| tan(taper); a positive one
      // narrows it inside the profile's extents.
      double grow = std::max(0.0, -std::fabs(h) * std::tan(taper * M_PI / 180.0));
      for (int k = 0; k < 2; k++) {
        s.lo[k] -= grow;
        s.hi[k] += grow;
      }
      s.par = {h, taper, 0, pr};
      if (!(pr > 0)) {
        // Any other profile keeps its outline in the solid's frame (to
        // make the exact shape from) and its area (the volume's closed form).
        solid_rec prof;
        double per = 0, area = 0;
        if (hcmd_profile_record(d, p, s.m, &prof)) s.kids.push_back(prof);
        if (d->ents[p].type == ZT_T("REGION")) {
          solid_rec rg;
          if (hdb_solid_read(d->ents[p], &rg) && rg.par.size() >= 2) area = rg.par[1];
        } else if (!hcmd_area_of(d, p, &per, &area)) {
          area = 0;
        }
        if (area > 0) s.par.push_back(std::fabs(area));
      }
    }
    make_solid(d, s);
  }
  std::vector<int> paths;
  if (path >= 0) paths.push_back(path);
  delete_sources(d, profs, paths);
}

void cmd_extrude(cmd_ctx& c) {
  std::vector<int> profs = profiles(c, c.objects());
  if (profs.empty()) return;
#if HCMD_OLD
  if (c.kw("PATH", "P")) {
    int path = c.entity();
    return extrude_along(c.d, profs, 0, 0, path);
  }
  double h = c.real();
  double taper = c.enter() ? 0 : c.real();
#else
  double taper = 0, h;
  if (c.kw("PATH", "P")) {
    int path = c.entity();
    return extrude_along(c.d, profs, 0, 0, path);
  }
  if (c.kw("TAPER", "T")) taper = c.real();
  h = c.real();
#endif
  if (h == 0) c.fail("a height of 0");
  if (std::fabs(taper) >= 90) c.fail("a taper angle of 90 degrees or more");
  for (int p : profs) {
    const entity& pe = c.d->ents[p];
    // Only a circle's tapered extrusion (a frustum) is kept exactly.
    if (taper != 0 && pe.type != ZT_T("CIRCLE"))
      c.fail("a taper other than 0 is not supported for a " + hdb_utf8(pe.type));
    if (pe.type == ZT_T("CIRCLE") &&
        hdb_get_real(pe, 40, 0) - std::fabs(h) * std::tan(taper * M_PI / 180.0) <= 0)
      c.fail("the taper closes the profile before the height");
  }
  extrude_along(c.d, profs, h, taper, -1);
}
HCMD_REGISTER("_EXTRUDE", cmd_extrude);

// A curve that is no closed profile but that the host revolves into a
// surface: lines, arcs, elliptical arcs and open polylines (not meshes).
bool open_curve(database* d, int idx) {
  const entity& e = d->ents[idx];
  const zstr& t = e.type;
  if (t == ZT_T("LINE") || t == ZT_T("ARC") || t == ZT_T("ELLIPSE") || t == ZT_T("LWPOLYLINE")) return true;
  return t == ZT_T("POLYLINE") && !(hdb_get_int(e, 70, 0) & (16 | 64));
}

// "_REVOLVE": a closed profile gives a solid; an open curve a surface where
// the host has them (the older hosts refuse it as a profile). Each record
// keeps its profile as its child, so the revolution stays exact.
void cmd_revolve(cmd_ctx& c) {
  database* d = c.d;
  std::vector<int> profs;
  std::vector<bool> surface;
  for (int i : c.objects()) {
    bool closed = closed_profile(d, i);
    // The older hosts have no surfaces: an open curve is no profile there.
    bool open = !HCMD_OLD && !closed && open_curve(d, i);
    if (!closed && !open) {
      acutPrintf(ZT_T("\nUnable to use the selected object as a profile."));
      continue;
    }
    profs.push_back(i);
    surface.push_back(open);
  }
  if (profs.empty()) return;
  int axis;
  if (c.kw("X", "X")) axis = 0;
  else if (c.kw("Y", "Y")) axis = 1;
  else if (c.kw("Z", "Z")) axis = 2;
  else c.fail("only the X, Y and Z axes are supported, got " + hdb_utf8(c.peek().s));
  double ang = c.enter() ? 360 : c.real();
  std::vector<solid_rec> made;
  for (int p : profs) {
    std::vector<double> pts;
    hdb_outline(d, p, pts);
    solid_rec s;
    s.kind = ZT_T("REVOLUTION");
    s.par = {(double)axis, ang};
    ucs_placement(d, d->ucs.org, s.m);
    double lo[3], hi[3];
    frame_extents(pts, s.m, lo, hi);
    double R = 0;
    for (size_t i = 0; i + 2 < pts.size(); i += 3) {
      double u[3];
      hdb_wcs_to_ucs(d, &pts[i], u, false);
      double a = u[(axis + 1) % 3], b = u[(axis + 2) % 3];
      R = std::max(R, std::sqrt(a * a + b * b));
    }
    for (int k = 0; k < 3; k++) {
      s.lo[k] = k == axis ? lo[k] : -R;
      s.hi[k] = k == axis ? hi[k] : R;
    }
    solid_rec prof;
    if (!hcmd_profile_record(d, p, s.m, &prof)) c.fail("the region " + hdb_hex(d->ents[p].handle) + " cannot be read");
    s.kids.push_back(prof);
    made.push_back(s);
  }
  for (size_t i = 0; i < made.size(); i++) make_solid(d, made[i], surface[i] ? ZT_T("SURFACE") : ZT_T("3DSOLID"));
  delete_sources(d, profs);
}
HCMD_REGISTER("_REVOLVE", cmd_revolve);

#if !HCMD_OLD
void cmd_loft(cmd_ctx& c) {
  database* d = c.d;
  std::vector<int> secs = profiles(c, c.objects());
  std::vector<int> guides;
  if (c.kw("GUIDES", "G")) guides = c.objects();
  else if (!c.enter()) c.fail("unknown option " + hdb_utf8(c.peek().s));
  if (secs.size() < 2) c.fail("at least two cross sections are needed");
  solid_rec s;
  s.kind = ZT_T("LOFT");
  identity_placement(s.m);
  std::vector<double> pts;
  for (int i : secs) hdb_outline(d, i, pts);
  frame_extents(pts, s.m, s.lo, s.hi);
  s.par = {(double)secs.size()};
  // Two circles in parallel planes: the solid is their convex hull, kept as
  // both circles (radii, the distance of the planes, centres, normal), its
  // extents exactly those of the circles.
  const entity& e1 = d->ents[secs[0]];
  const entity& e2 = d->ents[secs[1]];
  if (secs.size() == 2 && guides.empty() && e1.type == ZT_T("CIRCLE") && e2.type == ZT_T("CIRCLE")) {
    double n1[3] = {0, 0, 1}, n2[3] = {0, 0, 1}, c1[3] = {0, 0, 0}, c2[3] = {0, 0, 0}, w1[3], w2[3];
    hdb_get_pt(e1, 210, n1);
    hdb_get_pt(e2, 210, n2);
    hdb_get_pt(e1, 10, c1);
    hdb_get_pt(e2, 10, c2);
    hdb_ecs_to_wcs(n1, c1, w1);
    hdb_ecs_to_wcs(n2, c2, w2);
    hdb_norm(n1);
    hdb_norm(n2);
    double cr[3];
    hdb_cross(n1, n2, cr);
    if (hdb_dot(cr, cr) < 1e-18) {
      double r1 = hdb_get_real(e1, 40, 0), r2 = hdb_get_real(e2, 40, 0);
      double dv[3] = {w2[0] - w1[0], w2[1] - w1[1], w2[2] - w1[2]};
      s.par = {2, r1, r2, std::fabs(hdb_dot(dv, n1)), w1[0], w1[1], w1[2], w2[0], w2[1], w2[2], n1[0], n1[1], n1[2]};
      for (int k = 0; k < 3; k++) {
        double f = std::sqrt(std::max(0.0, 1 - n1[k] * n1[k]));
        s.lo[k] = std::min(w1[k] - r1 * f, w2[k] - r2 * f);
        s.hi[k] = std::max(w1[k] + r1 * f, w2[k] + r2 * f);
      }
    }
  }
  make_solid(d, s);
  delete_sources(d, secs);
}
HCMD_REGISTER("_LOFT", cmd_loft);
#endif

std::vector<int> solids_of(database* d, const std::vector<int>& v) {
  std::vector<int> out;
  for (int i : v)
    if (d->ents[i].type == ZT_T("3DSOLID") || d->ents[i].type == ZT_T("REGION")) out.push_back(i);
  return out;
}

// A solid's record placed in the world (its extents as a world box).
void world_box(const solid_rec& r, double lo[3], double hi[3]) {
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

// The records of the selected solids (all of one kind of entity).
std::vector<solid_rec> records(cmd_ctx& c, const std::vector<int>& v, const zstr& type) {
  std::vector<solid_rec> out;
  for (int i : v) {
    if (c.d->ents[i].type != type) c.fail("solids and regions cannot be combined");
    solid_rec r;
    if (!hdb_solid_read(c.d->ents[i], &r)) c.fail("the solid " + hdb_hex(c.d->ents[i].handle) + " cannot be read");
    out.push_back(r);
  }
  return out;
}

// The boolean of the operands: kept whole as children in the world frame;
// its extents those of the union, or the intersection, of the operands'
// boxes (for a subtraction the base's: what is taken away can only shrink
// it). The first operand's entity becomes the result, the others go.
void boolean_of(cmd_ctx& c, const zt_char* kind, const std::vector<int>& ents, std::vector<solid_rec> kids) {
  database* d = c.d;
  solid_rec s;
  s.kind = kind;
  identity_placement(s.m);
  bool inter = zstr(kind) == ZT_T("INTERSECT"), sub = zstr(kind) == ZT_T("SUBTRACT");
  for (int k = 0; k < 3; k++) {
    s.lo[k] = inter ? -1e300 : 1e300;
    s.hi[k] = inter ? 1e300 : -1e300;
  }
  for (size_t i = 0; i < kids.size(); i++) {
    if (sub && i > 0) break;
    double lo[3], hi[3];
    world_box(kids[i], lo, hi);
    for (int k = 0; k < 3; k++) {
      s.lo[k] = inter ? std::max(s.lo[k], lo[k]) : std::min(s.lo[k], lo[k]);
      s.hi[k] = inter ? std::min(s.hi[k], hi[k]) : std::max(s.hi[k], hi[k]);
    }
  }
  if (inter)
    for (int k = 0; k < 3; k++)
      if (s.lo[k] > s.hi[k]) {
        // The host deletes an empty result with its operands.
        hcmd_print("Null solid created - deleted.");
        for (int i : ents) hdb_erase(d, i, true);
        return;
      }
  s.kids = std::move(kids);
  hdb_solid_write(d, d->ents[ents[0]], s);
  for (size_t k = 1; k < ents.size(); k++) hdb_erase(d, ents[k], true);
}

std::vector<int> unique_solids(database* d, const std::vector<int>& v) {
  std::vector<int> out;
  for (int i : solids_of(d, v))
    if (std::find(out.begin(), out.end(), i) == out.end()) out.push_back(i);
  return out;
}

void cmd_subtract(cmd_ctx& c) {
  database* d = c.d;
  std::vector<int> a = unique_solids(d, c.objects());
  if (a.empty()) return;
  std::vector<int> b0 = unique_solids(d, c.objects()), b;
  for (int i : b0)
    if (std::find(a.begin(), a.end(), i) == a.end()) b.push_back(i);
  zstr type = d->ents[a[0]].type;
  std::vector<solid_rec> ra = records(c, a, type), rb = records(c, b, type);
  if (b.empty()) return;
  // Several solids to subtract from are joined first.
  std::vector<solid_rec> kids;
  if (ra.size() == 1) {
    kids.push_back(ra[0]);
  } else {
    solid_rec u;
    u.kind = ZT_T("UNION");
    identity_placement(u.m);
    for (int k = 0; k < 3; k++) {
      u.lo[k] = 1e300;
      u.hi[k] = -1e300;
    }
    for (const solid_rec& r : ra) {
      double lo[3], hi[3];
      world_box(r, lo, hi);
      for (int k = 0; k < 3; k++) {
        u.lo[k] = std::min(u.lo[k], lo[k]);
        u.hi[k] = std::max(u.hi[k], hi[k]);
      }
    }
    u.kids = ra;
    kids.push_back(u);
  }
  for (const solid_rec& r : rb) kids.push_back(r);
  std::vector<int> ents = a;
  ents.insert(ents.end(), b.begin(), b.end());
  boolean_of(c, ZT_T("SUBTRACT"), ents, kids);
}
HCMD_REGISTER("_SUBTRACT", cmd_subtract);

void union_or_intersect(cmd_ctx& c, const zt_char* kind) {
  database* d = c.d;
  std::vector<int> v = unique_solids(d, c.objects());
  if (v.empty()) return;
  if (v.size() < 2) c.fail("at least two solids or regions are needed");
  std::vector<solid_rec> kids = records(c, v, d->ents[v[0]].type);
  boolean_of(c, kind, v, kids);
}
void cmd_union(cmd_ctx& c) { union_or_intersect(c, ZT_T("UNION")); }
void cmd_intersect(cmd_ctx& c) { union_or_intersect(c, ZT_T("INTERSECT")); }
HCMD_REGISTER("_UNION", cmd_union);
HCMD_REGISTER("_INTERSECT", cmd_intersect);

void cmd_region(cmd_ctx& c) {
  database* d = c.d;
  // Closed profiles each give a region; open curves give the regions of the
  // closed loops they form, or the command is refused.
  std::vector<int> objs = c.objects(), closed, open;
  for (int i : objs) (hcmd_open_curve(d, i) ? open : closed).push_back(i);
  std::vector<int> profs = profiles(c, closed);
  std::vector<hcmd_loop> loops;
  std::string why;
  if (!open.empty() && !hcmd_region_loops(d, open, &loops, &why)) c.fail(why);
  std::vector<int> made_from;
  for (const hcmd_loop& l : loops) {
    solid_rec s;
    s.kind = ZT_T("REGION");
    s.par = {l.per, l.area};
    double org[3] = {0, 0, 0};
    axis_placement(org, l.n, s.m);
    frame_extents(l.pts, s.m, s.lo, s.hi);
    solid_rec prof;
    if (hcmd_loop_record(l.pts, s.m, &prof)) s.kids.push_back(prof);
    make_solid(d, s, ZT_T("REGION"));
  }
  made_from.insert(made_from.end(), open.begin(), open.end());
  for (int p : profs) {
    if (d->ents[p].type == ZT_T("REGION")) continue;
    double per = 0, area = 0, n[3], org[3] = {0, 0, 0};
    hcmd_area_of(d, p, &per, &area);
    profile_normal(d, p, n);
    std::vector<double> pts;
    hdb_outline(d, p, pts);
    solid_rec s;
    s.kind = ZT_T("REGION");
    s.par = {per, area};
    axis_placement(org, n, s.m);
    frame_extents(pts, s.m, s.lo, s.hi);
    solid_rec prof;
    if (hcmd_profile_record(d, p, s.m, &prof)) s.kids.push_back(prof);
    make_solid(d, s, ZT_T("REGION"));
    made_from.push_back(p);
  }
  delete_sources(d, made_from);
}
HCMD_REGISTER("_REGION", cmd_region);

}  // namespace
