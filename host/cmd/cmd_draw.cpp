// Drawing commands in the current UCS: "_LINE", "_CIRCLE", "_ARC" (centre,
// start, end), "_TEXT" (with the justifications typed at its first prompt),
// and "_ZOOM" and "_AREA".
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/cmd/cmd_internal.h"

namespace {
// Reads each command's points, options and numbers from the cmd_ctx in the order they were typed,
// then builds an entity's group list for hcmd_make, changes the database's view state or stores a
// measurement. Circles, arcs and texts have their position converted to the object coordinates of
// the UCS normal, which goes along as group 210, while lines keep their world points. The view
// commands mostly edit a copy of the current view and hand it to push_view, which saves the old
// one for "_ZOOM" "_P". Measuring lies outside the unnamed namespaces, so other files can call it;
// "_AREA" only stores its results.
void ucs_normal(database* d, double n[3]) { hcmd_ucs_normal(d, n); }
// Takes radians from the UCS X axis and gives radians in the entity's object coordinates. An angle
// must pass through here before it goes into a group, as the two X axes need not agree.
double ecs_angle(database* d, const double n[3], double a) { return hcmd_ecs_angle(d, n, a); }
std::vector<gval> base_groups(database* d, bool thickness = false) { return hcmd_base_groups(d, thickness); }

// Collects the whole chain before making anything, so a bad token in the middle leaves no lines
// behind. Each neighbouring pair becomes a LINE of its own: four points give three entities. Enter
// after the first point makes nothing.
void cmd_line(cmd_ctx& c) {
  std::vector<std::array<double, 3>> pts;
  double p[3];
  c.point(p);
  pts.push_back({p[0], p[1], p[2]});
  for (;;) {
    if (c.enter()) break;
    c.point(p);
    pts.push_back({p[0], p[1], p[2]});
  }
  if (pts.size() < 2) return;
  for (size_t i = 0; i + 1 < pts.size(); i++) {
    std::vector<gval> g = base_groups(c.d, true);
    g.push_back(hdb_gpt(10, pts[i].data()));
    g.push_back(hdb_gpt(11, pts[i + 1].data()));
    hcmd_make(c.d, g, ZT_T("LINE"));
  }
}
HCMD_REGISTER("_LINE", cmd_line);

void cmd_circle(cmd_ctx& c) {
  database* d = c.d;
  double ctr[3];
  c.point(ctr);
  double r;
  if (c.kw("DIAMETER", "D")) r = c.real() / 2;
  else r = c.real();
  // Written as a negated test so that a NaN is refused along with 0 and negative values.
  if (!(r > 0)) c.fail("the radius must be above 0");
  double n[3], e[3];
  ucs_normal(d, n);
  hdb_wcs_to_ecs(n, ctr, e);
  std::vector<gval> g = base_groups(d, true);
  g.push_back(hdb_gpt(10, e));
  g.push_back(hdb_greal(40, r));
  g.push_back(hdb_gpt(210, n));
  hcmd_make(d, g, ZT_T("CIRCLE"));
}
HCMD_REGISTER("_CIRCLE", cmd_circle);

// An arc in the UCS plane: centre (UCS), radius and the angles from the UCS
// X axis (radians), counter-clockwise from a0 to a1.
void make_arc(database* d, const double cu[3], double r, double a0, double a1) {
  double n[3], cw[3], ce[3];
  ucs_normal(d, n);
  hdb_ucs_to_wcs(d, cu, cw, false);
  hdb_wcs_to_ecs(n, cw, ce);
  std::vector<gval> g = base_groups(d, true);
  g.push_back(hdb_gpt(10, ce));
  g.push_back(hdb_greal(40, r));
  g.push_back(hdb_greal(50, ecs_angle(d, n, a0)));
  g.push_back(hdb_greal(51, ecs_angle(d, n, a1)));
  g.push_back(hdb_gpt(210, n));
  hcmd_make(d, g, ZT_T("ARC"));
}

// Looks at x and y only and gives a value from -pi to pi, so an arc's start angle may be larger
// than its end angle; the arc then runs through the X axis.
double ang_of(const double c[3], const double p[3]) { return std::atan2(p[1] - c[1], p[0] - c[0]); }

// After the centre and the start point: the end point, or "_A" and the
// included angle in degrees (negative: clockwise).
void arc_from_centre(cmd_ctx& c, const double cu[3], const double su[3]) {
  double r = std::hypot(su[0] - cu[0], su[1] - cu[1]);
  if (r < 1e-12) c.fail("the start point is the centre");
  double a0 = ang_of(cu, su), a1;
  if (c.kw("ANGLE", "A")) {
    double inc = c.real();
    if (inc == 0 || std::fabs(inc) >= 360) c.fail("the included angle must lie between -360 and 360 and not be 0");
    a1 = a0 + inc * M_PI / 180.0;
    // The arc is stored counter-clockwise, so a clockwise one swaps its ends. From 0 with -90
    // degrees, a1 is -pi/2; after the swap the arc runs from -pi/2 to 0, which covers the same
    // quarter.
    if (inc < 0) std::swap(a0, a1);
  } else {
    double eu[3];
    c.point_ucs(eu);
    // Only the direction of the end point counts. The radius stays the one set by the start point,
    // so the arc need not pass through the end point.
    a1 = ang_of(cu, eu);
  }
  double ctr[3] = {cu[0], cu[1], cu[2]};
  make_arc(c.d, ctr, r, a0, a1);
}

// "_ARC" in the forms centre-start-end ("_C" centre start, then the end or
// "_A" angle), start-centre-end (start "_C" centre ...) and
// start-end-radius (start "_E" end "_R" radius; a negative radius takes the
// larger arc). The arc runs counter-clockwise in the UCS plane.
void cmd_arc(cmd_ctx& c) {
  double cu[3], su[3], eu[3];
  if (c.kw("CENTER", "C")) {
    c.point_ucs(cu);
    c.point_ucs(su);
    return arc_from_centre(c, cu, su);
  }
  if (!c.is_point(c.peek())) c.fail("unknown option " + c.what(c.peek()));
  c.point_ucs(su);
  if (c.kw("CENTER", "C")) {
    c.point_ucs(cu);
    // The arc takes the height of the start point, whatever height the centre was given with.
    cu[2] = su[2];
    return arc_from_centre(c, cu, su);
  }
  if (c.kw("END", "E")) {
    c.point_ucs(eu);
    if (!c.kw("RADIUS", "R")) c.fail("only the radius form is supported after the end point, got " + c.what(c.peek()));
    double r = c.real();
    double dx = eu[0] - su[0], dy = eu[1] - su[1], chord = std::hypot(dx, dy);
    if (chord < 1e-12) c.fail("the end point is the start point");
    // Half the chord is the smallest possible radius. The tolerance admits a half circle whose
    // radius was rounded slightly short, and the max with 0 below then keeps the square root from
    // a negative argument.
    if (std::fabs(r) * 2 < chord - 1e-12) c.fail("the radius is too small for the two points");
    // Signed distance from the chord's middle to the centre, positive to the left of the way from
    // start to end. From (0,0) to (6,0) with radius 5, h is 4 and the centre (3,4), so the
    // counter-clockwise arc is the smaller one; with -5 the centre is (3,-4) and the arc the
    // larger one.
    double h = std::sqrt(std::max(0.0, r * r - chord * chord / 4)) * (r < 0 ? -1 : 1);
    double ctr[3] = {(su[0] + eu[0]) / 2 - h * dy / chord, (su[1] + eu[1]) / 2 + h * dx / chord, su[2]};
    return make_arc(c.d, ctr, std::fabs(r), ang_of(ctr, su), ang_of(ctr, eu));
  }
  c.fail("the three-point form is not supported, got " + c.what(c.peek()));
}
HCMD_REGISTER("_ARC", cmd_arc);

// A justification keyword with the values that cmd_text writes as groups 72 (h) and 73 (v).
struct just {
  const char* kw;
  int h, v;
};
const just k_just[] = {{"TL", 0, 3}, {"TC", 1, 3}, {"TR", 2, 3}, {"ML", 0, 2}, {"MC", 1, 2}, {"MR", 2, 2},
                       {"BL", 0, 1}, {"BC", 1, 1}, {"BR", 2, 1}, {"CENTER", 1, 0}, {"MIDDLE", 4, 0},
                       {"RIGHT", 2, 0}, {"LEFT", 0, 0}};

// Tries the table in order and returns the first entry that the next token matches, or null when
// none does. Two-letter codes serve as their own abbreviation; the words shorten to their first
// letter.
const just* read_just(cmd_ctx& c) {
  for (const just& j : k_just) {
    const char* ab = std::strlen(j.kw) == 2 ? j.kw : j.kw[0] == 'C' ? "C" : j.kw[0] == 'M' ? "M" : j.kw[0] == 'R' ? "R" : "L";
    if (c.kw(j.kw, ab)) return &j;
  }
  return nullptr;
}

void cmd_text(cmd_ctx& c) {
  database* d = c.d;
  zstr style = d->textstyle;
  const just* j = nullptr;
  // "_S" may come several times and returns to the same prompt, the last style winning. A
  // justification or a point ends the loop, so a style has to be typed before the justification.
  for (;;) {
    if (c.kw("STYLE", "S")) {
      style = c.text();
      if (hdb_tbl_find(d, TB_STYLE, style) < 0) c.fail("text style " + hdb_utf8(style) + " not found");
      continue;
    }
    if (c.kw("JUSTIFY", "J")) {
      j = read_just(c);
      if (!j) c.fail("unsupported justification " + c.what(c.peek()));
      break;
    }
    if (c.is_point(c.peek())) break;
    j = read_just(c);
    if (!j) c.fail("unknown option " + c.what(c.peek()));
    break;
  }
  double pu[3];
  c.point_ucs(pu);
  const entity& st = d->ents[hdb_tbl_find(d, TB_STYLE, style)];
  double h = hdb_get_real(st, 40, 0);
  // A style with a fixed height has no height prompt. Reading a number here regardless would
  // swallow the rotation and shift the tokens after it.
  if (h == 0) {
    h = c.real();
    if (!(h > 0)) c.fail("the height must be above 0");
  }
  double rot = c.real();
  zstr value = c.text();
  double n[3], pw[3], pe[3];
  ucs_normal(d, n);
  hdb_ucs_to_wcs(d, pu, pw, false);
  hdb_wcs_to_ecs(n, pw, pe);
  std::vector<gval> g = base_groups(d);
  g.push_back(hdb_gpt(10, pe));
  g.push_back(hdb_greal(40, h));
  g.push_back(hdb_gstr(d, 1, value));
  g.push_back(hdb_greal(50, ecs_angle(d, n, rot * M_PI / 180.0)));
  g.push_back(hdb_greal(41, hdb_get_real(st, 41, 1)));
  g.push_back(hdb_gstr(d, 7, hdb_get_str(st, 2)));
  // Left justification (0, 0) is written like text without any justification. The others carry the
  // given point as group 11 too, the alignment point that groups 72 and 73 refer to.
  if (j && (j->h || j->v)) {
    g.push_back(hdb_gint(72, j->h));
    g.push_back(hdb_gpt(11, pe));
    g.push_back(hdb_gint(73, j->v));
  }
  g.push_back(hdb_gpt(210, n));
  hcmd_make(d, g, ZT_T("TEXT"));
}
HCMD_REGISTER("_TEXT", cmd_text);

// ---- Zoom ----------------------------------------------------------------------------
void push_view(database* d, const view_state& v) {
  // Saves the current view before replacing it and drops the oldest once more than 10 are held.
  // Callers must therefore finish and check the new view first.
  d->view_prev.push_back(d->view);
  if (d->view_prev.size() > 10) d->view_prev.erase(d->view_prev.begin());
  d->view = v;
}

// Projects with the view still in force, not with the caller's edited copy.
void to_dcs(database* d, const double w[3], double out[3]) { hdb_wcs_to_dcs(d->view, w, out, false); }

void cmd_zoom(cmd_ctx& c) {
  database* d = c.d;
  view_state v = d->view;
  if (c.kw("CENTER", "C")) {
    double w[3], p[3];
    c.point(w);
    if (!c.enter()) {
      double hgt = c.real();
      if (!(hgt > 0)) c.fail("the height must be above 0");
      v.size = hgt;
    }
    to_dcs(d, w, p);
    v.ctr[0] = p[0];
    v.ctr[1] = p[1];
    push_view(d, v);
    return;
  }
  if (c.kw("PREVIOUS", "P")) {
    if (d->view_prev.empty()) c.fail("no previous view");
    // Goes around push_view on purpose: pushing here would put the view being left on the list,
    // and repeated calls would swing between two views instead of stepping back.
    d->view = d->view_prev.back();
    d->view_prev.pop_back();
    return;
  }
  if (c.kw("WINDOW", "W")) {
    double a[3], b[3], pa[3], pb[3];
    c.point(a);
    c.point(b);
    to_dcs(d, a, pa);
    to_dcs(d, b, pb);
    double w = std::fabs(pb[0] - pa[0]), h = std::fabs(pb[1] - pa[1]);
    if (w < 1e-12 && h < 1e-12) c.fail("the window has no size");
    v.ctr[0] = (pa[0] + pb[0]) / 2;
    v.ctr[1] = (pa[1] + pb[1]) / 2;
    // The size is a view height, so the window's width is turned into the height it needs. A
    // window 40 wide and 10 high at aspect 2 gives max(10, 20) = 20, and all of it fits.
    v.size = std::max(h, w / v.aspect);
    push_view(d, v);
    return;
  }
  if (c.kw("SCALE", "S")) {
    // "<n>X": n times the current magnification (the view height divided
    // by n); "<n>": a view height of the drawing's default height over n.
    std::string s = zt_to_utf8(c.text().c_str());
    bool rel = !s.empty() && (s.back() == 'x' || s.back() == 'X');
    if (rel) s.pop_back();
    char* end = nullptr;
    double f = std::strtod(s.c_str(), &end);
    // The check on *end refuses trailing characters, so "2abc" fails instead of counting as 2.
    if (s.empty() || !end || *end || !(f > 0)) c.fail("the scale must be a number above 0, optionally followed by X");
    v.size = rel ? v.size / f : view_state{}.size / f;
    push_view(d, v);
    return;
  }
  if (c.kw("EXTENTS", "E") || c.kw("ALL", "A")) {
    // Inverted limits, so that the first point sets both of them.
    double lo[3] = {1e300, 1e300, 1e300}, hi[3] = {-1e300, -1e300, -1e300};
    bool any = false;
    for (int i : d->main) {
      const entity& e = d->ents[i];
      if (e.erased || e.sub) continue;
      std::vector<double> s;
      hdb_outline(d, i, s);
      for (size_t k = 0; k + 2 < s.size(); k += 3) {
        double p[3];
        to_dcs(d, &s[k], p);
        for (int m = 0; m < 2; m++) {
          lo[m] = std::min(lo[m], p[m]);
          hi[m] = std::max(hi[m], p[m]);
        }
        any = true;
      }
    }
    // With nothing to show, centre and size stay as they are, though the view is still pushed. The
    // lower limit of 1e-6 keeps a lone point from giving a view of height 0.
    if (any) {
      v.ctr[0] = (lo[0] + hi[0]) / 2;
      v.ctr[1] = (lo[1] + hi[1]) / 2;
      v.size = std::max(std::max(hi[1] - lo[1], (hi[0] - lo[0]) / v.aspect), 1e-6);
    }
    push_view(d, v);
    return;
  }
  c.fail("unknown option " + c.what(c.peek()));
}
HCMD_REGISTER("_ZOOM", cmd_zoom);

// The view commands take their points in the world when WORLDVIEW is 1 (the
// host's default), else in the UCS.
// A direction (VPOINT's view point) does not move with the UCS's origin.
static void view_point(cmd_ctx& c, double w[3], bool direction) {
  double u[3];
  c.point_ucs(u);
  // With WORLDVIEW at 1 the typed numbers are used unchanged as world coordinates.
  if (hdb_sysvar_int("WORLDVIEW", 1) == 1)
    std::memcpy(w, u, sizeof u);
  else
    hdb_ucs_to_wcs(c.d, u, w, direction);
}

// "_VPOINT" with a point: the view looks from that point towards the
// target; the twist goes back to 0 as the host's does.
void cmd_vpoint(cmd_ctx& c) {
  database* d = c.d;
  double w[3];
  view_point(c, w, true);
  // hdb_norm also scales w to length 1 in place, so the view keeps the direction but not the
  // distance.
  if (hdb_norm(w) < 1e-12) c.fail("the view point is the target");
  view_state v = d->view;
  std::memcpy(v.dir, w, sizeof w);
  v.twist = 0;
  push_view(d, v);
}
HCMD_REGISTER("_VPOINT", cmd_vpoint);

// "_DVIEW": a selection (Enter for none), then "_TWIST" angle (degrees) or
// "_POINTS" target and camera, until Enter.
void cmd_dview(cmd_ctx& c) {
  database* d = c.d;
  // The selection has no effect on the view, but its tokens must be consumed, including the Enter
  // for none, which would otherwise end the option loop.
  c.objects();
  // All options work on this one copy, so the command adds a single entry to the previous views,
  // and a failure changes nothing.
  view_state v = d->view;
  for (;;) {
    if (c.enter()) break;
    if (c.kw("TWIST", "TW")) {
      // fmod keeps the sign of the typed angle, hence the added turn: -90 becomes 270 degrees, 3
      // pi/2.
      v.twist = std::fmod(c.real(), 360.0) * M_PI / 180.0;
      if (v.twist < 0) v.twist += 2 * M_PI;
    } else if (c.kw("POINTS", "PO")) {
      double t[3], cam[3];
      view_point(c, t, false);
      view_point(c, cam, false);
      double dir[3] = {cam[0] - t[0], cam[1] - t[1], cam[2] - t[2]};
      if (hdb_norm(dir) < 1e-12) c.fail("the camera is the target");
      std::memcpy(v.target, t, sizeof t);
      std::memcpy(v.dir, dir, sizeof dir);
    } else {
      c.fail("only the TWist and POints options are supported, got " + c.what(c.peek()));
    }
  }
  push_view(d, v);
}
HCMD_REGISTER("_DVIEW", cmd_dview);

// ---- Area --------------------------------------------------------------------------------
}  // namespace

// Returns false for an object of a type not handled here or a region without usable data; the
// caller must not use the two results then.
bool hcmd_area_of(database* d, int idx, double* per, double* area) {
  const entity& e = d->ents[idx];
  if (e.type == ZT_T("CIRCLE")) {
    double r = hdb_get_real(e, 40, 0);
    *per = 2 * M_PI * r;
    *area = M_PI * r * r;
    return true;
  }
  if (e.type == ZT_T("ELLIPSE")) {
    double mj[3] = {1, 0, 0};
    hdb_get_pt(e, 11, mj);
    double a = std::sqrt(hdb_dot(mj, mj)), b = a * hdb_get_real(e, 40, 1);
    // Ramanujan's approximation, since an ellipse's perimeter has no closed formula. For half axes
    // 2 and 1, hh is 1/9; for equal ones it is 0 and the result is exactly 2 pi a.
    double hh = (a - b) * (a - b) / ((a + b) * (a + b));
    *per = M_PI * (a + b) * (1 + 3 * hh / (10 + std::sqrt(4 - 3 * hh)));
    *area = M_PI * a * b;
    return true;
  }
  if (e.type == ZT_T("REGION")) {
    solid_rec s;
    // The perimeter and the area are the first two parameters, so a shorter list is refused before
    // it is indexed.
    if (!hdb_solid_read(e, &s) || s.par.size() < 2) return false;
    *per = s.par[0];
    *area = s.par[1];
    return true;
  }
  if (e.type == ZT_T("LWPOLYLINE") || e.type == ZT_T("POLYLINE")) return hcmd_pline_measure(d, idx, per, area);
  return false;
}

namespace {
void cmd_area(cmd_ctx& c) {
  if (!c.kw("OBJECT", "O")) c.fail("only the Object form is supported, got " + c.what(c.peek()));
  int idx = c.entity();
  double per = 0, area = 0;
  if (!hcmd_area_of(c.d, idx, &per, &area)) c.fail("the selected object has no area");
  // Reached only after a successful measurement, so a refused object leaves the last stored values
  // in place.
  c.d->perimeter = per;
  c.d->area = area;
}
HCMD_REGISTER("_AREA", cmd_area);
}  // namespace
