// Reading the polyline of a component along a polyline: its end points and
// their direction points, its length, its end bulges and the box of its
// vertices.
#include <cmath>

#include "base/util.h"
#include "cadkit/hcmd.h"
#include "cadkit/msgbox.h"
#include "cadkit/trans.h"
#include "host/db.h"
#include "records/cmp_p.h"
#include "records/globals.h"
#include "records/msg_table.h"
#include "routing/pline.h"

namespace {

void closed_box() { ok_help_1(dcl_id, msg_text(446), msg_text(1377), ZT_T("cmp_pline3")); }

// The box of the vertices in the current UCS: x as they lie, y and z
// widened by the pipe radius of connection 1.
struct pline_box {
  // The entries 1 to 6 are the minimum and maximum of x, y and z in turn, numbered as in int_v;
  // entry 0 is not used.
  double v[7];
  void start() {
    // The box starts inside out, so that a first vertex within these limits sets both the minimum
    // and the maximum.
    v[1] = v[3] = v[5] = 100000.0;
    v[2] = v[4] = v[6] = -100000.0;
  }
  int add(const ads_point w, double r) {
    ads_point u;
    if (trans_pt(w, 0, 1, u) != RTNORM) return RTERROR;
    if (u[0] < v[1]) v[1] = u[0];
    if (u[0] > v[2]) v[2] = u[0];
    // With a radius of 50, a vertex at y = 0 spans -50 to 50. The x limits get no such margin, as
    // the pipe ends at its end vertices.
    if (u[1] - r < v[3]) v[3] = u[1] - r;
    if (u[1] + r > v[4]) v[4] = u[1] + r;
    if (u[2] - r < v[5]) v[5] = u[2] - r;
    if (u[2] + r > v[6]) v[6] = u[2] + r;
    return RTNORM;
  }
  void put(cmp_p* rec) const {
    for (int i = 1; i <= 6; i++) rec->int_v[i] = v[i];
  }
};

// Vertex k (from 1) of the polyline takes its place among the end points.
void take_vertex(cmp_p* rec, int k, const ads_point p, ads_point prev) {
  if (k == 1) {
    pt_copy(rec->pt[1], p);
  } else {
    if (k == 2) pt_copy(rec->pt_face[1], p);
    // Each later vertex overwrites end 2, so the last one stays. Vertices A, B, C leave A with
    // direction point B at end 1, and C with direction point B at end 2. With two vertices each
    // end points at the other.
    pt_copy(rec->pt[2], p);
    pt_copy(rec->pt_face[2], prev);
  }
  // Must come last, because the direction point of end 2 needs the vertex before this one.
  pt_copy(prev, p);
}

}  // namespace

int lwpline_scan(const ads_name pl, cmp_p* rec, int pass, double* bulge1, double* bulge2) {
  if (pass == 1) {
    double len = 0;
    if (ent_perimeter(pl, &len) != RTNORM) return RTERROR;
    rec->param[1] = len;
    rec->npar = 1;
  }
  struct resbuf* d = acdbEntGet(pl);
  if (!d) return RTERROR;
  int is_lw = 0, flags = 0;
  double elev = 0;
  ads_point n = {0, 0, 1};
  // A separate run for the general data: the normal (group 210) can follow the vertices in the
  // list, yet every vertex needs it for its conversion.
  for (struct resbuf* rb = d; rb; rb = rb->rbnext) {
    if (rb->restype == 0 && rb->resval.rstring && zt_strcmp(rb->resval.rstring, ZT_T("LWPOLYLINE")) == 0) is_lw = 1;
    if (rb->restype == 70) flags = rb->resval.rint;
    if (rb->restype == 38) elev = rb->resval.rreal;
    if (rb->restype == 210) pt_copy(n, rb->resval.rpoint);
  }
  if (!is_lw) {
    acutRelRb(d);
    return RTERROR;
  }
  // Bit 1 of group 70 marks a closed polyline. Pass 2 reads the same entity again and need not
  // repeat the refusal.
  if (pass == 1 && (flags & 1)) {
    acutRelRb(d);
    closed_box();
    return RTERROR;
  }
  const ads_point zero = {0, 0, 0};
  pline_box box;
  box.start();
  int k = 0, rc = RTNORM;
  double b_prev = 0, b_last = 0, b_first = 0;
  ads_point prev = {0, 0, 0};
  for (struct resbuf* rb = d; rb && rc == RTNORM; rb = rb->rbnext) {
    if (rb->restype == 10) {
      // An LWPOLYLINE stores only x and y for a vertex, in its own plane. The elevation supplies
      // z, and the normal takes the point to world coordinates.
      const ads_point o = {rb->resval.rpoint[0], rb->resval.rpoint[1], elev};
      ads_point w;
      arb_axis_pt(o, zero, n, 1, w);
      k++;
      if (pass == 1) {
        take_vertex(rec, k, w, prev);
        b_last = b_prev;  // the bulge of the vertex before this one
      } else {
        rc = box.add(w, rec->rad[1]);
      }
      // Cleared for each vertex, so that one without a bulge group counts as straight.
      b_prev = 0;
    } else if (rb->restype == 42) {
      // A bulge follows its vertex and describes the segment that starts there, so the last
      // segment's bulge sits at the last vertex but one. Bulges 0.5, 0 and 0.2 on three vertices
      // give 0.5 for the first segment and 0 for the last; the 0.2 is not used.
      b_prev = rb->resval.rreal;
      if (k == 1) b_first = b_prev;
    }
  }
  acutRelRb(d);
  if (rc != RTNORM) return RTERROR;
  if (pass == 1) {
    if (k < 2) return RTERROR;
    if (bulge1) *bulge1 = b_first;
    if (bulge2) *bulge2 = b_last;
  } else {
    box.put(rec);
  }
  return RTNORM;
}

int polyline_scan(const ads_name pl, cmp_p* rec, int pass) {
  struct resbuf* d = acdbEntGet(pl);
  if (!d) return RTERROR;
  int flags = 0;
  for (struct resbuf* rb = d; rb; rb = rb->rbnext)
    if (rb->restype == 70) flags = rb->resval.rint;
  acutRelRb(d);
  if (pass == 1) {
    // Bit 1 means closed and bit 4 spline-fit. Both are handled in pass 1 only, so the user is not
    // asked a second time.
    if (flags & 1) {
      closed_box();
      return RTERROR;
    }
    if (flags & 4) {
      zt_char title[256];
      zt_snprintf(title, 256, ZT_T("%s %s"), msg_text(447), msg_text(1378));
      if (ok_can_hlp_1(dcl_id, title, msg_text(1379), ZT_T("cmp_pline5"), 1) != RTNORM) return RTERROR;
    }
  }
  pline_box box;
  box.start();
  int k = 0;
  double len = 0;
  ads_point prev = {0, 0, 0};
  ads_name e = {pl[0], pl[1]};
  for (;;) {
    ads_name nx;
    // The vertices follow the POLYLINE header as separate entities. The walk ends at the first
    // entity that is not a VERTEX, normally the SEQEND.
    if (acdbEntNext(e, nx) != RTNORM) break;
    // Advanced before the skip below, otherwise a control point would be read again without end.
    e[0] = nx[0], e[1] = nx[1];
    struct resbuf* v = acdbEntGet(e);
    if (!v) return RTERROR;
    zt_char type[16] = {0};
    int vflags = 0;
    ads_point p = {0, 0, 0};
    for (struct resbuf* rb = v; rb; rb = rb->rbnext) {
      if (rb->restype == 0 && rb->resval.rstring) zt_strcpy_s(type, 16, rb->resval.rstring);
      if (rb->restype == 70) vflags = rb->resval.rint;
      if (rb->restype == 10) pt_copy(p, rb->resval.rpoint);
    }
    acutRelRb(v);
    if (zt_strcmp(type, ZT_T("VERTEX")) != 0) break;
    // Skipped before counting, so a control point can become neither an end point nor part of the
    // length or the box.
    if (vflags & 16) continue;  // a frame control point of a spline fit
    k++;
    if (pass == 1) {
      // Uses prev before take_vertex replaces it. From (0, 0, 0) to (3, 4, 0) adds 5.
      if (k > 1) len += std::sqrt((p[0] - prev[0]) * (p[0] - prev[0]) + (p[1] - prev[1]) * (p[1] - prev[1]) +
                                  (p[2] - prev[2]) * (p[2] - prev[2]));
      take_vertex(rec, k, p, prev);
    } else if (box.add(p, rec->rad[1]) != RTNORM) {
      return RTERROR;
    }
  }
  if (k < 2) return RTERROR;
  if (pass == 1) {
    rec->param[1] = len;
    rec->npar = 1;
  } else {
    box.put(rec);
  }
  return RTNORM;
}

int lwpline_bulge_dirs(cmp_p* rec, double bulge1, double bulge2) {
  if (bulge1 != 0) {
    ads_point o, f;
    if (trans_pt(rec->pt[1], 0, 1, o) != RTNORM || trans_pt(rec->pt_face[1], 0, 1, f) != RTNORM) return RTERROR;
    double dist = std::sqrt((f[0] - o[0]) * (f[0] - o[0]) + (f[1] - o[1]) * (f[1] - o[1]) + (f[2] - o[2]) * (f[2] - o[2]));
    // A bulge is the tangent of a quarter of the arc's angle, so chord and tangent differ by twice
    // its arctangent. The chord lies on the X axis here, which makes the start direction minus
    // that angle. Bulge 1, a half circle, gives 270 degrees: the arc leaves along negative Y.
    double a = 2 * M_PI - 2 * std::atan(bulge1);
    const ads_point nf = {o[0] + dist * std::cos(a), o[1] + dist * std::sin(a), o[2]};
    if (trans_pt(nf, 1, 0, rec->pt_face[1]) != RTNORM) return RTERROR;
  }
  if (bulge2 != 0) {
    ads_point o, f;
    if (trans_pt(rec->pt[2], 0, 1, o) != RTNORM || trans_pt(rec->pt_face[2], 0, 1, f) != RTNORM) return RTERROR;
    double dist = std::sqrt((f[0] - o[0]) * (f[0] - o[0]) + (f[1] - o[1]) * (f[1] - o[1]) + (f[2] - o[2]) * (f[2] - o[2]));
    // The last chord can lie at any angle, so it is measured from the end back to the previous
    // vertex, and the turn is added instead of subtracted. A chord at 180 degrees with bulge 1
    // gives 270 degrees. The UCS is still the one used for end 1, as changing that direction point
    // does not move it.
    double a = std::atan2(f[1] - o[1], f[0] - o[0]) + 2 * std::atan(bulge2);
    const ads_point nf = {o[0] + dist * std::cos(a), o[1] + dist * std::sin(a), o[2]};
    if (trans_pt(nf, 1, 0, rec->pt_face[2]) != RTNORM) return RTERROR;
  }
  return RTNORM;
}
