// Geometry of the database: the arbitrary-axis rule, UCS and view
// conversions, acedTrans, insert transforms, rigid transforms of entities
// (with their 1011 extended-data points), outlines and extents, and the
// substitute's own encoding of command-made solids.
#include <cmath>
#include <array>
#include <cstring>

#include "host/control.h"
#include "host/db/db_internal.h"
#include "host/solid/solid_eval.h"
#include "host/geom.h"

// Scales v to unit length in place and returns its former length. A vector of length 1e-300 or
// less stays as it is, so callers that need a real direction test the returned length.
double hdb_norm(double v[3]) {
  double l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  if (l > 1e-300) {
    v[0] /= l;
    v[1] /= l;
    v[2] /= l;
  }
  return l;
}
// The product is built in r first, so o may be the same array as a or b.
void hdb_cross(const double a[3], const double b[3], double o[3]) {
  double r[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
  o[0] = r[0];
  o[1] = r[1];
  o[2] = r[2];
}
double hdb_dot(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// The 1/64 test assumes a unit normal, hence the normalized copy. For n = (0,0,1) both components
// are small, so ax = Y x n = (1,0,0) and ay = (0,1,0), the world axes. For n = (1,0,0) the world Z
// is used instead, giving ax = (0,1,0) and ay = (0,0,1).
void hdb_arb_axis(const double nin[3], double ax[3], double ay[3]) {
  double n[3] = {nin[0], nin[1], nin[2]};
  hdb_norm(n);
  if (std::fabs(n[0]) < 1.0 / 64 && std::fabs(n[1]) < 1.0 / 64) {
    static const double wy[3] = {0, 1, 0};
    hdb_cross(wy, n, ax);
  } else {
    static const double wz[3] = {0, 0, 1};
    hdb_cross(wz, n, ax);
  }
  hdb_norm(ax);
  hdb_cross(n, ax, ay);
  hdb_norm(ay);
}

// Uses the coordinates of p as weights on the three axes. No origin is involved, so points and
// directions convert alike, and the local r allows out to be p.
void hdb_ecs_to_wcs(const double nin[3], const double p[3], double out[3]) {
  double n[3] = {nin[0], nin[1], nin[2]}, ax[3], ay[3];
  hdb_norm(n);
  hdb_arb_axis(n, ax, ay);
  double r[3];
  for (int i = 0; i < 3; i++) r[i] = p[0] * ax[i] + p[1] * ay[i] + p[2] * n[i];
  std::memcpy(out, r, sizeof r);
}

// The axes are perpendicular unit vectors, so the inverse of hdb_ecs_to_wcs is just a dot product
// with each.
void hdb_wcs_to_ecs(const double nin[3], const double p[3], double out[3]) {
  double n[3] = {nin[0], nin[1], nin[2]}, ax[3], ay[3];
  hdb_norm(n);
  hdb_arb_axis(n, ax, ay);
  double r[3] = {hdb_dot(ax, p), hdb_dot(ay, p), hdb_dot(n, p)};
  std::memcpy(out, r, sizeof r);
}

// The UCS record holds X and Y; Z is derived here on each use, which keeps the frame right-handed
// after either axis changes.
static void ucs_z(const ucs_frame& u, double z[3]) {
  hdb_cross(u.x, u.y, z);
  hdb_norm(z);
}

// With disp set, p is a displacement and the UCS origin is left out, so only its direction
// changes.
void hdb_ucs_to_wcs(database* d, const double p[3], double out[3], bool disp) {
  double z[3];
  ucs_z(d->ucs, z);
  double r[3];
  for (int i = 0; i < 3; i++) r[i] = (disp ? 0 : d->ucs.org[i]) + p[0] * d->ucs.x[i] + p[1] * d->ucs.y[i] + p[2] * z[i];
  std::memcpy(out, r, sizeof r);
}

// Subtracts the origin first and then projects. The dot products undo hdb_ucs_to_wcs only while
// ucs.x and ucs.y are perpendicular unit vectors.
void hdb_wcs_to_ucs(database* d, const double p[3], double out[3], bool disp) {
  double z[3], q[3];
  ucs_z(d->ucs, z);
  for (int i = 0; i < 3; i++) q[i] = p[i] - (disp ? 0 : d->ucs.org[i]);
  double r[3] = {hdb_dot(q, d->ucs.x), hdb_dot(q, d->ucs.y), hdb_dot(q, z)};
  std::memcpy(out, r, sizeof r);
}

// Starts from the arbitrary axes of the view direction and turns them by the twist, in radians.
// For dir (0,0,1) and a twist of 90 degrees, x becomes (0,-1,0) and y becomes (1,0,0), so the
// picture appears turned counterclockwise.
void hdb_view_axes(const view_state& v, double x[3], double y[3], double z[3]) {
  double ax[3], ay[3];
  double n[3] = {v.dir[0], v.dir[1], v.dir[2]};
  hdb_norm(n);
  hdb_arb_axis(n, ax, ay);
  double c = std::cos(v.twist), s = std::sin(v.twist);
  for (int i = 0; i < 3; i++) {
    x[i] = c * ax[i] - s * ay[i];
    y[i] = s * ax[i] + c * ay[i];
    z[i] = n[i];
  }
}

// The view target is the origin of display coordinates; the view's centre and size play no part.
// With disp set the target is not subtracted.
void hdb_wcs_to_dcs(const view_state& v, const double p[3], double out[3], bool disp) {
  double x[3], y[3], z[3], q[3];
  hdb_view_axes(v, x, y, z);
  for (int i = 0; i < 3; i++) q[i] = p[i] - (disp ? 0 : v.target[i]);
  double r[3] = {hdb_dot(q, x), hdb_dot(q, y), hdb_dot(q, z)};
  std::memcpy(out, r, sizeof r);
}

void hdb_dcs_to_wcs(const view_state& v, const double p[3], double out[3], bool disp) {
  double x[3], y[3], z[3], r[3];
  hdb_view_axes(v, x, y, z);
  for (int i = 0; i < 3; i++) r[i] = (disp ? 0 : v.target[i]) + p[0] * x[i] + p[1] * y[i] + p[2] * z[i];
  std::memcpy(out, r, sizeof r);
}

// ---- Transforms ---------------------------------------------------------------------
xform hdb_identity() {
  // An xform has three rows of four: a 3x3 linear part and the translation in the fourth column.
  // The missing last row is taken as 0 0 0 1.
  xform t;
  std::memset(&t, 0, sizeof t);
  t.m[0][0] = t.m[1][1] = t.m[2][2] = 1;
  return t;
}
// The result applies b first and then a. Because of the implied last row, the translation of a is
// added in column 3 alone.
xform hdb_mul(const xform& a, const xform& b) {
  xform r;
  for (int i = 0; i < 3; i++) {
    for (int j = 0; j < 4; j++) {
      double s = 0;
      for (int k = 0; k < 3; k++) s += a.m[i][k] * b.m[k][j];
      if (j == 3) s += a.m[i][3];
      r.m[i][j] = s;
    }
  }
  return r;
}
void hdb_apply(const xform& t, const double p[3], double out[3]) {
  double r[3];
  for (int i = 0; i < 3; i++) r[i] = t.m[i][0] * p[0] + t.m[i][1] * p[1] + t.m[i][2] * p[2] + t.m[i][3];
  std::memcpy(out, r, sizeof r);
}
// Leaves out the translation column, as a direction has no position. The result is not normalized,
// so a scale in t shows in its length.
void hdb_apply_dir(const xform& t, const double v[3], double out[3]) {
  double r[3];
  for (int i = 0; i < 3; i++) r[i] = t.m[i][0] * v[0] + t.m[i][1] * v[1] + t.m[i][2] * v[2];
  std::memcpy(out, r, sizeof r);
}
xform hdb_translate(const double v[3]) {
  xform t = hdb_identity();
  t.m[0][3] = v[0];
  t.m[1][3] = v[1];
  t.m[2][3] = v[2];
  return t;
}
// Rotation by a radians about the line through base: move base to the origin, turn, move back.
// With base (1,0,0), axis Z and 90 degrees, the point (2,0,0) goes to (1,0,0), then (0,1,0), then
// (1,1,0). The axis needs a length, since a zero vector cannot be normalized.
xform hdb_rotate_axis(const double base[3], const double axis_in[3], double a) {
  double k[3] = {axis_in[0], axis_in[1], axis_in[2]};
  hdb_norm(k);
  double c = std::cos(a), s = std::sin(a), v = 1 - c;
  xform r = hdb_identity();
  r.m[0][0] = k[0] * k[0] * v + c;
  r.m[0][1] = k[0] * k[1] * v - k[2] * s;
  r.m[0][2] = k[0] * k[2] * v + k[1] * s;
  r.m[1][0] = k[1] * k[0] * v + k[2] * s;
  r.m[1][1] = k[1] * k[1] * v + c;
  r.m[1][2] = k[1] * k[2] * v - k[0] * s;
  r.m[2][0] = k[2] * k[0] * v - k[1] * s;
  r.m[2][1] = k[2] * k[1] * v + k[0] * s;
  r.m[2][2] = k[2] * k[2] * v + c;
  double nb[3] = {-base[0], -base[1], -base[2]};
  return hdb_mul(hdb_translate(base), hdb_mul(r, hdb_translate(nb)));
}

// The columns are the plane's X, its Y and the unit normal, so applying this matrix does the same
// as hdb_ecs_to_wcs.
static xform ecs_xform(const double n[3]) {
  double nn[3] = {n[0], n[1], n[2]}, ax[3], ay[3];
  hdb_norm(nn);
  hdb_arb_axis(nn, ax, ay);
  xform t = hdb_identity();
  for (int i = 0; i < 3; i++) {
    t.m[i][0] = ax[i];
    t.m[i][1] = ay[i];
    t.m[i][2] = nn[i];
  }
  return t;
}

// A missing group 210 means the world's Z. A stored normal comes back as it is, so callers
// normalize it where the length matters.
static void normal_of(const entity& e, double n[3]) {
  if (!hdb_get_pt(e, 210, n)) {
    n[0] = n[1] = 0;
    n[2] = 1;
  }
}

// Read from right to left, the product takes the block's base point to the origin, scales and
// rotates, moves to the insertion point and leaves the insert's plane. With base (1,0,0), scale 2,
// no rotation and insertion at (10,0,0), the block point (3,0,0) becomes 2, 4 and finally
// (14,0,0). If the block is not found, the base stays at zero.
xform hdb_insert_xform(database* d, const entity& ins) {
  double n[3], p[3] = {0, 0, 0}, base[3] = {0, 0, 0};
  normal_of(ins, n);
  hdb_get_pt(ins, 10, p);
  int blk = hdb_block_of(d, hdb_get_str(ins, 2));
  if (blk >= 0) hdb_get_pt(d->ents[d->blocks[blk].rec], 10, base);
  double sx = hdb_get_real(ins, 41, 1), sy = hdb_get_real(ins, 42, 1), sz = hdb_get_real(ins, 43, 1);
  double r = hdb_get_real(ins, 50, 0);
  xform s = hdb_identity();
  // Each scale factor multiplies a whole column, so scaling acts along the block's own axes before
  // the rotation. Multiplying rows would skew blocks with unequal factors.
  s.m[0][0] = std::cos(r) * sx;
  s.m[0][1] = -std::sin(r) * sy;
  s.m[1][0] = std::sin(r) * sx;
  s.m[1][1] = std::cos(r) * sy;
  s.m[2][2] = sz;
  double nb[3] = {-base[0], -base[1], -base[2]};
  return hdb_mul(ecs_xform(n), hdb_mul(hdb_translate(p), hdb_mul(s, hdb_translate(nb))));
}

// The matrix form of hdb_ucs_to_wcs for points, useful where the placement has to be combined with
// other transforms.
xform hdb_ucs_xform(database* d) {
  double z[3];
  ucs_z(d->ucs, z);
  xform t = hdb_identity();
  for (int i = 0; i < 3; i++) {
    t.m[i][0] = d->ucs.x[i];
    t.m[i][1] = d->ucs.y[i];
    t.m[i][2] = z[i];
    t.m[i][3] = d->ucs.org[i];
  }
  return t;
}

// Returns false and leaves *out untouched when the linear part has practically no determinant, as
// when a scale factor is zero.
bool hdb_invert(const xform& t, xform* out) {
  const double(*a)[4] = t.m;
  double det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
               a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
  if (std::fabs(det) < 1e-300) return false;
  xform r = hdb_identity();
  for (int i = 0; i < 3; i++)
    for (int j = 0; j < 3; j++) {
      // The cofactor of (j, i) over the determinant.
      int r0 = (j + 1) % 3, r1 = (j + 2) % 3, c0 = (i + 1) % 3, c1 = (i + 2) % 3;
      // The indices run on cyclically from i and j, which gives each cofactor its sign without a
      // separate plus or minus. For i = j = 0 this is a11*a22 - a12*a21.
      r.m[i][j] = (a[r0][c0] * a[r1][c1] - a[r0][c1] * a[r1][c0]) / det;
    }
  // If w = A*p + b, then p = A'*w - A'*b with A' the inverse, so the new translation is the old
  // one turned by the inverse and negated.
  for (int i = 0; i < 3; i++) r.m[i][3] = -(r.m[i][0] * a[0][3] + r.m[i][1] * a[1][3] + r.m[i][2] * a[2][3]);
  *out = r;
  return true;
}

// ---- Rigid transforms of entities ---------------------------------------------------
static bool ecs_kind(const zstr& t) {
  // POLYLINE is absent because its flags decide whether its points lie in a plane; callers test
  // that themselves.
  return t == ZT_T("CIRCLE") || t == ZT_T("ARC") || t == ZT_T("TEXT") || t == ZT_T("ATTRIB") ||
         t == ZT_T("ATTDEF") || t == ZT_T("INSERT") || t == ZT_T("LWPOLYLINE");
}

// Carries an angle from the plane of n0 to the plane of n1 by moving its direction vector through
// world space. A turn of 30 degrees about Z takes 170 to 200 degrees, which atan2 reports as -160
// and the last step brings back into 0 to 2 pi.
static double turn_angle(const double n0[3], const double n1[3], const xform& t, double a) {
  double v[3] = {std::cos(a), std::sin(a), 0}, w[3];
  hdb_ecs_to_wcs(n0, v, w);
  hdb_apply_dir(t, w, w);
  hdb_wcs_to_ecs(n1, w, v);
  double r = std::atan2(v[1], v[0]);
  if (r < 0) r += 2 * M_PI;
  return r;
}

// Points go from the old plane n0 to world space, through t, and into the new plane n1. The
// vertices of a flat polyline lie in their parent's plane, so the caller passes that normal as
// parent_n, and it must be the normal from before the parent was changed.
static void transform_one(database* d, entity& e, const xform& t, const double* parent_n) {
  const zstr& ty = e.type;
  double n0[3], n1[3];
  normal_of(e, n0);
  if (parent_n) std::memcpy(n0, parent_n, sizeof n0);
  hdb_apply_dir(t, n0, n1);
  hdb_norm(n1);
  // In DXF the flags 8, 16 and 64 mark 3D polylines, polygon meshes and polyface meshes. Their
  // points are world points, while other polylines keep theirs in the plane of the normal.
  bool ecs = ecs_kind(ty) || parent_n ||
             (ty == ZT_T("POLYLINE") && !(hdb_get_int(e, 70, 0) & (8 | 16 | 64)));
  if (ty == ZT_T("3DSOLID") || ty == ZT_T("REGION") || ty == ZT_T("SURFACE")) {
    solid_rec s;
    if (hdb_solid_read(e, &s)) {
      xform m;
      for (int i = 0; i < 3; i++)
        for (int j = 0; j < 4; j++) m.m[i][j] = s.m[i * 4 + j];
      // Only the outermost placement changes. The parameters, the children and the EXT box are
      // relative to it and need no update.
      m = hdb_mul(t, m);
      for (int i = 0; i < 3; i++)
        for (int j = 0; j < 4; j++) s.m[i * 4 + j] = m.m[i][j];
      hdb_solid_write(d, e, s);
    }
  } else if (ty == ZT_T("VIEWPORT")) {
    // Paper-space viewports stay where they are.
  } else {
    double elev = hdb_get_real(e, 38, 0), new_elev = elev;
    for (gval& v : e.g) {
      if (v.type != RT3DPOINT) continue;
      bool pt = v.code >= 10 && v.code <= 13;
      // The normal is written once after the loop; it must not be moved like a point.
      if (v.code == 210) continue;
      if (ecs && pt) {
        if (ty == ZT_T("LWPOLYLINE")) {
          // A lightweight polyline stores 2D vertices and one elevation for them all. Each vertex
          // needs the old elevation as its Z, so the new value gathers in new_elev and elev stays
          // unchanged during the loop.
          double q[3] = {v.p[0], v.p[1], elev}, w[3];
          hdb_ecs_to_wcs(n0, q, w);
          hdb_apply(t, w, w);
          hdb_wcs_to_ecs(n1, w, q);
          v.p[0] = q[0];
          v.p[1] = q[1];
          new_elev = q[2];
        } else {
          double w[3];
          hdb_ecs_to_wcs(n0, v.p, w);
          hdb_apply(t, w, w);
          hdb_wcs_to_ecs(n1, w, v.p);
        }
      } else if (pt && ty == ZT_T("ELLIPSE") && v.code == 11) {
        // Group 11 of an ellipse is the end of the major axis relative to the centre, so it turns
        // with the entity but must not take the translation.
        hdb_apply_dir(t, v.p, v.p);
      } else if (pt && ty == ZT_T("MTEXT") && v.code == 11) {
        // Group 11 of an MTEXT is its X direction, again a vector and not a position.
        hdb_apply_dir(t, v.p, v.p);
      } else if (pt) {
        hdb_apply(t, v.p, v.p);
      }
    }
    if (ty == ZT_T("LWPOLYLINE"))
      if (gval* el = hdb_find(e.g, 38)) el->p[0] = new_elev;
    // In-plane angles are measured from the plane's X axis, which itself may change with the
    // normal. They are therefore carried over through turn_angle and not by adding the rotation
    // angle.
    if (ecs) {
      for (gval& v : e.g) {
        if (v.code == 50 && ty != ZT_T("POINT")) v.p[0] = turn_angle(n0, n1, t, v.p[0]);
        if (v.code == 51 && ty == ZT_T("ARC")) v.p[0] = turn_angle(n0, n1, t, v.p[0]);
      }
    }
    if (gval* nv = hdb_find(e.g, 210)) {
      nv->p[0] = n1[0];
      nv->p[1] = n1[1];
      nv->p[2] = n1[2];
    } else if (ecs && !parent_n && (std::fabs(n1[0]) > 1e-12 || std::fabs(n1[1]) > 1e-12 || n1[2] < 0)) {
      // An entity on the default normal has no group 210, so one is added once its plane has
      // tilted or flipped to -Z. Vertices given a parent_n are left out because their plane is the
      // parent's.
      e.g.push_back(hdb_gpt(210, n1));
    }
  }
  for (xapp& a : e.x)
    for (gval& v : a.items) {
      // Extended data is handled outside the type branches. 1011 is a world position and takes the
      // full transform; 1012 is a displacement and 1013 a direction, so both skip the translation.
      if (v.code == 1011) hdb_apply(t, v.p, v.p);
      else if (v.code == 1012 || v.code == 1013) hdb_apply_dir(t, v.p, v.p);
    }
}

// The entity and its subentities are reported to hdb_undo_touch before the first change to any of
// them. Keep that order when adding steps.
void hdb_transform(database* d, int idx, const xform& t) {
  hdb_undo_touch(d, idx);
  for (int s : hdb_subs(d, idx)) hdb_undo_touch(d, s);
  entity& e = d->ents[idx];
  double n0[3];
  // Taken before transform_one overwrites group 210, since the vertices below still hold
  // coordinates in the old plane.
  normal_of(e, n0);
  bool poly2d = e.type == ZT_T("POLYLINE") && !(hdb_get_int(e, 70, 0) & (8 | 16 | 64));
  std::vector<int> subs = hdb_subs(d, idx);
  transform_one(d, e, t, nullptr);
  for (int s : subs) {
    entity& se = d->ents[s];
    if (se.type == ZT_T("VERTEX")) {
      // A flat polyline's vertices are read in the parent's old plane; those of 3D polylines and
      // meshes are world points and need no parent normal.
      if (poly2d) transform_one(d, se, t, n0);
      else transform_one(d, se, t, nullptr);
    } else if (se.type != ZT_T("SEQEND")) {
      transform_one(d, se, t, nullptr);
    } else {
      transform_one(d, se, t, nullptr);
    }
  }
}

// ---- Solids ---------------------------------------------------------------------------
static std::string fmt17(double v) {
  // Seventeen significant digits are enough for a double to come back unchanged from strtod, so
  // writing and reading a record repeatedly does not drift.
  char b[40];
  std::snprintf(b, sizeof b, "%.17g", v);
  return b;
}

// The record as text lines: KIND, PAR, M, EXT and, for a boolean, OPS with
// the count of its children, whose lines follow.
static void solid_lines(const solid_rec& s, std::vector<std::string>& out) {
  out.push_back(std::string("KIND ").append(hdb_utf8(s.kind)));
  std::string p = "PAR";
  for (double v : s.par) p.append(" ").append(fmt17(v));
  out.push_back(p);
  std::string m = "M";
  for (double v : s.m) m.append(" ").append(fmt17(v));
  out.push_back(m);
  std::string b = "EXT";
  for (double v : s.lo) b.append(" ").append(fmt17(v));
  for (double v : s.hi) b.append(" ").append(fmt17(v));
  out.push_back(b);
  // A record without children writes no OPS line, and the parser tells the two cases apart by
  // that. Children are written in full, one after another, so the nesting needs no end marks.
  if (!s.kids.empty()) {
    out.push_back("OPS " + std::to_string(s.kids.size()));
    for (const solid_rec& k : s.kids) solid_lines(k, out);
  }
}

// Replaces the groups that hold the record (1, 3 and 70) and keeps the others in their order. The
// first text line must be the tag that hdb_solid_read checks.
void hdb_solid_write(database* d, entity& e, const solid_rec& s) {
  std::vector<gval> g;
  for (const gval& v : e.g)
    if (v.code != 1 && v.code != 3 && v.code != 70) g.push_back(v);
  g.push_back(hdb_gint(70, 1));
  std::vector<std::string> lines = {"ZTSOLID 1"};
  solid_lines(s, lines);
  for (const std::string& t : lines) g.push_back(hdb_gstr(d, 1, hdb_from_ascii(t.c_str())));
  e.g.swap(g);
}

// Reads space-separated numbers from position skip to the end of the line. An empty rest counts as
// success with no numbers, which a PAR line without parameters needs. On failure the numbers
// already read stay in out.
static bool solid_nums(const std::string& l, size_t skip, std::vector<double>& out) {
  const char* p = l.c_str() + skip;
  while (*p) {
    while (*p == ' ') p++;
    if (!*p) break;
    char* end = nullptr;
    double v = std::strtod(p, &end);
    if (end == p) return false;
    out.push_back(v);
    p = end;
  }
  return true;
}

// Reads one record starting at line *at, with its children by recursion. *at moves on only on
// success, while *s may be half filled on failure and must then be dropped.
static bool solid_parse(const std::vector<std::string>& lines, size_t* at, solid_rec* s, int depth) {
  size_t i = *at;
  // The depth limit keeps a deeply nested record from exhausting the stack, and the second test
  // guarantees the four fixed lines that are read below.
  if (depth > 32 || i + 4 > lines.size()) return false;
  if (lines[i].compare(0, 5, "KIND ") != 0) return false;
  s->kind = hdb_from_ascii(lines[i].c_str() + 5);
  s->par.clear();
  s->kids.clear();
  std::vector<double> m, b;
  if (lines[i + 1].compare(0, 3, "PAR") != 0 || !solid_nums(lines[i + 1], 3, s->par)) return false;
  if (lines[i + 2].compare(0, 1, "M") != 0 || !solid_nums(lines[i + 2], 1, m) || m.size() != 12) return false;
  if (lines[i + 3].compare(0, 3, "EXT") != 0 || !solid_nums(lines[i + 3], 3, b) || b.size() != 6) return false;
  for (int k = 0; k < 12; k++) s->m[k] = m[k];
  for (int k = 0; k < 3; k++) {
    s->lo[k] = b[k];
    s->hi[k] = b[3 + k];
  }
  i += 4;
  if (i < lines.size() && lines[i].compare(0, 4, "OPS ") == 0) {
    long n = std::strtol(lines[i].c_str() + 4, nullptr, 10);
    // A count that is missing, not a number, or out of range ends the parse before any child is
    // read.
    if (n < 1 || n > 100000) return false;
    i++;
    for (long k = 0; k < n; k++) {
      solid_rec c;
      // The child advances i past its own lines and those of its children, so the next one starts
      // where this one ended.
      if (!solid_parse(lines, &i, &c, depth + 1)) return false;
      s->kids.push_back(std::move(c));
    }
  }
  *at = i;
  return true;
}

bool hdb_solid_read(const entity& e, solid_rec* s) {
  std::vector<std::string> lines;
  for (const gval& v : e.g)
    if (v.code == 1) lines.push_back(hdb_utf8(hdb_str(v)));
  if (lines.empty() || lines[0] != "ZTSOLID 1") return false;
  size_t at = 1;
  return solid_parse(lines, &at, s, 0) && at == lines.size();
}

// Gives the volume in closed form for the kinds that have one, and -1 for the rest, including
// booleans and records with too few parameters. Callers test for a negative value. A 2 x 3 x 4 box
// placed at scale 2 gives 24 * 8 = 192.
double hdb_solid_volume(const solid_rec& s) {
  // The placement's scale (a uniformly scaled insert's solid keeps it).
  double sc = std::cbrt(std::fabs(s.m[0] * (s.m[5] * s.m[10] - s.m[6] * s.m[9]) -
                                  s.m[1] * (s.m[4] * s.m[10] - s.m[6] * s.m[8]) +
                                  s.m[2] * (s.m[4] * s.m[9] - s.m[5] * s.m[8])));
  double v3 = sc * sc * sc;
  const std::vector<double>& p = s.par;
  const zstr& k = s.kind;
  if (k == ZT_T("BOX") && p.size() >= 3) return std::fabs(p[0] * p[1] * p[2]) * v3;
  if (k == ZT_T("CYLINDER") && p.size() >= 2) return M_PI * p[0] * p[0] * std::fabs(p[1]) * v3;
  if (k == ZT_T("CONE") && p.size() >= 2) return M_PI * p[0] * p[0] * std::fabs(p[1]) / 3 * v3;
  if (k == ZT_T("ECONE") && p.size() >= 3) return M_PI * p[0] * p[1] * std::fabs(p[2]) / 3 * v3;
  // A circle extruded with a taper: a frustum of the radii at both ends.
  if (k == ZT_T("EXTRUSION") && p.size() >= 4 && p[2] == 0 && p[3] > 0) {
    // p[1] is the taper in degrees and shrinks the radius over the height. With radius 5, height 2
    // and a 45 degree taper, the far radius is 3 and the volume is pi * 2 * (25 + 15 + 9) / 3,
    // about 102.6. Without taper both radii agree and the formula becomes the cylinder's.
    double r1 = p[3], r2 = p[3] - std::fabs(p[0]) * std::tan(p[1] * M_PI / 180.0);
    return M_PI * std::fabs(p[0]) * (r1 * r1 + r1 * r2 + r2 * r2) / 3 * v3;
  }
  // Any other profile extruded straight: its area times the height.
  if (k == ZT_T("EXTRUSION") && p.size() >= 5 && p[1] == 0 && p[2] == 0 && !(p[3] > 0) && p[4] > 0)
    return p[4] * std::fabs(p[0]) * v3;
  // A circle swept along an arc: its area times the arc's length.
  if (k == ZT_T("SWEEP") && p.size() >= 3) return M_PI * p[0] * p[0] * p[1] * std::fabs(p[2]) * v3;
  // A circle swept along a polyline: its area times the path's length.
  if (k == ZT_T("PATHSWEEP") && p.size() >= 2) return M_PI * p[0] * p[0] * p[1] * v3;
  // Two circles lofted: a frustum, oblique or not (the sections' areas).
  if (k == ZT_T("LOFT") && p.size() >= 4 && p[1] > 0 && p[2] > 0)
    return M_PI * p[3] * (p[1] * p[1] + p[1] * p[2] + p[2] * p[2]) / 3 * v3;
  return -1;
}

// ---- Outlines and extents -----------------------------------------------------------------
static void seg(std::vector<double>& out, const double a[3], const double b[3]) {
  // An outline is a flat list of numbers, six for each segment: start x, y, z and end x, y, z.
  // Readers step through it by six for segments or by three for points.
  out.insert(out.end(), {a[0], a[1], a[2], b[0], b[1], b[2]});
}

// Bit 0 of a corner's index chooses the high X, bit 1 the high Y and bit 2 the high Z. The corners
// are placed by t, so a rotated box keeps its true edges.
static void box_edges(std::vector<double>& out, const xform& t, const double lo[3], const double hi[3]) {
  double c[8][3];
  for (int i = 0; i < 8; i++) {
    double p[3] = {(i & 1) ? hi[0] : lo[0], (i & 2) ? hi[1] : lo[1], (i & 4) ? hi[2] : lo[2]};
    hdb_apply(t, p, c[i]);
  }
  // The first four edges go round the low Z face. Text and viewport outlines keep just those, the
  // first 24 numbers, so this order must stay.
  static const int ed[12][2] = {{0, 1}, {1, 3}, {3, 2}, {2, 0}, {4, 5}, {5, 7}, {7, 6}, {6, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
  for (auto& e : ed) seg(out, c[e[0]], c[e[1]]);
}

// Draws n chords from a0 to a1 on a circle in the XY plane of t. An a1 below a0 runs clockwise,
// which negative bulges rely on.
static void arc_segs(std::vector<double>& out, const xform& t, const double c[3], double r, double a0, double a1,
                     int n) {
  double prev[3];
  for (int i = 0; i <= n; i++) {
    double a = a0 + (a1 - a0) * i / n;
    double p[3] = {c[0] + r * std::cos(a), c[1] + r * std::sin(a), c[2]}, w[3];
    hdb_apply(t, p, w);
    if (i) seg(out, prev, w);
    std::memcpy(prev, w, sizeof w);
  }
}

static double text_width(const entity& e) {
  zstr s = hdb_get_str(e, 1);
  double h = hdb_get_real(e, 40, 1), wf = hdb_get_real(e, 41, 1);
  // An estimate without font data: 0.6 of the height for each character, times the width factor.
  // Four characters at height 2.5 give 6. An empty string counts as one character so that its box
  // keeps a width.
  return (double)(s.empty() ? 1 : s.size()) * h * wf * 0.6;
}

static void outline_one(database* d, int idx, std::vector<double>& out, int depth);

// Appends to out and leaves what is already there; from marks where this entity's own segments
// begin, so that thickness applies to those alone.
void hdb_outline(database* d, int idx, std::vector<double>& out, int depth) {
  size_t from = out.size();
  outline_one(d, idx, out, depth);
  const entity& e = d->ents[idx];
  double th = hdb_get_real(e, 39, 0);
  const zstr& ty = e.type;
  if (th == 0 || !(ty == ZT_T("LINE") || ty == ZT_T("CIRCLE") || ty == ZT_T("ARC") || ty == ZT_T("POINT") ||
                   ty == ZT_T("LWPOLYLINE")))
    return;
  // Thickness extrudes the outline along the normal: the outline again at
  // the far side and an edge from each segment's start.
  double n[3];
  normal_of(e, n);
  hdb_norm(n);
  // The end is fixed before the loop, because seg appends to the same vector and the loop would
  // otherwise extrude its own output without end. A LINE with thickness ends up with three
  // segments.
  size_t to = out.size();
  for (size_t i = from; i + 5 < to; i += 6) {
    double a[3], b[3];
    for (int k = 0; k < 3; k++) {
      a[k] = out[i + k] + th * n[k];
      b[k] = out[i + 3 + k] + th * n[k];
    }
    double s0[3] = {out[i], out[i + 1], out[i + 2]};
    seg(out, a, b);
    seg(out, s0, a);
  }
}

// Appends segments in world coordinates. A type without a branch here adds nothing, which
// hdb_extents reports as having no extents.
static void outline_one(database* d, int idx, std::vector<double>& out, int depth) {
  const entity& e = d->ents[idx];
  const zstr& ty = e.type;
  double n[3];
  normal_of(e, n);
  xform ecs = ecs_xform(n);
  double p[3] = {0, 0, 0}, q[3] = {0, 0, 0};
  if (ty == ZT_T("LINE")) {
    hdb_get_pt(e, 10, p);
    hdb_get_pt(e, 11, q);
    seg(out, p, q);
  } else if (ty == ZT_T("POINT")) {
    hdb_get_pt(e, 10, p);
    // A segment of zero length, so that a point still has extents and can still be extruded by its
    // thickness.
    seg(out, p, p);
  } else if (ty == ZT_T("CIRCLE") || ty == ZT_T("ARC")) {
    hdb_get_pt(e, 10, p);
    double r = hdb_get_real(e, 40, 0);
    double a0 = 0, a1 = 2 * M_PI;
    if (ty == ZT_T("ARC")) {
      a0 = hdb_get_real(e, 50, 0);
      a1 = hdb_get_real(e, 51, 0);
      // An arc may pass through angle zero. From 350 to 10 degrees the end becomes 370, a sweep of
      // 20 degrees.
      if (a1 <= a0) a1 += 2 * M_PI;
    }
    // The chords lie inside the true curve, for a full circle by at most about 0.0012 of the
    // radius.
    arc_segs(out, ecs, p, r, a0, a1, 64);
  } else if (ty == ZT_T("ELLIPSE")) {
    double c[3] = {0, 0, 0}, mj[3] = {1, 0, 0};
    hdb_get_pt(e, 10, c);
    hdb_get_pt(e, 11, mj);
    double ratio = hdb_get_real(e, 40, 1), t0 = hdb_get_real(e, 41, 0), t1 = hdb_get_real(e, 42, 2 * M_PI);
    if (t1 <= t0) t1 += 2 * M_PI;
    double mn[3];
    // The minor axis is perpendicular to both the normal and the major axis. It gets its length
    // from the ratio further down.
    hdb_cross(n, mj, mn);
    double prev[3];
    for (int i = 0; i <= 64; i++) {
      double a = t0 + (t1 - t0) * i / 64, w[3];
      // The angle is the ellipse's parameter, not the direction seen from the centre; the two
      // agree only on the axes unless the ratio is 1.
      for (int k = 0; k < 3; k++) w[k] = c[k] + mj[k] * std::cos(a) + mn[k] * ratio * std::sin(a);
      if (i) seg(out, prev, w);
      std::memcpy(prev, w, sizeof w);
    }
  } else if (ty == ZT_T("LWPOLYLINE")) {
    double elev = hdb_get_real(e, 38, 0);
    std::vector<std::array<double, 4>> v;
    for (const gval& g : e.g) {
      // Group 10 opens a new vertex and a later 42 belongs to the vertex before it, so the order
      // of the groups matters. The fourth number holds the bulge, which hdb_apply does not read.
      if (g.code == 10) v.push_back({g.p[0], g.p[1], elev, 0});
      if (g.code == 42 && !v.empty()) v.back()[3] = g.p[0];
    }
    bool closed = hdb_get_int(e, 70, 0) & 1;
    // A closed polyline has one more segment, from the last vertex back to the first. The bulge
    // used is the one at the segment's start.
    size_t nseg = v.size() < 2 ? 0 : closed ? v.size() : v.size() - 1;
    if (v.size() == 1) {
      double w[3];
      hdb_apply(ecs, v[0].data(), w);
      seg(out, w, w);
    }
    for (size_t i = 0; i < nseg; i++) {
      const auto& a = v[i];
      const auto& b = v[(i + 1) % v.size()];
      double bulge = a[3];
      if (std::fabs(bulge) < 1e-12) {
        double w1[3], w2[3];
        hdb_apply(ecs, a.data(), w1);
        hdb_apply(ecs, b.data(), w2);
        seg(out, w1, w2);
      } else {
        // A bulge is the tangent of a quarter of the arc's angle, positive for counterclockwise.
        // From (0,0) to (2,0) with bulge 1, the angle is pi, the radius 1 and the centre (1,0), so
        // the arc runs from pi to 2 pi through (1,-1).
        double dx = b[0] - a[0], dy = b[1] - a[1], chord = std::sqrt(dx * dx + dy * dy);
        double th = 4 * std::atan(bulge), r = chord / (2 * std::sin(th / 2));
        double mx = (a[0] + b[0]) / 2, my = (a[1] + b[1]) / 2, h = r * std::cos(th / 2);
        // The centre lies h to the left of the chord's midpoint. For a negative bulge the radius
        // comes out negative, which puts the centre of a shallow arc on the right, and the
        // absolute value is used for drawing.
        double cx = mx - h * dy / chord, cy = my + h * dx / chord;
        double c[3] = {cx, cy, elev};
        double a0 = std::atan2(a[1] - cy, a[0] - cx);
        arc_segs(out, ecs, c, std::fabs(r), a0, a0 + th, 16);
      }
    }
  } else if (ty == ZT_T("POLYLINE")) {
    bool flat = !(hdb_get_int(e, 70, 0) & (8 | 16 | 64));
    bool closed = hdb_get_int(e, 70, 0) & 1;
    std::vector<std::array<double, 3>> v;
    for (int s : hdb_subs(d, idx)) {
      const entity& ve = d->ents[s];
      // In DXF a vertex with flag 128 but not 64 is a face record of a polyface mesh. It lists
      // vertex numbers and has no position to draw.
      if (ve.type != ZT_T("VERTEX") || (hdb_get_int(ve, 70, 0) & 128 && !(hdb_get_int(ve, 70, 0) & 64))) continue;
      double w[3] = {0, 0, 0};  // a vertex without a position stands at the origin
      hdb_get_pt(ve, 10, w);
      // The vertices of a flat polyline are in its plane and need the parent's matrix; the others
      // are world points already.
      if (flat) hdb_apply(ecs, w, w);
      v.push_back({w[0], w[1], w[2]});
    }
    for (size_t i = 0; i + 1 < v.size(); i++) seg(out, v[i].data(), v[i + 1].data());
    // With two vertices the closing segment would only repeat the first one backwards.
    if (closed && v.size() > 2) seg(out, v.back().data(), v[0].data());
    if (v.size() == 1) seg(out, v[0].data(), v[0].data());
  } else if (ty == ZT_T("3DFACE")) {
    double c[4][3] = {};
    for (int i = 0; i < 4; i++) hdb_get_pt(e, 10 + i, c[i]);
    // A triangular face usually repeats its third corner, which gives one segment of zero length
    // and does no harm to the extents.
    for (int i = 0; i < 4; i++) seg(out, c[i], c[(i + 1) % 4]);
  } else if (ty == ZT_T("TEXT") || ty == ZT_T("ATTRIB") || ty == ZT_T("ATTDEF")) {
    hdb_get_pt(e, 10, p);
    double h = hdb_get_real(e, 40, 1), w = text_width(e), r = hdb_get_real(e, 50, 0);
    static const double zaxis[3] = {0, 0, 1};
    // q is still zero here, so the box turns about its lower left corner at the origin before it
    // moves to the insertion point and into the text's plane.
    xform t = hdb_mul(ecs, hdb_mul(hdb_translate(p), hdb_rotate_axis(q, zaxis, r)));
    double lo[3] = {0, 0, 0}, hi[3] = {w, h, 0};
    std::vector<double> tmp;
    box_edges(tmp, t, lo, hi);
    out.insert(out.end(), tmp.begin(), tmp.begin() + 24);
  } else if (ty == ZT_T("MTEXT")) {
    hdb_get_pt(e, 10, p);
    double h = hdb_get_real(e, 40, 1), w = hdb_get_real(e, 41, 0);
    if (w <= 0) w = text_width(e);
    // The box hangs from the insertion point, to the right by the width and down by one text
    // height.
    double lo[3] = {p[0], p[1] - h, p[2]}, hi[3] = {p[0] + w, p[1], p[2]};
    std::vector<double> tmp;
    box_edges(tmp, hdb_identity(), lo, hi);
    out.insert(out.end(), tmp.begin(), tmp.begin() + 24);
  } else if (ty == ZT_T("INSERT")) {
    // Stops a block that inserts itself, directly or through others, from recursing without end.
    if (depth > 16) return;
    int blk = hdb_block_of(d, hdb_get_str(e, 2));
    if (blk >= 0) {
      xform t = hdb_insert_xform(d, e);
      std::vector<double> inner;
      // Subentities are left to the outline of their owner. ATTDEF entities are templates, and the
      // insert's own ATTRIB entities are drawn in their place.
      for (int i : d->blocks[blk].ents)
        if (!d->ents[i].erased && !d->ents[i].sub && d->ents[i].type != ZT_T("ATTDEF")) hdb_outline(d, i, inner, depth + 1);
      // Collected in the block's coordinates and then moved point by point. Nested inserts have
      // already applied their own transform by then, so the matrices combine from the inside out.
      for (size_t i = 0; i + 2 < inner.size(); i += 3) {
        double w[3];
        hdb_apply(t, &inner[i], w);
        out.insert(out.end(), w, w + 3);
      }
    }
    // Attributes carry their final position and so skip the insert's transform. Those with flag 1,
    // invisible, are left out.
    for (int s : hdb_subs(d, idx))
      if (d->ents[s].type == ZT_T("ATTRIB") && !(hdb_get_int(d->ents[s], 70, 0) & 1)) hdb_outline(d, s, out, depth + 1);
  } else if (ty == ZT_T("3DSOLID") || ty == ZT_T("REGION") || ty == ZT_T("SURFACE")) {
    solid_rec s;
    if (hdb_solid_read(e, &s)) {
      xform m;
      for (int i = 0; i < 3; i++)
        for (int j = 0; j < 4; j++) m.m[i][j] = s.m[i * 4 + j];
      // The EXT corners are in the solid's own coordinates, so the placement is applied to the box
      // and not to the result.
      box_edges(out, m, s.lo, s.hi);
    }
  } else if (ty == ZT_T("VIEWPORT")) {
    hdb_get_pt(e, 10, p);
    double w = hdb_get_real(e, 40, 0) / 2, h = hdb_get_real(e, 41, 0) / 2;
    double lo[3] = {p[0] - w, p[1] - h, p[2]}, hi[3] = {p[0] + w, p[1] + h, p[2]};
    std::vector<double> tmp;
    box_edges(tmp, hdb_identity(), lo, hi);
    out.insert(out.end(), tmp.begin(), tmp.begin() + 24);
  }
}

// The points of an elliptical arc (or a full ellipse) farthest along each
// world axis, which the outline's chords may miss.
static void ellipse_extremes(const entity& e, std::vector<double>& out) {
  // A thick ellipse is skipped, and its extents then rest on the outline.
  if (hdb_get_real(e, 39, 0) != 0) return;
  double n[3] = {0, 0, 1}, c[3] = {0, 0, 0}, mj[3] = {1, 0, 0}, mn[3];
  hdb_get_pt(e, 210, n);
  hdb_get_pt(e, 10, c);
  hdb_get_pt(e, 11, mj);
  hdb_norm(n);
  double ratio = hdb_get_real(e, 40, 1), t0 = hdb_get_real(e, 41, 0), t1 = hdb_get_real(e, 42, 2 * M_PI);
  if (t1 <= t0) t1 += 2 * M_PI;
  hdb_cross(n, mj, mn);
  for (int k = 0; k < 3; k++) mn[k] *= ratio;
  for (int k = 0; k < 3; k++) {
    // Along axis k the curve is c + mj*cos(a) + mn*sin(a), which peaks at atan2(mn, mj) and is
    // lowest half a turn away. With mj = (2,0,0) and mn = (0,1,0), X peaks at angle 0 with 2 and Y
    // at 90 degrees with 1.
    double t = std::atan2(mn[k], mj[k]);
    for (int side = 0; side < 2; side++) {
      double a = t + side * M_PI;
      while (a < t0) a += 2 * M_PI;
      while (a > t0 + 2 * M_PI) a -= 2 * M_PI;
      // The angle now lies within one turn from t0, so one beyond t1 falls outside the drawn arc
      // and must not widen the extents.
      if (a > t1) continue;
      // Adds single points, not pairs, so afterwards the list may be read by threes but no longer
      // as segments.
      for (int q = 0; q < 3; q++) out.push_back(c[q] + mj[q] * std::cos(a) + mn[q] * std::sin(a));
    }
  }
}

// Returns false, with lo and hi untouched, when the entity has nothing to measure. Solids with a
// readable record are measured from it, and other entities from the points of their outline.
bool hdb_extents(database* d, int idx, double lo[3], double hi[3]) {
  const zstr& ty = d->ents[idx].type;
  if (ty == ZT_T("3DSOLID") || ty == ZT_T("REGION") || ty == ZT_T("SURFACE")) {
    solid_rec r;
    if (hdb_solid_read(d->ents[idx], &r)) {
      double vol;
      // Tried in order: the exact box of the record, then the evaluator, then hdb_solid_box, which
      // runs only when both others fail.
      if (!hdb_solid_box_exact(r, lo, hi) && !hsol_massprop(d, idx, r, &vol, lo, hi)) hdb_solid_box(r, lo, hi);
      return true;
    }
  }
  std::vector<double> s;
  hdb_outline(d, idx, s);
  if (s.empty()) return false;
  if (d->ents[idx].type == ZT_T("ELLIPSE")) ellipse_extremes(d->ents[idx], s);
  for (int k = 0; k < 3; k++) {
    // Starts with an inverted box, so the first point sets both ends. The list is known not to be
    // empty here.
    lo[k] = 1e300;
    hi[k] = -1e300;
  }
  for (size_t i = 0; i + 2 < s.size(); i += 3)
    for (int k = 0; k < 3; k++) {
      lo[k] = std::min(lo[k], s[i + k]);
      hi[k] = std::max(hi[k], s[i + k]);
    }
  return true;
}

// mn and mx are written only on success; an unknown or erased entity gives RTERROR.
int host_ent_extents(const ads_name ent, ads_point mn, ads_point mx) {
  database* d = nullptr;
  int idx = hdb_index(ent, &d);
  if (idx < 0 || d->ents[idx].erased) return RTERROR;
  double lo[3], hi[3];
  if (!hdb_extents(d, idx, lo, hi)) return RTERROR;
  std::memcpy(mn, lo, sizeof lo);
  std::memcpy(mx, hi, sizeof hi);
  return RTNORM;
}

// An entity that is not a 3DSOLID, or whose record cannot be read, gives RTREJ, while RTERROR
// stands for a bad name or a volume that cannot be had. The results are written at the end, so
// failures leave the caller's values alone.
int host_solid_massprop(const ads_name ent, ads_point mn, ads_point mx, ads_real* volume) {
  database* d = nullptr;
  int idx = hdb_index(ent, &d);
  if (idx < 0 || d->ents[idx].erased) return RTERROR;
  const entity& e = d->ents[idx];
  solid_rec s;
  if (e.type != ZT_T("3DSOLID") || !hdb_solid_read(e, &s)) return RTREJ;
  // The closed forms of the record where its kind has exact ones, else
  // the exact shape's.
  double lo[3], hi[3], vol = hdb_solid_volume(s), evol = -1;
  bool box = hdb_solid_box_exact(s, lo, hi);
  // The evaluator runs only if the volume or the box is still open. A box already known exactly is
  // protected by passing null pointers for it.
  if ((vol < 0 || !box) && hsol_massprop(d, idx, s, &evol, box ? nullptr : lo, box ? nullptr : hi)) {
    // When the evaluator was needed for the box alone, the closed-form volume is kept.
    if (vol < 0) vol = evol;
  } else if (vol < 0 && !hsol_available()) {
    host_journal("cmd-error", "solid volume: the exact solid evaluator is not in this build");
    return RTERROR;
  } else if (vol < 0) {
    // A record the evaluator cannot make a shape of has no volume to give.
    host_journal("cmd-error", "solid volume: the record " + hdb_utf8(s.kind) + " cannot be evaluated");
    return RTERROR;
  } else if (!box) {
    // Reached when the volume is known but the evaluator gave no box, so the record's general box
    // stands in.
    hdb_solid_box(s, lo, hi);
  }
  std::memcpy(mn, lo, sizeof lo);
  std::memcpy(mx, hi, sizeof hi);
  if (volume) *volume = vol;
  return RTNORM;
}

// The caller owns the returned chain of RTSTR nodes, in the order of d->layouts. A null result
// means either no layouts or a failed allocation.
struct resbuf* host_layout_names() {
  database* d = hdb_cur();
  struct resbuf *head = nullptr, *tail = nullptr;
  for (const layout_rec& l : d->layouts) {
    struct resbuf* rb = acutNewRb(RTSTR);
    if (!rb || !(rb->resval.rstring = acad_strdup(l.name.c_str()))) {
      // The new node is not linked yet, so releasing the chain would miss it and it has to be
      // freed on its own.
      acad_free(rb);
      acutRelRb(head);
      return nullptr;
    }
    if (tail) tail->rbnext = rb;
    else head = rb;
    tail = rb;
  }
  return head;
}

// ---- acedTrans and friends ------------------------------------------------------------------
// The active floating viewport of the current layout, or -1.
int hdb_active_vport(database* d) {
  // In the model tab, or while paper space itself is active, no floating viewport applies.
  if (d->tilemode || !d->mspace) return -1;
  zstr lname = d->layouts[d->cur_layout].name;
  for (int i : d->main) {
    const entity& e = d->ents[i];
    // The viewport must match both the current id and the name of the current layout, because
    // d->main is searched as a whole.
    if (!e.erased && e.type == ZT_T("VIEWPORT") && hdb_get_int(e, 69, 0) == d->cvport &&
        hdb_get_str(e, 410) == lname)
      return i;
  }
  return -1;
}

// Chooses the view behind DCS: the active floating viewport's if there is one, d->view in the
// model tab, and a default view in paper space.
static void view_of(database* d, view_state* v) {
  int vp = hdb_active_vport(d);
  if (vp < 0) {
    if (!d->tilemode) {
      *v = view_state();
      return;
    }
    *v = d->view;
    return;
  }
  const entity& e = d->ents[vp];
  view_state s;
  hdb_get_pt(e, 16, s.dir);
  hdb_get_pt(e, 17, s.target);
  double c[3] = {0, 0, 0};
  hdb_get_pt(e, 12, c);
  s.ctr[0] = c[0];
  s.ctr[1] = c[1];
  s.size = hdb_get_real(e, 45, 10);
  // The twist stays in radians, as hdb_view_axes passes it straight to cos and sin.
  s.twist = hdb_get_real(e, 51, 0);
  *v = s;
}

// Entity kinds whose points are given in their own coordinate system (the
// plane of their normal, group 210). The others (LINE, POINT, 3DFACE,
// ELLIPSE, MTEXT, 3D polylines, solids ...) hold world points, and their 210
// is only an extrusion direction.
static bool planar_kind(const entity& e) {
  const zstr& t = e.type;
  if (t == ZT_T("POLYLINE")) return !(hdb_get_int(e, 70, 0) & (8 | 16 | 64));
  // transform_one shares ecs_kind, so a kind added there changes how it is moved as well as how
  // acedTrans reads it. The kinds named here affect acedTrans alone.
  return ecs_kind(t) || t == ZT_T("SOLID") || t == ZT_T("TRACE") || t == ZT_T("SHAPE") || t == ZT_T("HATCH") ||
         t == ZT_T("DIMENSION") || t == ZT_T("VERTEX");
}

// The normal of an entity's coordinate system: an entity of the drawing (the
// world's Z for a kind that holds world points), or a direction that is not
// zero.
static bool ecs_normal(database* d, const struct resbuf* sys, double n[3]) {
  if (sys->restype == RTENAME) {
    database* od = nullptr;
    int idx = hdb_index(sys->resval.rlname, &od);
    // An entity of another drawing is refused, since its index would point at something else in
    // d->ents.
    if (idx < 0 || od != d) return false;
    if (planar_kind(d->ents[idx])) {
      normal_of(d->ents[idx], n);
    } else {
      n[0] = n[1] = 0;
      n[2] = 1;
    }
    return true;
  }
  if (sys->restype == RT3DPOINT || sys->restype == RTPOINT) {
    n[0] = sys->resval.rpoint[0];
    n[1] = sys->resval.rpoint[1];
    // An RTPOINT is two-dimensional, so its third number is not read.
    n[2] = sys->restype == RTPOINT ? 0 : sys->resval.rpoint[2];
    // hdb_norm also scales n to unit length here, so (0,0,5) is accepted as (0,0,1) and a zero
    // vector is refused.
    return !(hdb_norm(n) < 1e-12);
  }
  return false;
}

// Codes 0, 1 and 2 are WCS, UCS and DCS; a sys that is not a short is read as the normal of an
// entity or a direction. disp has no effect there, as such a plane shares the world's origin. Code
// 3 is dealt with in acedTrans and fails here.
static bool to_wcs(database* d, const struct resbuf* sys, const double p[3], bool disp, double out[3]) {
  if (sys->restype == RTSHORT) {
    switch (sys->resval.rint) {
      case 0:
        std::memcpy(out, p, 3 * sizeof(double));
        return true;
      case 1:
        hdb_ucs_to_wcs(d, p, out, disp);
        return true;
      case 2: {
        view_state v;
        view_of(d, &v);
        hdb_dcs_to_wcs(v, p, out, disp);
        return true;
      }
      default:
        return false;
    }
  }
  double n[3];
  if (!ecs_normal(d, sys, n)) return false;
  hdb_ecs_to_wcs(n, p, out);
  return true;
}

// The mirror of to_wcs. Both must accept the same codes, or a conversion would work in one
// direction only.
static bool from_wcs(database* d, const struct resbuf* sys, const double p[3], bool disp, double out[3]) {
  if (sys->restype == RTSHORT) {
    switch (sys->resval.rint) {
      case 0:
        std::memcpy(out, p, 3 * sizeof(double));
        return true;
      case 1:
        hdb_wcs_to_ucs(d, p, out, disp);
        return true;
      case 2: {
        view_state v;
        view_of(d, &v);
        hdb_wcs_to_dcs(v, p, out, disp);
        return true;
      }
      default:
        return false;
    }
  }
  double n[3];
  if (!ecs_normal(d, sys, n)) return false;
  hdb_wcs_to_ecs(n, p, out);
  return true;
}

static bool is_code(const struct resbuf* r, int c) { return r->restype == RTSHORT && r->resval.rint == c; }

int acedTrans(const ads_point pt, const struct resbuf* from, const struct resbuf* to, int disp, ads_point result) {
  if (!pt || !from || !to || !result) return RTERROR;
  database* d = hdb_cur();
  // The input is copied, so result may be the same array as pt.
  double p[3] = {pt[0], pt[1], pt[2]}, w[3];
  // Paper-space display coordinates only pair with the DCS of a floating viewport.
  if (is_code(from, 3) || is_code(to, 3)) {
    bool pair = (is_code(from, 3) && is_code(to, 2)) || (is_code(from, 2) && is_code(to, 3)) ||
                (is_code(from, 3) && is_code(to, 3));
    int vp = hdb_active_vport(d);
    if (!pair || vp < 0) return RTERROR;
    if (is_code(from, 3) && is_code(to, 3)) {
      std::memcpy(result, p, sizeof p);
      return RTNORM;
    }
    const entity& e = d->ents[vp];
    double c[3] = {0, 0, 0}, vc[3] = {0, 0, 0};
    hdb_get_pt(e, 10, c);
    hdb_get_pt(e, 12, vc);
    // Paper height of the viewport over the height of its view: 5 units showing 10 give 0.5. The
    // lower bound keeps a view height of zero from dividing.
    double scale = hdb_get_real(e, 41, 1) / std::max(1e-12, hdb_get_real(e, 45, 1));
    if (is_code(to, 3)) {
      // Measures from the view centre, scales, and adds the viewport's centre on paper. At scale
      // 0.5, with view centre (10,0) and paper centre (4,3), the display point (12,0) lands on
      // (5,3). A displacement is scaled without either centre.
      result[0] = (disp ? p[0] : p[0] - vc[0]) * scale + (disp ? 0 : c[0]);
      result[1] = (disp ? p[1] : p[1] - vc[1]) * scale + (disp ? 0 : c[1]);
      result[2] = p[2] * scale;
    } else {
      result[0] = (disp ? p[0] : p[0] - c[0]) / scale + (disp ? 0 : vc[0]);
      result[1] = (disp ? p[1] : p[1] - c[1]) / scale + (disp ? 0 : vc[1]);
      result[2] = p[2] / scale;
    }
    return RTNORM;
  }
  // Conversions go through world coordinates, so each system needs just one step in and one step
  // out.
  if (!to_wcs(d, from, p, disp != 0, w)) return RTERROR;
  if (!from_wcs(d, to, w, disp != 0, w)) return RTERROR;
  std::memcpy(result, w, sizeof w);
  return RTNORM;
}

// Moves in the XY plane by an angle in radians and keeps Z. The values are computed before
// storing, so result may be pt.
void acutPolar(const ads_point pt, ads_real angle, ads_real dist, ads_point result) {
  double x = pt[0] + dist * std::cos(angle), y = pt[1] + dist * std::sin(angle), z = pt[2];
  result[0] = x;
  result[1] = y;
  result[2] = z;
}

ads_real acutDistance(const ads_point a, const ads_point b) {
  double dx = b[0] - a[0], dy = b[1] - a[1], dz = b[2] - a[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The angle in the XY plane from 0 to 2 pi, with Z ignored. From (0,0) to (0,-1), atan2 gives
// -pi/2, which becomes 3 pi/2.
ads_real acutAngle(const ads_point a, const ads_point b) {
  double r = std::atan2(b[1] - a[1], b[0] - a[0]);
  if (r < 0) r += 2 * M_PI;
  return r;
}

// Returns three nodes for each viewport, its id and two opposite corners, with the current one
// first. The caller must release the list, and *vlist stays null on failure.
int acedVports(struct resbuf** vlist) {
  if (!vlist) return RTERROR;
  *vlist = nullptr;
  database* d = hdb_cur();
  struct resbuf *head = nullptr, *tail = nullptr;
  auto add = [&](int id, double x0, double y0, double x1, double y1) {
    double a[3] = {x0, y0, 0}, b[3] = {x1, y1, 0};
    struct resbuf* r = acutBuildList(RTSHORT, id, RTPOINT, a, RTPOINT, b, 0);
    if (!r) return false;
    if (tail) tail->rbnext = r;
    else head = r;
    // Each call adds three linked nodes, so the tail moves to the third.
    tail = r->rbnext->rbnext;
    return true;
  };
  bool ok = true;
  if (d->tilemode) {
    ok = add(2, 0, 0, 1, 1);
  } else {
    std::vector<int> ids;
    zstr lname = d->layouts[d->cur_layout].name;
    for (int i : d->main) {
      const entity& e = d->ents[i];
      // Id 1 stands for paper space itself and is added separately below, so only higher ids are
      // gathered.
      if (!e.erased && e.type == ZT_T("VIEWPORT") && hdb_get_str(e, 410) == lname && hdb_get_int(e, 69, 0) > 1)
        ids.push_back((int)hdb_get_int(e, 69, 0));
    }
    if (d->mspace && !ids.empty()) {
      // Inside a floating viewport the current one leads and paper space comes last: with ids 2
      // and 3 and 3 current, the order is 3, 2, 1. In paper space it is 1, 2, 3.
      ok = add(d->cvport, 0, 0, 1, 1);
      for (int id : ids)
        if (ok && id != d->cvport) ok = add(id, 0, 0, 1, 1);
      if (ok) ok = add(1, 0, 0, 1, 1);
    } else {
      ok = add(1, 0, 0, 1, 1);
      for (int id : ids)
        if (ok) ok = add(id, 0, 0, 1, 1);
    }
  }
  if (!ok) {
    // Releases the entries built before the failure, which nobody else holds yet.
    acutRelRb(head);
    return RTERROR;
  }
  *vlist = head;
  return RTNORM;
}

// A null db means the current database. The direction is checked before anything is stored, so a
// zero vector leaves the view unchanged, and a null target keeps the old one.
int host_db_set_view(host_db* db, const double dir[3], const double target[3], double twist_deg) {
  database* d = db ? hdb_of(db) : hdb_cur();
  double n[3] = {dir[0], dir[1], dir[2]};
  if (hdb_norm(n) < 1e-12) return RTERROR;
  std::memcpy(d->view.dir, n, sizeof n);
  if (target) std::memcpy(d->view.target, target, 3 * sizeof(double));
  // fmod keeps the sign of its input, so a negative twist needs a full turn added to land in 0 to
  // 2 pi: -90 degrees is stored as 3 pi/2.
  double t = std::fmod(twist_deg, 360.0) * M_PI / 180.0;
  d->view.twist = t < 0 ? t + 2 * M_PI : t;
  return RTNORM;
}

void host_solid_cache_clear() { hsol_cache_clear(); }
void host_solid_cache_stats(long* made, long* hits) { hsol_cache_stats(made, hits); }
