// Curves the plan extraction draws: "_3DPOLY" (a 3D POLYLINE through the
// points given, "_C" closing it) and "_ELLIPSE" "_ARC" (an elliptical arc).
//
// The angles of "_ELLIPSE" "_ARC" are measured in the plane of the current
// UCS, counter-clockwise about its Z axis, from the direction of the first
// end point of the first axis as seen from the centre: start angle 0 is that
// end point, and the arc runs counter-clockwise from the start angle to the
// end angle. The angles are true angles about the centre, not parameters of
// the ellipse.
#include <algorithm>
#include <cmath>
#include <vector>

#include "host/cmd/cmd_internal.h"

namespace {
// "_3DPOLY" p1 p2 ... then Enter (open) or "_C" (closed). A polyline needs
// two points, a closed one three.
void cmd_3dpoly(cmd_ctx& c) {
  database* d = c.d;
  std::vector<std::vector<double>> pts;
  bool closed = false;
  for (;;) {
    if (c.enter()) break;
    if (c.kw("CLOSE", "C")) {
      if (pts.size() < 3) c.fail("a closed 3D polyline needs three points");
      closed = true;
      break;
    }
    if (!c.is_point(c.peek())) c.fail("expected a point, Close or Enter, got " + c.what(c.peek()));
    double w[3];
    c.point(w);
    pts.push_back({w[0], w[1], w[2]});
  }
  if (pts.size() < 2) c.fail("a 3D polyline needs two points");
  std::vector<gval> g = hcmd_base_groups(d, false);
  double o[3] = {0, 0, 0};
  g.push_back(hdb_gint(66, 1));
  g.push_back(hdb_gpt(10, o));
  g.push_back(hdb_gint(70, 8 | (closed ? 1 : 0)));
  std::vector<std::vector<gval>> verts;
  verts.reserve(pts.size());
  for (const auto& p : pts) verts.push_back({hdb_gpt(10, p.data()), hdb_gint(70, 32)});
  hcmd_make_complex(d, g, verts);
}
HCMD_REGISTER("_3DPOLY", cmd_3dpoly);

// The parameter of a point of an ellipse (centre c, major axis m, minor
// axis direction v of length |m| * ratio).
double param_of(const double p[3], const double c[3], const double m[3], const double v[3]) {
  double q[3] = {p[0] - c[0], p[1] - c[1], p[2] - c[2]};
  double mm = hdb_dot(m, m), vv = hdb_dot(v, v);
  double t = std::atan2(hdb_dot(q, v) / vv, hdb_dot(q, m) / mm);
  return t < 0 ? t + 2 * M_PI : t;
}
}  // namespace

// "_ELLIPSE" "_ARC": the ends of the first axis (or "_C", the centre and the
// end of the first axis), the other axis (a point whose distance from the
// centre is its half length, or that length), the start angle and the end
// angle.
void hcmd_ellipse_arc(cmd_ctx& c) {
  database* d = c.d;
  double cu[3], au[3];
  if (c.kw("CENTER", "C")) {
    c.point_ucs(cu);
    c.point_ucs(au);
  } else {
    double e1[3], e2[3];
    c.point_ucs(e1);
    c.point_ucs(e2);
    for (int k = 0; k < 3; k++) cu[k] = (e1[k] + e2[k]) / 2;
    for (int k = 0; k < 3; k++) au[k] = e1[k];
  }
  double ax[2] = {au[0] - cu[0], au[1] - cu[1]};
  double a = std::hypot(ax[0], ax[1]);
  if (a < 1e-12) c.fail("the axis end point is the centre");
  double b = c.length_from(cu);
  if (!(b > 0)) c.fail("the other axis must be longer than 0");
  double a0 = c.real(), a1 = c.real();
  if (std::fabs(std::fmod(a1 - a0, 360.0)) < 1e-9) c.fail("the start and end angles are the same");
  // In the UCS: the first axis direction u, the second w (counter-clockwise).
  double u[2] = {ax[0] / a, ax[1] / a}, w2[2] = {-u[1], u[0]};
  auto point_at = [&](double deg, double out[3]) {
    // The ray from the centre at the angle meets the ellipse at this point.
    double t = deg * M_PI / 180.0, cx = std::cos(t), sy = std::sin(t);
    double r = 1.0 / std::sqrt(cx * cx / (a * a) + sy * sy / (b * b));
    double pu[3] = {cu[0] + r * (cx * u[0] + sy * w2[0]), cu[1] + r * (cx * u[1] + sy * w2[1]), cu[2]};
    hdb_ucs_to_wcs(d, pu, out, false);
  };
  double n[3], cw[3], ps[3], pe[3];
  hcmd_ucs_normal(d, n);
  hdb_ucs_to_wcs(d, cu, cw, false);
  point_at(a0, ps);
  point_at(a1, pe);
  // The major axis is the longer one.
  double mu[3] = {u[0] * a, u[1] * a, 0}, vu[3] = {w2[0] * b, w2[1] * b, 0};
  if (b > a) {
    mu[0] = w2[0] * b, mu[1] = w2[1] * b;
    vu[0] = -u[0] * a, vu[1] = -u[1] * a;
  }
  double m[3], v[3];
  hdb_ucs_to_wcs(d, mu, m, true);
  hdb_ucs_to_wcs(d, vu, v, true);
  double ratio = std::min(a, b) / std::max(a, b);
  double p0 = param_of(ps, cw, m, v), p1 = param_of(pe, cw, m, v);
  std::vector<gval> g = hcmd_base_groups(d, false);
  g.push_back(hdb_gpt(10, cw));
  g.push_back(hdb_gpt(11, m));
  g.push_back(hdb_gpt(210, n));
  g.push_back(hdb_greal(40, ratio));
  g.push_back(hdb_greal(41, p0));
  g.push_back(hdb_greal(42, p1));
  hcmd_make(d, g, ZT_T("ELLIPSE"));
}
