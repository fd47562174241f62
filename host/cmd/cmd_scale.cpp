// "_SCALE": the selection, a base point and a factor above 0. Objects are
// scaled about the base point: their points through the transform, their
// lengths (radii, text heights, widths, thickness, insert scales) by the
// factor. Extended data follows the host's rule: 1011 points are scaled
// with the entity, 1041 distances and 1042 scale factors by the factor,
// 1012 and 1013 turn with it (1013 stays of length 1); 1010 points, 1040
// reals and the rest are kept as they are.
#include <cmath>

#include "host/cmd/cmd_internal.h"

namespace {
bool is_text(const zstr& t) {
  return t == ZT_T("TEXT") || t == ZT_T("ATTDEF") || t == ZT_T("ATTRIB") || t == ZT_T("MTEXT");
}

// Whether group code c of an entity of kind t is a length the points of the
// transform do not carry.
bool is_length(const zstr& t, int c) {
  if (c == 39) return true;
  if (t == ZT_T("CIRCLE") || t == ZT_T("ARC")) return c == 40;
  if (t == ZT_T("MTEXT")) return c == 40 || c == 41 || c == 46;
  if (is_text(t)) return c == 40;
  if (t == ZT_T("LWPOLYLINE")) return c == 40 || c == 41 || c == 43;
  if (t == ZT_T("POLYLINE") || t == ZT_T("VERTEX")) return c == 40 || c == 41;
  if (t == ZT_T("INSERT")) return c == 41 || c == 42 || c == 43 || c == 44 || c == 45;
  return false;
}

void unit(double v[3]) {
  double l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  if (l < 1e-300) return;
  for (int k = 0; k < 3; k++) v[k] /= l;
}

void scale_one(entity& e, double s) {
  for (gval& v : e.g) {
    if (v.type == RTREAL && is_length(e.type, v.code)) v.p[0] *= s;
    else if (v.code == 11 && e.type == ZT_T("MTEXT")) unit(v.p);
  }
  for (xapp& a : e.x)
    for (gval& v : a.items) {
      if (v.code == 1041 || v.code == 1042) v.p[0] *= s;
      else if (v.code == 1013) unit(v.p);
    }
}

void cmd_scale(cmd_ctx& c) {
  database* d = c.d;
  std::vector<int> objs = c.objects();
  if (objs.empty()) return;
  double base[3];
  c.point(base);
  const tok& k = c.peek();
  if (c.is_point(k)) c.fail("a factor by a second point is not supported");
  if (c.kw("REFERENCE", "R")) c.fail("the reference form is not supported");
  double f = c.real();
  if (!(f > 0) || !std::isfinite(f)) c.fail("the scale factor must be above 0, got " + hdb_utf8(hcmd_num(f)));
  xform m = hdb_identity();
  for (int r = 0; r < 3; r++) {
    m.m[r][r] = f;
    m.m[r][3] = base[r] * (1 - f);
  }
  for (int i : objs) {
    hdb_transform(d, i, m);
    hcmd_scale_lengths(d, i, f);
  }
}
HCMD_REGISTER("_SCALE", cmd_scale);
}  // namespace

void hcmd_scale_lengths(database* d, int idx, double s) {
  scale_one(d->ents[idx], s);
  for (int k : hdb_subs(d, idx)) scale_one(d->ents[k], s);
}
