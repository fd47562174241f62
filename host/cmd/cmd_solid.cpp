// Solids and regions: "_BOX", "_CONE", "_CYLINDER", "_EXTRUDE", "_REVOLVE",
// "_LOFT", "_SUBTRACT", "_REGION", "_SOLPROF". Each made solid is a 3DSOLID
// (a REGION) that keeps what it was made from, its placement and its
// extents in the substitute's own encoding; exact shapes are not modelled.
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
  if (!c.kw("CENTER", "CE")) c.fail("only the centre form is supported, got " + hdb_utf8(c.peek().s));
  double ctr[3];
  c.point(ctr);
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
void cmd_cone(cmd_ctx& c) { round_solid(c, ZT_T("CONE")); }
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
    if (path >= 0) {
      std::vector<double> ps;
      hdb_outline(d, path, ps);
      identity_placement(s.m);
      std::vector<double> all = pts;
      if (ps.size() >= 6) {
        double sx = ps[0], sy = ps[1], sz = ps[2];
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
      s.par = {h, taper, 0};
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
  extrude_along(c.d, profs, h, taper, -1);
}
HCMD_REGISTER("_EXTRUDE", cmd_extrude);

void cmd_revolve(cmd_ctx& c) {
  database* d = c.d;
  std::vector<int> profs = profiles(c, c.objects());
  if (profs.empty()) return;
  int axis;
  if (c.kw("X", "X")) axis = 0;
  else if (c.kw("Y", "Y")) axis = 1;
  else if (c.kw("Z", "Z")) axis = 2;
  else c.fail("only the X, Y and Z axes are supported, got " + hdb_utf8(c.peek().s));
  double ang = c.enter() ? 360 : c.real();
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
    make_solid(d, s);
  }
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

void cmd_subtract(cmd_ctx& c) {
  database* d = c.d;
  std::vector<int> a = solids_of(d, c.objects());
  if (a.empty()) return;
  std::vector<int> b = solids_of(d, c.objects());
  entity& first = d->ents[a[0]];
  solid_rec s;
  if (!hdb_solid_read(first, &s)) c.fail("the solid cannot be read");
  if (a.size() > 1) {
    std::vector<double> pts;
    for (int i : a) hdb_outline(d, i, pts);
    identity_placement(s.m);
    frame_extents(pts, s.m, s.lo, s.hi);
  }
  s.kind = ZT_T("SUBTRACT");
  hdb_solid_write(d, first, s);
  for (size_t k = 1; k < a.size(); k++) hdb_erase(d, a[k], true);
  for (int i : b)
    if (std::find(a.begin(), a.end(), i) == a.end()) hdb_erase(d, i, true);
}
HCMD_REGISTER("_SUBTRACT", cmd_subtract);

void cmd_region(cmd_ctx& c) {
  database* d = c.d;
  std::vector<int> profs = profiles(c, c.objects());
  std::vector<int> made_from;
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
    make_solid(d, s, ZT_T("REGION"));
    made_from.push_back(p);
  }
  delete_sources(d, made_from);
}
HCMD_REGISTER("_REGION", cmd_region);

void cmd_solprof(cmd_ctx& c) {
  database* d = c.d;
  if (d->tilemode || !d->mspace) c.fail("only allowed in a layout viewport");
  std::vector<int> sol;
  for (int i : c.objects())
    if (d->ents[i].type == ZT_T("3DSOLID")) sol.push_back(i);
  if (sol.empty()) return;
  c.yes_no(true);
  c.yes_no(true);
#if !HCMD_ZW
  c.yes_no(true);
#endif
  int vp = hdb_active_vport(d);
  zstr layer = ZT_T("PV-") + hdb_from_ascii(hdb_hex(vp >= 0 ? d->ents[vp].handle : 0).c_str());
  hdb_layer_ensure(d, layer);
  hdb_layer_ensure(d, ZT_T("PH-") + layer.substr(3));
  // The visible profile: the solid's box edges projected onto the view plane.
  const view_state& v = d->view;
  for (int i : sol) {
    std::vector<double> seg;
    hdb_outline(d, i, seg);
    for (size_t k = 0; k + 5 < seg.size(); k += 6) {
      double a[3], b[3], pa[3], pb[3];
      hdb_wcs_to_ecs(v.dir, &seg[k], a);
      hdb_wcs_to_ecs(v.dir, &seg[k + 3], b);
      a[2] = b[2] = 0;
      hdb_ecs_to_wcs(v.dir, a, pa);
      hdb_ecs_to_wcs(v.dir, b, pb);
      std::vector<gval> g;
      g.push_back(hdb_gstr(d, 8, layer));
      g.push_back(hdb_gpt(10, pa));
      g.push_back(hdb_gpt(11, pb));
      hcmd_make(d, g, ZT_T("LINE"));
    }
  }
}
HCMD_REGISTER("_SOLPROF", cmd_solprof);
}  // namespace
