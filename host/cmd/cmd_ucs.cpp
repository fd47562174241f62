// "_UCS" in the forms of the profile's host (the AutoCAD-like host from
// 2007, its 2004-2006 forms, the ZWCAD-like host) and "_-VIEW" Save and
// Restore. The current UCS, the previous ones (ten are kept for "_PREVIOUS")
// and the named ones of the UCS table change as the host changes them.
//
// "_OBJECT" aligns the UCS with an object, one rule per kind:
//   INSERT, TEXT, ATTRIB, ATTDEF: origin at the insertion point, Z along the
//     normal (210), X the object X axis (arbitrary-axis rule) turned by the
//     rotation (50);
//   CIRCLE: origin at the centre, in the circle's plane, X the object X axis;
//   ARC: the same, X turned by the start angle (through the start point);
//   LINE: origin at the first point, X towards the second, Y in the plane of
//     the current Z axis;
//   LWPOLYLINE: origin at the first vertex at the elevation, in its plane, X
//     the object X axis;
//   POINT, 3DFACE, MTEXT, ELLIPSE: origin at the first point, X the object X
//     axis of the normal;
//   3DSOLID, REGION, SURFACE, VIEWPORT: refused.
#include <cmath>
#include <cstring>

#include "host/cmd/cmd_internal.h"

bool hdb_valid_symbol(const zstr& s);

namespace {
void unit(double v[3]) { hdb_norm(v); }

// A UCS from an origin and an X direction, with Y towards a point (or from
// the current Z axis when there is none).
ucs_frame frame_3pt(cmd_ctx& c, const double o[3], const double px[3], const double* py) {
  ucs_frame f;
  double x[3] = {px[0] - o[0], px[1] - o[1], px[2] - o[2]};
  if (hdb_norm(x) < 1e-12) c.fail("the point on the X axis is the origin");
  double z[3];
  if (py) {
    double y[3] = {py[0] - o[0], py[1] - o[1], py[2] - o[2]};
    hdb_cross(x, y, z);
  } else {
    double cz[3];
    hdb_cross(c.d->ucs.x, c.d->ucs.y, cz);
    double y[3];
    hdb_cross(cz, x, y);
    if (hdb_norm(y) < 1e-12) {
      static const double wz[3] = {0, 0, 1};
      double ax[3], ay[3];
      hdb_arb_axis(x, ax, ay);
      (void)wz;
      std::memcpy(y, ax, sizeof y);
    }
    hdb_cross(x, y, z);
  }
  if (hdb_norm(z) < 1e-12) c.fail("the three points lie on one line");
  double y[3];
  hdb_cross(z, x, y);
  unit(y);
  std::memcpy(f.org, o, sizeof f.org);
  std::memcpy(f.x, x, sizeof f.x);
  std::memcpy(f.y, y, sizeof f.y);
  return f;
}

ucs_frame frame_za(cmd_ctx& c, const double o[3], const double zp[3]) {
  double z[3] = {zp[0] - o[0], zp[1] - o[1], zp[2] - o[2]};
  if (hdb_norm(z) < 1e-12) c.fail("the point on the Z axis is the origin");
  ucs_frame f;
  hdb_arb_axis(z, f.x, f.y);
  std::memcpy(f.org, o, sizeof f.org);
  return f;
}

ucs_frame frame_axis(cmd_ctx& c, int axis, double deg) {
  ucs_frame f = c.d->ucs;
  double z[3];
  hdb_cross(f.x, f.y, z);
  const double* ax = axis == 0 ? f.x : axis == 1 ? f.y : z;
  double o[3] = {0, 0, 0};
  xform r = hdb_rotate_axis(o, ax, deg * M_PI / 180.0);
  ucs_frame n = f;
  hdb_apply_dir(r, f.x, n.x);
  hdb_apply_dir(r, f.y, n.y);
  unit(n.x);
  unit(n.y);
  return n;
}

ucs_frame frame_view(cmd_ctx& c) {
  ucs_frame f;
  double z[3];
  hdb_view_axes(c.d->view, f.x, f.y, z);
  std::memcpy(f.org, c.d->ucs.org, sizeof f.org);
  return f;
}

ucs_frame frame_object(cmd_ctx& c, int idx) {
  database* d = c.d;
  const entity& e = d->ents[idx];
  double n[3] = {0, 0, 1};
  hdb_get_pt(e, 210, n);
  ucs_frame f;
  double p[3] = {0, 0, 0};
  if (e.type == ZT_T("LINE")) {
    double q[3] = {0, 0, 0};
    hdb_get_pt(e, 10, p);
    hdb_get_pt(e, 11, q);
    return frame_3pt(c, p, q, nullptr);
  }
  if (e.type == ZT_T("3DSOLID") || e.type == ZT_T("REGION") || e.type == ZT_T("SURFACE") || e.type == ZT_T("VIEWPORT"))
    c.fail("a UCS cannot be aligned with this object");
  double ax[3], ay[3];
  hdb_arb_axis(n, ax, ay);
  double ang = 0;
  if (e.type == ZT_T("INSERT") || e.type == ZT_T("TEXT") || e.type == ZT_T("ATTRIB") || e.type == ZT_T("ATTDEF"))
    ang = hdb_get_real(e, 50, 0);
  else if (e.type == ZT_T("ARC"))
    ang = hdb_get_real(e, 50, 0);
  if (e.type == ZT_T("LWPOLYLINE")) {
    hdb_get_pt(e, 10, p);
    p[2] = hdb_get_real(e, 38, 0);
  } else {
    hdb_get_pt(e, 10, p);
  }
  double w[3];
  if (e.type == ZT_T("POINT") || e.type == ZT_T("3DFACE") || e.type == ZT_T("MTEXT") || e.type == ZT_T("ELLIPSE"))
    std::memcpy(w, p, sizeof w);
  else
    hdb_ecs_to_wcs(n, p, w);
  std::memcpy(f.org, w, sizeof f.org);
  for (int i = 0; i < 3; i++) {
    f.x[i] = std::cos(ang) * ax[i] + std::sin(ang) * ay[i];
    f.y[i] = -std::sin(ang) * ax[i] + std::cos(ang) * ay[i];
  }
  return f;
}

// The "New" sub-options (all hosts) and the origin form.
ucs_frame read_new(cmd_ctx& c) {
  database* d = c.d;
  if (c.kw("ZAXIS", "ZA")) {
    double o[3], z[3];
    if (c.enter()) std::memcpy(o, d->ucs.org, sizeof o);
    else c.point(o);
    c.point(z);
    return frame_za(c, o, z);
  }
  if (c.kw("3POINT", "3")) {
    double o[3], x[3], y[3];
    c.point(o);
    c.point(x);
    if (c.enter()) return frame_3pt(c, o, x, nullptr);
    c.point(y);
    return frame_3pt(c, o, x, y);
  }
  if (c.kw("OBJECT", "OB")) return frame_object(c, c.entity());
  if (c.kw("VIEW", "V")) return frame_view(c);
  for (int a = 0; a < 3; a++) {
    static const char* ax[] = {"X", "Y", "Z"};
    if (c.kw(ax[a], ax[a])) return frame_axis(c, a, c.real());
  }
  if (c.is_point(c.peek())) {
    ucs_frame f = d->ucs;
    c.point(f.org);
    return f;
  }
  c.fail("unknown option " + hdb_utf8(c.peek().s));
}

void set_ucs(database* d, const ucs_frame& f, const zstr& name) {
  d->ucs_prev.push_back(d->ucs);
  d->ucs_prev_names.push_back(d->ucsname);
  if (d->ucs_prev.size() > 10) {
    d->ucs_prev.erase(d->ucs_prev.begin());
    d->ucs_prev_names.erase(d->ucs_prev_names.begin());
  }
  d->ucs = f;
  // Turns by multiples of 90 degrees leave sine and cosine noise in the
  // axes (6e-17 for cos 90); the axes are unit vectors, so such parts are
  // taken as the zeros they stand for.
  for (double* a : {d->ucs.x, d->ucs.y}) {
    bool cleaned = false;
    for (int i = 0; i < 3; i++)
      if (a[i] != 0 && std::fabs(a[i]) < 1e-14) {
        a[i] = 0;
        cleaned = true;
      }
    if (cleaned) hdb_norm(a);
  }
  d->ucsname = name;
}

void save_named(cmd_ctx& c) {
  database* d = c.d;
  zstr name = c.text();
  if (!hdb_valid_symbol(name)) c.fail("invalid UCS name " + hdb_utf8(name));
  int idx = hdb_tbl_find(d, TB_UCS, name);
  if (idx >= 0 && !c.yes_no(false)) return;  // the host asks before it replaces
  if (idx < 0) idx = hdb_tbl_add(d, TB_UCS, name);
  entity& r = d->ents[idx];
  hdb_set(d, r.g, 10, hdb_gpt(10, d->ucs.org));
  hdb_set(d, r.g, 11, hdb_gpt(11, d->ucs.x));
  hdb_set(d, r.g, 12, hdb_gpt(12, d->ucs.y));
  d->ucsname = hdb_get_str(r, 2);
}

void restore_named(cmd_ctx& c) {
  database* d = c.d;
  zstr name = c.text();
  int idx = hdb_tbl_find(d, TB_UCS, name);
  if (idx < 0) c.fail("UCS " + hdb_utf8(name) + " not found");
  const entity& r = d->ents[idx];
  ucs_frame f;
  hdb_get_pt(r, 10, f.org);
  hdb_get_pt(r, 11, f.x);
  hdb_get_pt(r, 12, f.y);
  set_ucs(d, f, hdb_get_str(r, 2));
}

void delete_named(cmd_ctx& c) {
  database* d = c.d;
  zstr name = c.text();
  int idx = hdb_tbl_find(d, TB_UCS, name);
  if (idx < 0) c.fail("UCS " + hdb_utf8(name) + " not found");
  d->ents[idx].erased = true;
  d->tables[TB_UCS].by_name.erase(hdb_upper(name));
}

void cmd_ucs(cmd_ctx& c) {
  database* d = c.d;
  if (c.kw("WORLD", "W")) {
    set_ucs(d, ucs_frame(), zstr());
    return;
  }
  if (c.kw("PREVIOUS", "P")) {
    if (d->ucs_prev.empty()) c.fail("no previous UCS");
    d->ucs = d->ucs_prev.back();
    d->ucsname = d->ucs_prev_names.back();
    d->ucs_prev.pop_back();
    d->ucs_prev_names.pop_back();
    return;
  }
#if HCMD_OLD
  if (c.kw("NEW", "N")) return set_ucs(d, read_new(c), zstr());
  if (c.kw("SAVE", "S")) return save_named(c);
  if (c.kw("RESTORE", "R")) return restore_named(c);
  if (c.kw("DEL", "D")) return delete_named(c);
  c.fail("unknown option " + hdb_utf8(c.peek().s));
#else
  if (c.kw("VIEW", "V")) return set_ucs(d, frame_view(c), zstr());
  if (c.kw("OBJECT", "OB")) return set_ucs(d, frame_object(c, c.entity()), zstr());
  if (c.kw("ZAXIS", "ZA")) {
    double o[3], z[3];
    if (c.enter()) std::memcpy(o, d->ucs.org, sizeof o);
    else c.point(o);
    c.point(z);
    return set_ucs(d, frame_za(c, o, z), zstr());
  }
  for (int a = 0; a < 3; a++) {
    static const char* ax[] = {"X", "Y", "Z"};
    if (c.kw(ax[a], ax[a])) return set_ucs(d, frame_axis(c, a, c.real()), zstr());
  }
  if (c.kw("NEW", "N")) return set_ucs(d, read_new(c), zstr());
#if HCMD_ZW
  if (c.kw("ORIGIN", "O")) {
    ucs_frame f = d->ucs;
    c.point(f.org);
    return set_ucs(d, f, zstr());
  }
  if (c.kw("3POINT", "3")) {
    double o[3], x[3], y[3];
    c.point(o);
    c.point(x);
    c.point(y);
    return set_ucs(d, frame_3pt(c, o, x, y), zstr());
  }
  if (c.kw("SAVE", "S")) return save_named(c);
  if (c.kw("RESTORE", "R")) return restore_named(c);
  if (c.kw("DELETE", "D")) return delete_named(c);
#else
  if (c.kw("NAMED", "NA")) {
    if (c.kw("SAVE", "S")) return save_named(c);
    if (c.kw("RESTORE", "R")) return restore_named(c);
    if (c.kw("DELETE", "D")) return delete_named(c);
    c.fail("unknown option " + hdb_utf8(c.peek().s));
  }
  if (c.is_point(c.peek())) {
    // Origin, then a point on the X axis or Enter to keep the axes.
    double o[3], x[3];
    c.point(o);
    if (c.enter()) {
      ucs_frame f = d->ucs;
      std::memcpy(f.org, o, sizeof o);
      return set_ucs(d, f, zstr());
    }
    c.point(x);
    if (c.enter()) return set_ucs(d, frame_3pt(c, o, x, nullptr), zstr());
    double y[3];
    c.point(y);
    return set_ucs(d, frame_3pt(c, o, x, y), zstr());
  }
#endif
  c.fail("unknown option " + hdb_utf8(c.peek().s));
#endif
}
HCMD_REGISTER("_UCS", cmd_ucs);

void cmd_view(cmd_ctx& c) {
  database* d = c.d;
  if (c.kw("SAVE", "S")) {
    zstr name = c.text();
    if (!hdb_valid_symbol(name)) c.fail("invalid view name " + hdb_utf8(name));
    int idx = hdb_tbl_find(d, TB_VIEW, name);
    if (idx < 0) idx = hdb_tbl_add(d, TB_VIEW, name);
    entity& r = d->ents[idx];
    const view_state& v = d->view;
    double ctr[3] = {v.ctr[0], v.ctr[1], 0};
    hdb_set(d, r.g, 40, hdb_greal(40, v.size));
    hdb_set(d, r.g, 10, hdb_gpt(10, ctr));
    hdb_set(d, r.g, 41, hdb_greal(41, v.size * v.aspect));
    hdb_set(d, r.g, 11, hdb_gpt(11, v.dir));
    hdb_set(d, r.g, 12, hdb_gpt(12, v.target));
    return;
  }
  if (c.kw("RESTORE", "R")) {
    zstr name = c.text();
    int idx = hdb_tbl_find(d, TB_VIEW, name);
    if (idx < 0) c.fail("view " + hdb_utf8(name) + " not found");
    const entity& r = d->ents[idx];
    view_state v = d->view;
    double ctr[3] = {0, 0, 0};
    hdb_get_pt(r, 10, ctr);
    v.ctr[0] = ctr[0];
    v.ctr[1] = ctr[1];
    v.size = hdb_get_real(r, 40, v.size);
    hdb_get_pt(r, 11, v.dir);
    hdb_get_pt(r, 12, v.target);
    d->view_prev.push_back(d->view);
    d->view = v;
    return;
  }
  if (hcmd_view_preset(c)) return;
  c.fail("unknown option " + c.what(c.peek()));
}
HCMD_REGISTER("_-VIEW", cmd_view);
}  // namespace
