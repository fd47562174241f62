// Bends drawn from their two connection points: end circles, the leg's
// side symbol or outline in views along X and Y, the bend in its own plane
// as arcs, segmented polylines or a strip of faces in a plan view, and the
// component's 3D block in an oblique view.
#include <cmath>

#include "base/list.h"
#include "base/str.h"
#include "cadkit/ent.h"
#include "cadkit/hcmd.h"
#include "cadkit/trans.h"
#include "cadkit/ucs.h"
#include "catalogue/cmp_xdata.h"
#include "catalogue/pdl/pdl_build.h"
#include "plans/sym.h"
#include "records/cmp_p.h"
#include "records/globals.h"

namespace {
const double k_pi = 3.141592653589793;

struct sym_place {
  const zt_char* name;  // nullptr: none
  ads_point pt;
  double xs, ys, zs, rot;
};

void set(sym_place* s, const zt_char* name, const ads_point p, double xs, double ys, double zs, double rot) {
  s->name = name;
  for (int i = 0; i < 3; i++) s->pt[i] = p[i];
  s->xs = xs, s->ys = ys, s->zs = zs, s->rot = rot;
}

int place(const sym_place& s, int opaque, ads_name out) {
  if (!s.name) return RTNORM;
  if (!opaque && zt_strcmp(s.name, ZT_T("ELBY")) == 0) {
    sym_outline_draw(s.name, s.pt, s.xs, s.zs, s.rot, out);
    return RTNORM;
  }
  return sym_dwg_insert(s.name, s.pt, s.xs, s.ys, s.zs, s.rot, out);
}

void polar(const ads_point from, double ang, double dist, ads_point out) {
  out[0] = from[0] + dist * std::cos(ang);
  out[1] = from[1] + dist * std::sin(ang);
  out[2] = from[2];
}

double dist(const ads_point a, const ads_point b) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

void entry_pt(const list_cell* e, ads_point out) {
  for (int k = 0; k < 3; k++) out[k] = e->car->resval.rpoint[k];
}
double entry_len(const list_cell* e) { return e->car->cdr->resval.rreal; }

// The code keys that give a segment count.
bool seg_key(const zt_char* key) {
  for (const zt_char* k : {ZT_T("45G"), ZT_T("90G"), ZT_T("18G")})
    if (zt_strncmp(key, k, 3) == 0) return true;
  return false;
}

// The centre of the bend and the half angle from end 1's point and end 2's
// direction.
void bend_centre(const ads_point e1, const ads_point e2, int ret, ads_point c, double* h) {
  double cc;
  if (ret) {
    *h = k_pi / 2;
    cc = e1[0];
  } else {
    *h = (k_pi - std::atan2(e2[1], e2[0])) / 2;
    cc = e1[0] * std::cos(*h) / std::sin(*h);
  }
  c[0] = e1[0], c[1] = cc, c[2] = 0;
}

// The oblique view: the component's 3D block.
int elbow_block(cmp_p* c, const obj_par* o, ads_name out) {
  c->mode = 2;
  c->regen = 0;
  c->ins = 0;
  rtrim(c->std);
  ads_point p1, p2;
  for (int k = 0; k < 3; k++) p1[k] = c->pt[1][k], p2[k] = c->pt[2][k];
  int rc = cmp_from_insert(o->ename, c);
  if (rc == RTNORM) rc = cmp_block_3d(c, test_mode, 0, ZT_T("L"), ZT_T("C"), ZT_T(""));
  for (int k = 0; k < 3; k++) c->pt[1][k] = p1[k], c->pt[2][k] = p2[k];
  if (rc != RTNORM) return RTERROR;
  return ss_add_last(out);
}
}  // namespace

int elbow_side_draw(const ads_point p, double ra, const ads_point q, double rb, ads_name out, int opaque, int axis) {
  ads_point s1 = {p[0], p[1], -ra}, s2 = {p[0], p[1], ra}, t1 = {q[0], q[1], rb}, t2 = {q[0], q[1], -rb};
  sym_toks t;
  if (opaque) {
    sym_toks_str(&t, ZT_T("_3DFACE"));
    sym_toks_pt(&t, s1);
    sym_toks_pt(&t, t2);
    sym_toks_pt(&t, t1);
    sym_toks_str(&t, ZT_T("_I"));
    sym_toks_pt(&t, s2);
    sym_toks_str(&t, ZT_T(""));
    return sym_toks_send(&t, out);
  }
  ads_point* corner[4] = {&s1, &s2, &t1, &t2};
  for (ads_point* k : corner)
    if (trans_pt(*k, 1, 0, *k) != RTNORM) return RTERROR;
  if (ucs_axis(axis == 1 ? ZT_T("_Y") : ZT_T("_X"), 90) != RTNORM) return RTERROR;
  int rc = RTNORM;
  for (ads_point* k : corner)
    if (rc == RTNORM) rc = trans_pt(*k, 0, 1, *k);
  const ads_point v[4] = {{s1[0], s1[1], s1[2]}, {t2[0], t2[1], t2[2]}, {t1[0], t1[1], t1[2]}, {s2[0], s2[1], s2[2]}};
  if (rc == RTNORM) rc = sym_pline(v, 4, 0, out);
  if (ucs_prev() != RTNORM) rc = RTERROR;
  return rc;
}

int cyl2d_sym_draw(double r, double l, ads_name out, int opaque) {
  const ads_point o = {0, 0, 0}, far_end = {l + gen_def.to_dim, 0, 0};
  int rc = opaque ? sym_dwg_insert(ZT_T("CYL2D"), o, l, r, 1.0, 0, out) : cyl_side_lines(o, l, r, out);
  if (rc != RTNORM) return RTERROR;
  return sym_dwg_insert(opaque ? ZT_T("CYLX") : ZT_T("CYLX2"), far_end, r, r, r, 0, out);
}

int elbow_arc_draw(const ads_point a1, const ads_point a2, const ads_point b1, const ads_point b2, const ads_point e1,
                   const ads_point e2, ads_name out, int opaque, int segs, int reducing, int ret) {
  int n = segs ? segs : 6;
  ads_point c;
  double h;
  bend_centre(e1, e2, ret, c, &h);
  double dz1 = (a1[2] - b1[2]) / n, dz2 = (a2[2] - b2[2]) / n;
  double dtheta = 2 * h / n, theta0 = 1.5 * k_pi;
  if (h < 0) h = -h, theta0 = 0.5 * k_pi;
  const ads_point b1f = {b1[0], b1[1], 0}, b2f = {b2[0], b2[1], 0};
  double r1 = dist(c, a1), r2 = dist(c, a2);
  double dr1 = (r1 - dist(c, b1f)) / n, dr2 = (r2 - dist(c, b2f)) / n;
  if (!opaque && !reducing && !segs) {
    for (const double* b : {b1, b2}) {
      sym_toks t;
      sym_toks_str(&t, ZT_T("_ARC"));
      sym_toks_pt(&t, b);
      sym_toks_str(&t, ZT_T("_C"));
      sym_toks_pt(&t, c);
      sym_toks_pt(&t, b == b1 ? a1 : a2);
      if (sym_toks_send(&t, out) != RTNORM) return RTERROR;
    }
    if (sym_line(b1, b2, out) != RTNORM || sym_line(a1, a2, out) != RTNORM) return RTERROR;
    return RTNORM;
  }
  sym_toks first, second;
  if (!opaque) {
    sym_toks_str(&first, ZT_T("_PLINE"));
    sym_toks_pt(&first, a2);
    sym_toks_str(&first, ZT_T("_W"));
    sym_toks_real(&first, 0);
    sym_toks_real(&first, 0);
    sym_toks_pt(&first, a1);
    sym_toks_str(&second, ZT_T("_PLINE"));
    sym_toks_pt(&second, a2);
  }
  ads_point pp = {a1[0], a1[1], a1[2]}, qp = {a2[0], a2[1], a2[2]}, pi, qi;
  for (int i = 1; i <= n; i++) {
    double theta = theta0 - i * dtheta;
    polar(c, theta, r1 - i * dr1, pi);
    polar(c, theta, r2 - i * dr2, qi);
    pi[2] = a1[2] - i * dz1;
    qi[2] = a2[2] - i * dz2;
    if (!opaque) {
      sym_toks_pt(&first, pi);
      sym_toks_pt(&second, qi);
      if (i == n && n > 1) sym_toks_pt(&first, qi);
      continue;
    }
    // The end edges and the arc chords are seen, the inner sections not.
    sym_toks t;
    sym_toks_str(&t, ZT_T("_3DFACE"));
    if (i == 1) {
      sym_toks_pt(&t, a2);
      sym_toks_pt(&t, a1);
      sym_toks_str(&t, ZT_T("_I"));
      sym_toks_pt(&t, pi);
      sym_toks_pt(&t, qi);
    } else {
      sym_toks_str(&t, ZT_T("_I"));
      sym_toks_pt(&t, qp);
      sym_toks_pt(&t, pp);
      if (i != n) sym_toks_str(&t, ZT_T("_I"));
      sym_toks_pt(&t, pi);
      sym_toks_pt(&t, qi);
    }
    sym_toks_str(&t, ZT_T(""));
    if (sym_toks_send(&t, out) != RTNORM) return RTERROR;
    for (int k = 0; k < 3; k++) pp[k] = pi[k], qp[k] = qi[k];
  }
  if (opaque) return RTNORM;
  sym_toks_str(&first, ZT_T(""));
  sym_toks_str(&second, ZT_T(""));
  int rc = sym_toks_send(&first, out);
  if (sym_toks_send(&second, out) != RTNORM) rc = RTERROR;
  return rc;
}

int elbow_sym_draw(int axis, cmp_p* c, prim_rec* p, obj_par* o, ads_name out, int opaque) {
  // The primitives of the same component may have left their own system
  // current; the points below are taken in the component's.
  if (ucs_restore(ZT_T("PL_UCS_EN")) != RTNORM) return RTERROR;
  const ads_point o0 = {0, 0, 0};
  double r1 = c->rad[1], r2 = c->rad[2];
  ads_point e1, e2;
  if (trans_pt(c->pt[1], 0, 1, e1) != RTNORM || trans_pt(c->pt[2], 0, 1, e2) != RTNORM) return RTERROR;
  int segs = seg_key(c->cod_key) ? (int)c->param[2] : 0;
  int reducing = c->dia_n >= 2, ret = c->ang == 180.0;
  double phi = std::atan2(e2[1], e2[0]);
  // Flanged ends: the bend runs between the flanges' inner faces. A block
  // with a single flange entry has no second face: its ends stay.
  const list_cell* f1 = p->flg_list;
  if (p->has_flg && p->has_cyl != 1 && f1 && f1->cdr) {
    const list_cell* f2 = f1->cdr;
    ads_point fp1, fp2;
    entry_pt(f1, fp1);
    entry_pt(f2, fp2);
    for (int k = 0; k < 3; k++) e1[k] = fp1[k], e2[k] = fp2[k];
    e1[0] = fp1[0] - entry_len(f1);
    if (ret) e2[0] = fp2[0] - entry_len(f2);
    else polar(o0, phi, dist(o0, fp2) - entry_len(f2), e2);
    if (trans_pt(e1, 1, 0, c->pt[1]) != RTNORM || trans_pt(e2, 1, 0, c->pt[2]) != RTNORM) return RTERROR;
  }
  if (p->has_cyl && p->cyl_list) {
    entry_pt(p->cyl_list, e1);
    if (p->cyl_list->cdr) {
      entry_pt(p->cyl_list->cdr, e2);
      if (trans_pt(e2, 1, 0, c->pt[2]) != RTNORM) return RTERROR;
    }
    if (trans_pt(e1, 1, 0, c->pt[1]) != RTNORM) return RTERROR;
  }
  // A leg off the plane x = 0 is drawn in a system from the insertion
  // point towards end 2, both given in the world.
  const zt_char* end = opaque ? ZT_T("CYLX") : ZT_T("CYLX2");
  sym_place first{}, second{};
  bool in_plane = std::fabs(e2[0]) < gen_def.to_dim || ret;
  switch (axis) {
    case 1:
      set(&first, end, e1, r1, r1, r1, 0);
      if (in_plane) {
        if (reducing || ret) {
          if (elbow_side_draw(o0, r1, e2, r2, out, opaque, 1) != RTNORM) return RTNORM;
        } else {
          set(&second, ZT_T("ELBY"), o0, e1[0], 1.0, r1, 90);
        }
        if (ret) set(&second, end, e2, r2, r2, r2, 0);
      } else if (ucs_proj_2pt(o->ins_pt, c->pt[2], c->pt[2], 0, nullptr, nullptr) != RTNORM ||
                 cyl2d_sym_draw(r1, e1[0], out, opaque) != RTNORM || ucs_prev() != RTNORM || ucs_prev() != RTNORM) {
        return RTERROR;
      }
      break;
    case 2:
      if (reducing) {
        if (elbow_side_draw(o0, r2, e1, r1, out, opaque, 2) != RTNORM) return RTNORM;
      } else {
        set(&first, ZT_T("ELBY"), o0, e1[0], 1.0, r1, 0);
      }
      if (in_plane) {
        set(&second, end, ret ? o0 : e2, r2, r2, r2, 90);
      } else if (ucs_proj_2pt(o->ins_pt, c->pt[2], c->pt[2], 0, nullptr, nullptr) != RTNORM ||
                 cyl2d_sym_draw(r2, e1[0], out, opaque) != RTNORM || ucs_prev() != RTNORM || ucs_prev() != RTNORM) {
        return RTERROR;
      }
      break;
    case 3: {
      const ads_point a1 = {e1[0], -r1, 0}, a2 = {e1[0], r1, 0};
      ads_point cc, b1, b2;
      double h;
      bend_centre(e1, e2, ret, cc, &h);
      double dir = 1.5 * k_pi - 2 * h;
      polar(cc, dir, cc[1] + r2, b1);
      polar(cc, dir, cc[1] - r2, b2);
      if (zt_strncmp(c->cod_key, ZT_T("90L"), 3) == 0) {
        for (int k = 0; k < 3; k++) b1[k] = b2[k] = e2[k];
        b1[0] = -r2, b2[0] = r2;
      }
      elbow_arc_draw(a1, a2, b1, b2, e1, e2, out, opaque, segs, reducing, ret);
      return RTNORM;
    }
    default:
      return elbow_block(c, o, out);
  }
  if (place(first, opaque, out) != RTNORM || place(second, opaque, out) != RTNORM) return RTERROR;
  return RTNORM;
}
