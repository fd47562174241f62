// Curves and faces in the current UCS: "_PLINE" (widths, arc segments that
// continue the direction of the segment before, closing), "_3DFACE" (with
// invisible edges), "_ELLIPSE" by centre and axes, and "_POINT".
#include <cmath>
#include <vector>

#include "host/cmd/cmd_internal.h"

namespace {
struct pl_vertex {
  double p[2];
  double w0 = 0, w1 = 0, bulge = 0;
};

// A point of the UCS as the polyline's object coordinates (its plane is the
// UCS's; the first point's height is the elevation).
void to_plane(database* d, const double n[3], const double u[3], double e[3]) {
  double w[3];
  hdb_ucs_to_wcs(d, u, w, false);
  hdb_wcs_to_ecs(n, w, e);
}

double angle_diff(double a) {
  while (a > M_PI) a -= 2 * M_PI;
  while (a <= -M_PI) a += 2 * M_PI;
  return a;
}

void cmd_pline(cmd_ctx& c) {
  database* d = c.d;
  double n[3];
  hcmd_ucs_normal(d, n);
  double u[3], e[3];
  c.point_ucs(u);
  to_plane(d, n, u, e);
  double elev = e[2];
  std::vector<pl_vertex> v(1);
  v[0].p[0] = e[0];
  v[0].p[1] = e[1];
  bool arc = false, closed = false;
  double w0 = 0, w1 = 0;
  // The direction the next arc starts in: the end direction of the last
  // segment, at first the UCS X axis.
  double dir = hcmd_ecs_angle(d, n, 0);
  for (;;) {
    if (c.enter()) break;
    if (c.kw("WIDTH", "W")) {
      w0 = c.real();
      w1 = c.enter() ? w0 : c.real();
      if (w0 < 0 || w1 < 0) c.fail("a width below 0");
      continue;
    }
    if (!arc && c.kw("ARC", "A")) {
      arc = true;
      continue;
    }
    if (arc && c.kw("LINE", "L")) {
      arc = false;
      continue;
    }
    if (arc && c.is_kw(c.peek(), "CENTER", "C") && !c.is_kw(c.peek(), "CLOSE", "CL"))
      c.fail("ambiguous option " + c.what(c.peek()) + " in arc mode (CEnter or CLose)");
    bool close = arc ? c.kw("CLOSE", "CL") : c.kw("CLOSE", "C");
    double q[2];
    if (close) {
      if (v.size() < 2) c.fail("nothing to close");
      q[0] = v[0].p[0];
      q[1] = v[0].p[1];
    } else {
      if (!c.is_point(c.peek())) c.fail("unexpected token " + c.what(c.peek()));
      c.point_ucs(u);
      to_plane(d, n, u, e);
      q[0] = e[0];
      q[1] = e[1];
    }
    pl_vertex& a = v.back();
    double dx = q[0] - a.p[0], dy = q[1] - a.p[1];
    if (std::hypot(dx, dy) < 1e-12 && !close) c.fail("a segment of length 0");
    a.w0 = w0;
    a.w1 = w1;
    double chord = std::atan2(dy, dx);
    if (arc) {
      // The arc leaves in the current direction: its included angle is twice
      // the turn from that direction to the chord.
      double half = angle_diff(chord - dir);
      if (std::fabs(half) > M_PI - 1e-9) c.fail("the arc's end point lies behind its start direction");
      if (std::fabs(half) < 1e-12) {
        a.bulge = 0;
      } else {
        a.bulge = std::tan(half / 2);
        dir = chord + half;
      }
      if (std::fabs(half) < 1e-12) dir = chord;
    } else {
      a.bulge = 0;
      dir = chord;
    }
    w0 = w1;
    if (close) {
      closed = true;
      break;
    }
    pl_vertex nv;
    nv.p[0] = q[0];
    nv.p[1] = q[1];
    v.push_back(nv);
  }
  if (v.size() < 2) return;  // the host makes nothing of one point
  std::vector<gval> g = hcmd_base_groups(d, true);
  g.push_back(hdb_gint(90, (int64_t)v.size()));
  g.push_back(hdb_gint(70, closed ? 1 : 0));
  bool constant = true;
  for (const pl_vertex& x : v)
    if (x.w0 != v[0].w0 || x.w1 != v[0].w0) constant = false;
  if (constant) g.push_back(hdb_greal(43, v[0].w0));
  g.push_back(hdb_greal(38, elev));
  for (const pl_vertex& x : v) {
    double p[3] = {x.p[0], x.p[1], 0};
    gval pt = hdb_gpt(10, p);
    g.push_back(pt);
    if (!constant) {
      g.push_back(hdb_greal(40, x.w0));
      g.push_back(hdb_greal(41, x.w1));
    }
    if (x.bulge != 0) g.push_back(hdb_greal(42, x.bulge));
  }
  g.push_back(hdb_gpt(210, n));
  hcmd_make(d, g, ZT_T("LWPOLYLINE"));
}
HCMD_REGISTER("_PLINE", cmd_pline);

// One face: three or four points, each of which may follow "_I" to make the
// edge that starts at it invisible; a three-sided face takes Enter for the
// fourth point. A further Enter ends the command.
void cmd_3dface(cmd_ctx& c) {
  double p[4][3];
  int flags = 0;
  int k = 0;
  for (; k < 4; k++) {
    bool invisible = c.kw("INVISIBLE", "I");
    if (k == 3 && !invisible && c.enter()) {
      for (int i = 0; i < 3; i++) p[3][i] = p[2][i];
      break;
    }
    if (!c.is_point(c.peek())) c.fail("expected a point, got " + c.what(c.peek()));
    c.point(p[k]);
    if (invisible) flags |= 1 << k;
  }
  if (!c.enter()) c.fail("only one face per command is supported, got " + c.what(c.peek()));
  std::vector<gval> g = hcmd_base_groups(c.d, false);
  for (int i = 0; i < 4; i++) g.push_back(hdb_gpt(10 + i, p[i]));
  g.push_back(hdb_gint(70, flags));
  hcmd_make(c.d, g, ZT_T("3DFACE"));
}
HCMD_REGISTER("_3DFACE", cmd_3dface);

// "_ELLIPSE" "_C": the centre, the end of one axis and the other axis as a
// distance or a point (its distance from the centre), in the UCS plane.
void cmd_ellipse(cmd_ctx& c) {
  database* d = c.d;
  if (c.kw("ARC", "A")) return hcmd_ellipse_arc(c);
  if (!c.kw("CENTER", "C")) c.fail("only the centre and arc forms are supported, got " + c.what(c.peek()));
  double cu[3], au[3];
  c.point_ucs(cu);
  c.point_ucs(au);
  double major_u[3] = {au[0] - cu[0], au[1] - cu[1], 0};
  double a = std::hypot(major_u[0], major_u[1]);
  if (a < 1e-12) c.fail("the axis end point is the centre");
  double b;
  if (c.is_point(c.peek())) {
    double bu[3];
    c.point_ucs(bu);
    b = std::sqrt((bu[0] - cu[0]) * (bu[0] - cu[0]) + (bu[1] - cu[1]) * (bu[1] - cu[1]) +
                  (bu[2] - cu[2]) * (bu[2] - cu[2]));
  } else {
    b = c.real();
  }
  if (!(b > 0)) c.fail("the other axis must be longer than 0");
  double n[3], cw[3], mw[3];
  hcmd_ucs_normal(d, n);
  hdb_ucs_to_wcs(d, cu, cw, false);
  hdb_ucs_to_wcs(d, major_u, mw, true);
  double ratio = b / a;
  if (ratio > 1) {
    // The longer axis is the major one.
    double perp[3];
    hdb_cross(n, mw, perp);
    hdb_norm(perp);
    for (int i = 0; i < 3; i++) mw[i] = perp[i] * b;
    ratio = a / b;
  }
  std::vector<gval> g = hcmd_base_groups(d, false);
  g.push_back(hdb_gpt(10, cw));
  g.push_back(hdb_gpt(11, mw));
  g.push_back(hdb_gpt(210, n));
  g.push_back(hdb_greal(40, ratio));
  g.push_back(hdb_greal(41, 0));
  g.push_back(hdb_greal(42, 2 * M_PI));
  hcmd_make(d, g, ZT_T("ELLIPSE"));
}
HCMD_REGISTER("_ELLIPSE", cmd_ellipse);

void cmd_point(cmd_ctx& c) {
  double w[3], n[3];
  c.point(w);
  hcmd_ucs_normal(c.d, n);
  std::vector<gval> g = hcmd_base_groups(c.d, true);
  g.push_back(hdb_gpt(10, w));
  g.push_back(hdb_gpt(210, n));
  hcmd_make(c.d, g, ZT_T("POINT"));
}
HCMD_REGISTER("_POINT", cmd_point);
}  // namespace
