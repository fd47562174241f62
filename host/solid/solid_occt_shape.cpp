// Construction records as exact shapes, each kind in its own frame and
// then placed: boxes, cylinders and cones, elliptic cones (a cone scaled
// across), circles extruded straight or with a taper, any other closed
// profile or region extruded straight, a circle swept along
// an arc (a part of a torus) or along a polyline (its pieces joined), the
// revolution of a profile about an axis of its frame, the loft of two
// circles and the booleans of their operands.
#include <cmath>
#include <cstring>

#include <BRep_Tool.hxx>
#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_GTransform.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepOffsetAPI_ThruSections.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCone.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepPrimAPI_MakeRevol.hxx>
#include <BRepPrimAPI_MakeTorus.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <GC_MakeArcOfEllipse.hxx>
#include <Standard_Failure.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Ax2.hxx>
#include <gp_Circ.hxx>
#include <gp_Elips.hxx>
#include <gp_GTrsf.hxx>
#include <gp_Trsf.hxx>

#include "host/cmd/cmd_internal.h"
#include "host/solid/solid_occt.h"

namespace {
const double k_tiny = 1e-9;

gp_Pnt pnt(const double* p) { return gp_Pnt(p[0], p[1], p[2]); }
gp_Dir dir_of(const double* v) { return gp_Dir(v[0], v[1], v[2]); }

// The shape carried by a placement (rows of a 3x4 matrix): a rigid motion,
// a uniform scale or a mirror by a plain transform, any other affine map by
// a general one.
bool placed(const TopoDS_Shape& s, const double m[12], TopoDS_Shape* out) {
  const double* a = m;
  double det = a[0] * (a[5] * a[10] - a[6] * a[9]) - a[1] * (a[4] * a[10] - a[6] * a[8]) +
               a[2] * (a[4] * a[9] - a[5] * a[8]);
  if (std::fabs(det) < 1e-18) return false;
  double sc = std::cbrt(std::fabs(det));
  bool ortho = true;
  for (int i = 0; i < 3 && ortho; i++)
    for (int j = 0; j < 3 && ortho; j++) {
      double dot = 0;
      for (int k = 0; k < 3; k++) dot += a[k * 4 + i] * a[k * 4 + j];
      if (std::fabs(dot / (sc * sc) - (i == j ? 1 : 0)) > 1e-9) ortho = false;
    }
  bool ident = true;
  for (int k = 0; k < 12; k++)
    if (std::fabs(a[k] - ((k == 0 || k == 5 || k == 10) ? 1 : 0)) > 1e-15) ident = false;
  if (ident) {
    *out = s;
    return true;
  }
  if (ortho && det > 0) {
    gp_Trsf t;
    t.SetValues(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9], a[10], a[11]);
    *out = BRepBuilderAPI_Transform(s, t, true).Shape();
    return true;
  }
  if (ortho) {
    // A mirror: through the local XY plane first, then the proper motion
    // that is left.
    gp_Trsf mir;
    mir.SetMirror(gp_Ax2(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1)));
    TopoDS_Shape m1 = BRepBuilderAPI_Transform(s, mir, true).Shape();
    gp_Trsf t;
    t.SetValues(a[0], a[1], -a[2], a[3], a[4], a[5], -a[6], a[7], a[8], a[9], -a[10], a[11]);
    *out = BRepBuilderAPI_Transform(m1, t, true).Shape();
    return true;
  }
  gp_GTrsf g;
  for (int i = 0; i < 3; i++)
    for (int j = 0; j < 3; j++) g.SetValue(i + 1, j + 1, a[i * 4 + j]);
  g.SetTranslationPart(gp_XYZ(a[3], a[7], a[11]));
  *out = BRepBuilderAPI_GTransform(s, g, true).Shape();
  return true;
}

gp_Ax2 z_axis(double h) { return gp_Ax2(gp_Pnt(0, 0, 0), gp_Dir(0, 0, h < 0 ? -1 : 1)); }

// The frame's axes of a normal by the arbitrary-axis rule.
void arb_axes(const double n[3], double x[3], double y[3]) {
  double nn[3] = {n[0], n[1], n[2]};
  hdb_arb_axis(nn, x, y);
}

// A profile record (a kid of a revolution) as a wire in its parent's
// frame; closed tells whether it closes by itself.
bool profile_wire(const solid_rec& p, TopoDS_Wire* w, bool* closed) {
  if (p.kind == ZT_T("REGION")) {
    // A region: the outline it keeps, in the region's frame.
    if (p.kids.empty()) return false;
    TopoDS_Wire kw;
    TopoDS_Shape s;
    if (!profile_wire(p.kids[0], &kw, closed) || !placed(kw, p.m, &s)) return false;
    *w = TopoDS::Wire(s);
    *closed = true;
    return true;
  }
  const std::vector<double>& v = p.par;
  BRepBuilderAPI_MakeWire mw;
  *closed = false;
  const zstr& k = p.kind;
  if (k == ZT_T("LINE") && v.size() >= 6) {
    if (gp_Pnt(v[0], v[1], v[2]).Distance(gp_Pnt(v[3], v[4], v[5])) < k_tiny) return false;
    mw.Add(BRepBuilderAPI_MakeEdge(gp_Pnt(v[0], v[1], v[2]), gp_Pnt(v[3], v[4], v[5])).Edge());
  } else if ((k == ZT_T("CIRCLE") || k == ZT_T("ARC")) && !v.empty() && v[0] > 0) {
    gp_Circ c(gp_Ax2(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1), gp_Dir(1, 0, 0)), v[0]);
    if (k == ZT_T("CIRCLE")) {
      mw.Add(BRepBuilderAPI_MakeEdge(c).Edge());
      *closed = true;
    } else {
      if (v.size() < 3) return false;
      double a1 = v[2];
      while (a1 <= v[1]) a1 += 2 * M_PI;
      mw.Add(BRepBuilderAPI_MakeEdge(c, v[1], a1).Edge());
    }
  } else if (k == ZT_T("ELLIPSE") && v.size() >= 4 && v[0] > 0 && v[1] > 0) {
    double a = v[0], b = v[0] * v[1];
    double t0 = v[2], t1 = v[3];
    while (t1 <= t0) t1 += 2 * M_PI;
    // The major axis along the frame's X; a ratio above 1 turns the axes.
    gp_Ax2 ax(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1), gp_Dir(1, 0, 0));
    if (b > a) {
      ax = gp_Ax2(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1), gp_Dir(0, 1, 0));
      std::swap(a, b);
      t0 -= M_PI / 2;
      t1 -= M_PI / 2;
    }
    gp_Elips e(ax, a, b);
    if (t1 - t0 >= 2 * M_PI - 1e-12) {
      mw.Add(BRepBuilderAPI_MakeEdge(e).Edge());
      *closed = true;
    } else {
      mw.Add(BRepBuilderAPI_MakeEdge(e, t0, t1).Edge());
    }
  } else if (k == ZT_T("LWPOLYLINE") && v.size() >= 7) {
    bool cl = ((int)v[0] & 1) != 0;
    size_t n = (v.size() - 1) / 3;
    size_t nseg = cl ? n : n - 1;
    for (size_t i = 0; i < nseg; i++) {
      const double* a = &v[1 + 3 * i];
      const double* b = &v[1 + 3 * ((i + 1) % n)];
      gp_Pnt pa(a[0], a[1], 0), pb(b[0], b[1], 0);
      if (pa.Distance(pb) < k_tiny) continue;
      double bulge = a[2];
      if (std::fabs(bulge) < 1e-12) {
        mw.Add(BRepBuilderAPI_MakeEdge(pa, pb).Edge());
      } else {
        // The arc's middle point: the chord's middle moved across by the
        // sagitta (bulge times half the chord, to the left for a positive bulge).
        double dx = b[0] - a[0], dy = b[1] - a[1], chord = std::hypot(dx, dy);
        double sag = bulge * chord / 2;
        gp_Pnt mid((a[0] + b[0]) / 2 + sag * dy / chord, (a[1] + b[1]) / 2 - sag * dx / chord, 0);
        GC_MakeArcOfCircle arc(pa, mid, pb);
        if (!arc.IsDone()) return false;
        mw.Add(BRepBuilderAPI_MakeEdge(arc.Value()).Edge());
      }
    }
    *closed = cl;
  } else if (k == ZT_T("OUTLINE") && v.size() >= 6) {
    for (size_t i = 0; i + 5 < v.size(); i += 6) {
      gp_Pnt pa(v[i], v[i + 1], v[i + 2]), pb(v[i + 3], v[i + 4], v[i + 5]);
      if (pa.Distance(pb) >= k_tiny) mw.Add(BRepBuilderAPI_MakeEdge(pa, pb).Edge());
    }
  } else {
    return false;
  }
  if (!mw.IsDone()) return false;
  TopoDS_Shape s;
  if (!placed(mw.Wire(), p.m, &s)) return false;
  *w = TopoDS::Wire(s);
  if (!*closed) *closed = w->Closed();
  return true;
}

// Closes an open profile with the axis it turns about: the end off the
// axis joined to its foot on the axis, and that foot to the other end.
bool closed_by_axis(const TopoDS_Wire& w, int axis, TopoDS_Wire* out) {
  BRepBuilderAPI_MakeWire mw(w);
  TopoDS_Vertex v1, v2;
  TopExp::Vertices(w, v1, v2);
  gp_Pnt a = BRep_Tool::Pnt(v1), b = BRep_Tool::Pnt(v2);
  auto foot = [axis](const gp_Pnt& p) {
    gp_Pnt f(0, 0, 0);
    f.SetCoord(axis + 1, p.Coord(axis + 1));
    return f;
  };
  gp_Pnt fa = foot(a), fb = foot(b);
  // Only a profile that reaches the axis closes a volume there (a dome
  // from an arc that ends on its axis); a tube is no solid.
  if (a.Distance(fa) > k_tiny && b.Distance(fb) > k_tiny) return false;
  if (b.Distance(fb) > k_tiny) mw.Add(BRepBuilderAPI_MakeEdge(b, fb).Edge());
  if (fb.Distance(fa) > k_tiny) mw.Add(BRepBuilderAPI_MakeEdge(fb, fa).Edge());
  if (fa.Distance(a) > k_tiny) mw.Add(BRepBuilderAPI_MakeEdge(fa, a).Edge());
  if (!mw.IsDone()) return false;
  *out = mw.Wire();
  return out->Closed();
}

bool revolution(const solid_rec& r, TopoDS_Shape* out) {
  if (r.par.size() < 2 || r.kids.empty()) return false;
  int axis = (int)r.par[0];
  if (axis < 0 || axis > 2) return false;
  double ang = r.par[1];
  const solid_rec& p = r.kids[0];
  TopoDS_Shape prof;
  if ((p.kind == ZT_T("REGION") && p.kids.empty()) || p.kind == ZT_T("3DSOLID") || p.kind == ZT_T("SURFACE")) {
    return false;  // a region of an earlier build keeps no outline to turn
  }
  TopoDS_Wire w;
  bool closed = false;
  if (!profile_wire(p, &w, &closed)) return false;
  if (!closed && !closed_by_axis(w, axis, &w)) return false;
  BRepBuilderAPI_MakeFace mf(w, true);
  if (!mf.IsDone()) return false;
  double d[3] = {0, 0, 0};
  d[axis] = 1;
  gp_Ax1 ax(gp_Pnt(0, 0, 0), dir_of(d));
  double rad = std::fabs(ang) >= 360 - 1e-9 ? 2 * M_PI : ang * M_PI / 180;
  BRepPrimAPI_MakeRevol rv(mf.Face(), ax, rad);
  if (!rv.IsDone()) return false;
  *out = rv.Shape();
  return true;
}

// A circle along a polyline: a cylinder along each straight piece and a
// part of a torus along each arc, joined.
bool path_sweep(const solid_rec& s, TopoDS_Shape* out) {
  const std::vector<double>& p = s.par;
  if (p.size() < 9) return false;
  double r = p[0];
  const double* pc = &p[2];
  size_t n = (size_t)p[8], at = 9;
  struct piece {
    bool arc;
    const double *a, *b, *c, *nn;
    double R, a0, sweep;
  };
  std::vector<piece> ps;
  for (size_t i = 0; i < n; i++) {
    if (at + 7 > p.size()) return false;
    piece q{p[at] != 0, &p[at + 1], &p[at + 4], nullptr, nullptr, 0, 0, 0};
    at += 7;
    if (q.arc) {
      if (at + 9 > p.size()) return false;
      q.c = &p[at];
      q.nn = &p[at + 3];
      q.R = p[at + 6];
      q.a0 = p[at + 7];
      q.sweep = p[at + 8];
      at += 9;
    }
    ps.push_back(q);
  }
  if (ps.empty() || !(r > 0)) return false;
  // The tube follows the section's centre: the path moved from its end
  // nearest the section.
  const double* from = hcmd_section_at_end(pc, ps.front().a, ps.back().b) ? ps.back().b : ps.front().a;
  gp_Vec off(pc[0] - from[0], pc[1] - from[1], pc[2] - from[2]);
  TopoDS_Shape all;
  bool first = true;
  for (const piece& q : ps) {
    TopoDS_Shape one;
    if (!q.arc) {
      gp_Vec d(pnt(q.a), pnt(q.b));
      if (d.Magnitude() < k_tiny) continue;
      one = BRepPrimAPI_MakeCylinder(gp_Ax2(pnt(q.a).Translated(off), gp_Dir(d)), r, d.Magnitude()).Shape();
    } else {
      if (!(q.R > r)) return false;
      double x[3], y[3];
      arb_axes(q.nn, x, y);
      // The start's direction from the centre; the arc turns towards the
      // end, counter-clockwise about the normal or the other way.
      gp_Vec xs(pnt(q.c), pnt(q.a));
      gp_Dir nd = dir_of(q.nn);
      gp_Vec to_b(pnt(q.c), pnt(q.b));
      gp_Vec ccw_end = xs.Rotated(gp_Ax1(gp_Pnt(0, 0, 0), nd), q.sweep);
      if ((ccw_end - to_b).Magnitude() > 1e-6 * (1 + q.R)) nd.Reverse();
      gp_Ax2 ax(pnt(q.c).Translated(off), nd, gp_Dir(xs));
      one = BRepPrimAPI_MakeTorus(ax, q.R, r, q.sweep).Shape();
    }
    if (first) all = one;
    else all = BRepAlgoAPI_Fuse(all, one).Shape();
    first = false;
  }
  if (first) return false;
  *out = all;
  return true;
}

bool local_shape(const solid_rec& r, TopoDS_Shape* out);

bool boolean_shape(const solid_rec& r, TopoDS_Shape* out) {
  if (r.kids.empty()) return false;
  std::vector<TopoDS_Shape> ops;
  for (const solid_rec& k : r.kids) {
    TopoDS_Shape s;
    if (!hsol_shape_of(k, &s)) return false;
    ops.push_back(s);
  }
  TopoDS_Shape acc = ops[0];
  for (size_t i = 1; i < ops.size(); i++) {
    if (r.kind == ZT_T("UNION")) acc = BRepAlgoAPI_Fuse(acc, ops[i]).Shape();
    else if (r.kind == ZT_T("SUBTRACT")) acc = BRepAlgoAPI_Cut(acc, ops[i]).Shape();
    else acc = BRepAlgoAPI_Common(acc, ops[i]).Shape();
  }
  *out = acc;
  return true;
}

bool local_shape(const solid_rec& r, TopoDS_Shape* out) {
  const std::vector<double>& p = r.par;
  const zstr& k = r.kind;
  if (k == ZT_T("BOX") && p.size() >= 3) {
    double l = std::fabs(p[0]), w = std::fabs(p[1]), h = std::fabs(p[2]);
    if (l < k_tiny || w < k_tiny || h < k_tiny) return false;
    *out = BRepPrimAPI_MakeBox(gp_Pnt(-l / 2, -w / 2, -h / 2), l, w, h).Shape();
    return true;
  }
  if ((k == ZT_T("CYLINDER") || k == ZT_T("CONE")) && p.size() >= 2) {
    if (!(p[0] > 0) || std::fabs(p[1]) < k_tiny) return false;
    if (k == ZT_T("CYLINDER")) *out = BRepPrimAPI_MakeCylinder(z_axis(p[1]), p[0], std::fabs(p[1])).Shape();
    else *out = BRepPrimAPI_MakeCone(z_axis(p[1]), p[0], 0, std::fabs(p[1])).Shape();
    return true;
  }
  if (k == ZT_T("ECONE") && p.size() >= 3) {
    if (!(p[0] > 0) || !(p[1] > 0) || std::fabs(p[2]) < k_tiny) return false;
    TopoDS_Shape cone = BRepPrimAPI_MakeCone(z_axis(p[2]), p[0], 0, std::fabs(p[2])).Shape();
    double across[12] = {1, 0, 0, 0, 0, p[1] / p[0], 0, 0, 0, 0, 1, 0};
    return placed(cone, across, out);
  }
  if (k == ZT_T("EXTRUSION") && p.size() >= 4 && p[2] == 0 && p[3] > 0) {
    // A circle: its centre in the middle of the record's box across, its
    // plane at the box's end the height leaves from.
    double h = p[0], r1 = p[3], r2 = p[3] - std::fabs(h) * std::tan(p[1] * M_PI / 180.0);
    if (std::fabs(h) < k_tiny || r2 < 0) return false;
    double cx = (r.lo[0] + r.hi[0]) / 2, cy = (r.lo[1] + r.hi[1]) / 2, cz = h > 0 ? r.lo[2] : r.hi[2];
    gp_Ax2 ax(gp_Pnt(cx, cy, cz), gp_Dir(0, 0, h < 0 ? -1 : 1));
    if (std::fabs(r1 - r2) < 1e-12) *out = BRepPrimAPI_MakeCylinder(ax, r1, std::fabs(h)).Shape();
    else *out = BRepPrimAPI_MakeCone(ax, r1, r2, std::fabs(h)).Shape();
    return true;
  }
  if (k == ZT_T("EXTRUSION") && p.size() >= 4 && p[1] == 0 && p[2] == 0 && !r.kids.empty()) {
    // Any other closed profile, kept in the solid's frame: its face moved
    // along the frame's Z by the height.
    TopoDS_Wire w;
    bool closed = false;
    if (std::fabs(p[0]) < k_tiny || !profile_wire(r.kids[0], &w, &closed) || !closed) return false;
    BRepBuilderAPI_MakeFace mf(w, true);
    if (!mf.IsDone()) return false;
    BRepPrimAPI_MakePrism pr(mf.Face(), gp_Vec(0, 0, p[0]));
    if (!pr.IsDone()) return false;
    *out = pr.Shape();
    return true;
  }
  if (k == ZT_T("SWEEP") && p.size() >= 3) {
    if (!(p[0] > 0) || !(p[1] > p[0]) || std::fabs(p[2]) < 1e-12) return false;
    gp_Ax2 ax(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1), gp_Dir(1, 0, 0));
    *out = BRepPrimAPI_MakeTorus(ax, p[1], p[0], std::fabs(p[2])).Shape();
    return true;
  }
  if (k == ZT_T("PATHSWEEP")) return path_sweep(r, out);
  if (k == ZT_T("REVOLUTION")) return revolution(r, out);
  if (k == ZT_T("LOFT") && p.size() >= 13 && p[0] == 2 && p[1] > 0 && p[2] > 0) {
    BRepOffsetAPI_ThruSections ts(true, true);
    for (int i = 0; i < 2; i++) {
      gp_Circ c(gp_Ax2(pnt(&p[4 + 3 * i]), dir_of(&p[10])), p[1 + i]);
      ts.AddWire(BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(c).Edge()).Wire());
    }
    ts.Build();
    if (!ts.IsDone()) return false;
    *out = ts.Shape();
    return true;
  }
  if (k == ZT_T("UNION") || k == ZT_T("SUBTRACT") || k == ZT_T("INTERSECT")) return boolean_shape(r, out);
  return false;
}
}  // namespace

bool hsol_placed(const TopoDS_Shape& s, const double m[12], TopoDS_Shape* out) {
  try {
    return placed(s, m, out);
  } catch (const Standard_Failure&) {
    return false;
  }
}

bool hsol_shape_of(const solid_rec& r, TopoDS_Shape* out) {
  try {
    TopoDS_Shape s;
    if (!local_shape(r, &s) || s.IsNull()) return false;
    return placed(s, r.m, out);
  } catch (const Standard_Failure&) {
    return false;
  }
}
