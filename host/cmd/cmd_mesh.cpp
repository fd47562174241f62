// Polygon meshes: "_RULESURF" between two curves and "_REVSURF" of a path
// curve about an axis, both picking their objects by point (or by name).
// SURFTAB1 (and for revolved surfaces SURFTAB2) give the intervals; a
// direction that closes on itself has as many vertices as intervals and the
// mesh is closed there, an open one one vertex more.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "host/cmd/cmd_internal.h"

namespace {
typedef std::array<double, 3> p3;

// Bits 16 and 64 of group 70 mark polygon and polyface meshes, so a mesh made here (70 = 16 plus
// closing bits) cannot serve as a defining curve, while 2D and 3D polylines can.
bool curve_kind(const entity& e) {
  const zstr& t = e.type;
  return t == ZT_T("LINE") || t == ZT_T("ARC") || t == ZT_T("CIRCLE") || t == ZT_T("ELLIPSE") || t == ZT_T("POINT") ||
         t == ZT_T("LWPOLYLINE") || (t == ZT_T("POLYLINE") && !(hdb_get_int(e, 70, 0) & (16 | 64)));
}

// Closure decides between n and n + 1 samples and sets the mesh closing bits. A polyline counts as
// closed by bit 1 of its flags alone: one whose last vertex merely coincides with its first is
// open. An ARC is open whatever its sweep.
bool is_closed(database* d, int idx) {
  const entity& e = d->ents[idx];
  if (e.type == ZT_T("CIRCLE")) return true;
  if (e.type == ZT_T("ELLIPSE")) {
    double a = hdb_get_real(e, 41, 0), b = hdb_get_real(e, 42, 2 * M_PI);
    return std::fabs(std::fabs(b - a) - 2 * M_PI) < 1e-9;
  }
  if (e.type == ZT_T("LWPOLYLINE") || e.type == ZT_T("POLYLINE")) return (hdb_get_int(e, 70, 0) & 1) != 0;
  return false;
}

// n + 1 points evenly along an open curve, or n along a closed one (from its
// start, in its own direction).
std::vector<p3> sample(database* d, int idx, int n) {
  const entity& e = d->ents[idx];
  std::vector<p3> out;
  bool closed = is_closed(d, idx);
  // A closed curve leaves out its end point, which would repeat the first one. With n = 4 a circle
  // gives 0, 90, 180 and 270 degrees; an open curve also gets i = n, its exact end.
  int count = closed ? n : n + 1;
  double nrm[3] = {0, 0, 1};
  hdb_get_pt(e, 210, nrm);
  if (e.type == ZT_T("POINT")) {
    double p[3];
    hdb_get_pt(e, 10, p);
    out.assign(count, {p[0], p[1], p[2]});
    return out;
  }
  if (e.type == ZT_T("LINE")) {
    double a[3], b[3];
    hdb_get_pt(e, 10, a);
    hdb_get_pt(e, 11, b);
    for (int i = 0; i < count; i++) {
      double t = (double)i / n;
      out.push_back({a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]), a[2] + t * (b[2] - a[2])});
    }
    return out;
  }
  if (e.type == ZT_T("ARC") || e.type == ZT_T("CIRCLE")) {
    double c[3] = {0, 0, 0};
    hdb_get_pt(e, 10, c);
    double r = hdb_get_real(e, 40, 0), a0 = 0, a1 = 2 * M_PI;
    if (e.type == ZT_T("ARC")) {
      a0 = hdb_get_real(e, 50, 0);
      a1 = hdb_get_real(e, 51, 0);
      // Arcs run counter-clockwise, so an end angle not above the start is moved on one turn: 270
      // to 90 degrees becomes 270 to 450, a sweep of 180.
      if (a1 <= a0) a1 += 2 * M_PI;
    }
    for (int i = 0; i < count; i++) {
      double a = a0 + (a1 - a0) * i / n, q[3] = {c[0] + r * std::cos(a), c[1] + r * std::sin(a), c[2]}, w[3];
      // Centre and angles of arcs and circles are in the entity's own plane, so each point is
      // turned into world coordinates. The ellipse branch needs no such step, because its centre
      // and major axis are already world values.
      hdb_ecs_to_wcs(nrm, q, w);
      out.push_back({w[0], w[1], w[2]});
    }
    return out;
  }
  if (e.type == ZT_T("ELLIPSE")) {
    double c[3], mj[3], mn[3];
    hdb_get_pt(e, 10, c);
    hdb_get_pt(e, 11, mj);
    hdb_cross(nrm, mj, mn);
    hdb_norm(nrm);
    double ratio = hdb_get_real(e, 40, 1), t0 = hdb_get_real(e, 41, 0), t1 = hdb_get_real(e, 42, 2 * M_PI);
    if (t1 <= t0) t1 += 2 * M_PI;
    // The cross product gives only the direction of the minor axis. Dividing by lm and multiplying
    // by lj and the ratio sets its length: a major half-axis of 10 with ratio 0.5 gives a minor
    // one of 5.
    double lm = std::sqrt(hdb_dot(mn, mn)), lj = std::sqrt(hdb_dot(mj, mj));
    for (int i = 0; i < count; i++) {
      double a = t0 + (t1 - t0) * i / n;
      p3 p;
      for (int k = 0; k < 3; k++) p[k] = c[k] + mj[k] * std::cos(a) + mn[k] / lm * lj * ratio * std::sin(a);
      out.push_back(p);
    }
    return out;
  }
  // Polylines: evenly by length along their outline.
  std::vector<double> s;
  hdb_outline(d, idx, s);
  std::vector<double> len(1, 0);
  // The outline holds six doubles per segment, start point then end point; len[k] is the length
  // run before segment k, so len has one entry more than there are segments.
  for (size_t i = 0; i + 5 < s.size(); i += 6)
    len.push_back(len.back() + std::sqrt((s[i + 3] - s[i]) * (s[i + 3] - s[i]) + (s[i + 4] - s[i + 1]) * (s[i + 4] - s[i + 1]) +
                                         (s[i + 5] - s[i + 2]) * (s[i + 5] - s[i + 2])));
  double total = len.back();
  // k is kept between samples because the distances only grow. For segments of length 3 and 1 with
  // n = 4, the samples at 0 to 3 fall on the first segment and the one at 4 ends the second.
  size_t k = 0;
  for (int i = 0; i < count; i++) {
    double at = total * i / n;
    while (k + 2 < len.size() && len[k + 1] < at) k++;
    // A segment without length would divide by zero; its start point is taken instead.
    double sl = len[k + 1] - len[k], t = sl > 0 ? (at - len[k]) / sl : 0;
    const double* a = &s[k * 6];
    out.push_back({a[0] + t * (a[3] - a[0]), a[1] + t * (a[4] - a[1]), a[2] + t * (a[5] - a[2])});
  }
  return out;
}

double dist(const p3& a, const double b[3]) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

// The upper limit leaves room for the extra vertex of an open direction: 32766 + 1 = 32767, the
// largest signed 16-bit count.
int surftab(cmd_ctx& c, const char* name) {
  int n = hcmd_sysvar_int(name, 6);
  if (n < 2 || n > 32766) c.fail(std::string(name) + " must lie from 2 to 32766");
  return n;
}

// A curve picked for a surface; the pick point (when given) tells which end
// the surface starts from.
int pick_curve(cmd_ctx& c, double w[3], bool* has) {
  int idx = c.entity_picked(w, has);
  if (!curve_kind(c.d->ents[idx])) c.fail("object not usable to define a surface: " + hdb_utf8(c.d->ents[idx].type));
  return idx;
}

// Writes the rows as one POLYLINE mesh, M counting rows and N the points in a row. Vertices go out
// row by row, so there must be at least one row and all rows need the same length, or the counts
// in 71 and 72 would not match the vertices. A tube closed around N only gets flags 16 + 32 = 48.
void make_mesh(database* d, const std::vector<std::vector<p3>>& rows, bool closed_m, bool closed_n) {
  std::vector<gval> g = hcmd_base_groups(d, false);
  double o[3] = {0, 0, 0};
  g.push_back(hdb_gint(66, 1));
  g.push_back(hdb_gpt(10, o));
  g.push_back(hdb_gint(70, 16 | (closed_m ? 1 : 0) | (closed_n ? 32 : 0)));
  g.push_back(hdb_gint(71, (int64_t)rows.size()));
  g.push_back(hdb_gint(72, (int64_t)rows[0].size()));
  std::vector<std::vector<gval>> verts;
  for (const auto& r : rows)
    for (const p3& p : r) verts.push_back({hdb_gpt(10, p.data()), hdb_gint(70, 64)});
  hcmd_make_complex(d, g, verts);
}

void cmd_rulesurf(cmd_ctx& c) {
  database* d = c.d;
  double w1[3], w2[3];
  bool h1 = false, h2 = false;
  int a = pick_curve(c, w1, &h1);
  int b = pick_curve(c, w2, &h2);
  if (a == b) c.fail("the two curves are the same object");
  bool pa = d->ents[a].type == ZT_T("POINT"), pb = d->ents[b].type == ZT_T("POINT");
  if (pa && pb) c.fail("a ruled surface needs at least one curve besides points");
  bool ca = is_closed(d, a), cb = is_closed(d, b);
  // A closed curve yields n points and an open one n + 1, so mixing them would give rows of
  // different length. A point has no such limit and takes on the closure of the other curve.
  if (!pa && !pb && ca != cb) c.fail("one curve is closed and the other open");
  bool closed = pa ? cb : ca;
  int n = surftab(c, "SURFTAB1");
  std::vector<p3> ra = pa ? std::vector<p3>() : sample(d, a, n), rb = pb ? std::vector<p3>() : sample(d, b, n);
  if (pa) {
    double p[3];
    hdb_get_pt(d->ents[a], 10, p);
    // The point is repeated to match the other row, so the mesh narrows to it: with SURFTAB1 at 6
    // and a circle, 6 equal vertices.
    ra.assign(rb.size(), {p[0], p[1], p[2]});
  }
  if (pb) {
    double p[3];
    hdb_get_pt(d->ents[b], 10, p);
    rb.assign(ra.size(), {p[0], p[1], p[2]});
  }
  // Open curves run from the end nearer to where each was picked.
  if (!closed) {
    // The test is strict, so a pick at equal distance from both ends keeps the curve's own
    // direction, as does a curve given by name. Closed curves are left alone: their first and last
    // samples are neighbours, not ends.
    if (h1 && !pa && dist(ra.back(), w1) < dist(ra.front(), w1)) std::reverse(ra.begin(), ra.end());
    if (h2 && !pb && dist(rb.back(), w2) < dist(rb.front(), w2)) std::reverse(rb.begin(), rb.end());
  }
  make_mesh(d, {ra, rb}, false, closed);
}
HCMD_REGISTER("_RULESURF", cmd_rulesurf);

void cmd_revsurf(cmd_ctx& c) {
  database* d = c.d;
  double wp[3], wa[3];
  bool hp = false, ha = false;
  int path = pick_curve(c, wp, &hp);
  if (d->ents[path].type == ZT_T("POINT")) c.fail("a point is no path curve");
  int axis = c.entity_picked(wa, &ha);
  const entity& ae = d->ents[axis];
  double a0[3], a1[3];
  if (ae.type == ZT_T("LINE")) {
    hdb_get_pt(ae, 10, a0);
    hdb_get_pt(ae, 11, a1);
  } else if ((ae.type == ZT_T("LWPOLYLINE") || ae.type == ZT_T("POLYLINE")) && !is_closed(d, axis)) {
    std::vector<double> s;
    hdb_outline(d, axis, s);
    if (s.size() < 6) c.fail("the axis has no length");
    for (int k = 0; k < 3; k++) {
      // Only the first and last points of the polyline define the axis; the vertices between them
      // have no effect.
      a0[k] = s[k];
      a1[k] = s[s.size() - 3 + k];
    }
  } else {
    c.fail("the axis must be a line or an open polyline, got " + hdb_utf8(ae.type));
  }
  if (ha) {
    p3 s0 = {a0[0], a0[1], a0[2]}, s1 = {a1[0], a1[1], a1[2]};
    // Swapping the ends reverses the axis direction, and with it the sense in which positive
    // angles turn.
    if (dist(s1, wa) < dist(s0, wa)) std::swap(a0, a1);
  }
  double start = c.enter() ? 0 : c.real();
  double incl = c.enter() ? 360 : c.real();
  if (incl == 0 || std::fabs(incl) > 360) c.fail("the included angle must lie between -360 and 360 and not be 0");
  double dir[3] = {a1[0] - a0[0], a1[1] - a0[1], a1[2] - a0[2]};
  if (hdb_norm(dir) < 1e-12) c.fail("the axis has no length");
  int m = surftab(c, "SURFTAB1"), n = surftab(c, "SURFTAB2");
  // Both 360 and -360 make a full turn, which drops the last row, as it would fall on the first.
  bool full = std::fabs(std::fabs(incl) - 360) < 1e-12;
  std::vector<p3> prof = sample(d, path, n);
  std::vector<std::vector<p3>> rows;
  int count = full ? m : m + 1;
  for (int i = 0; i < count; i++) {
    // The start angle shifts every row, the first included. With start 0, angle 90 and m = 6 there
    // are 7 rows, 15 degrees apart, the last at exactly 90.
    double ang = (start + incl * i / m) * M_PI / 180.0;
    xform t = hdb_rotate_axis(a0, dir, ang);
    std::vector<p3> r;
    // Each row is turned from the original profile, not from the row before, so rounding errors do
    // not add up around the axis.
    for (const p3& p : prof) {
      double q[3];
      hdb_apply(t, p.data(), q);
      r.push_back({q[0], q[1], q[2]});
    }
    rows.push_back(r);
  }
  // M runs around the axis and N along the path, so a full turn closes M and a closed path closes
  // N.
  make_mesh(d, rows, full, is_closed(d, path));
}
HCMD_REGISTER("_REVSURF", cmd_revsurf);
}  // namespace
