// The 2D geometry of the symbolic drawers: inserts of the SYS symbol
// drawings, host command lists for polylines and faces, and the outlines of
// the transparent views (each entity made joins the output set).
#include <cmath>

#include "annotation/ann_engine.h"
#include "base/rb.h"
#include "cadkit/ent.h"
#include "cadkit/hcmd.h"
#include "cadkit/trans.h"
#include "cadkit/ucs.h"
#include "host/cmd.h"
#include "plans/sym.h"
#include "records/globals.h"

int sym_dwg_insert(const zt_char* name, const ads_point p, double xs, double ys, double zs, double rot_deg,
                   ads_name out) {
  zt_char path[ZT_PATH_CAP + SYM_NAME_CAP + 2];
  zt_snprintf(path, ZT_PATH_CAP + SYM_NAME_CAP + 2, ZT_T("%s\\%s"), path_p2d_sys, name);
  // By its file the first time, by its block name once it is defined.
  if (ann_insert_file(path, p, xs, ys, zs, rot_deg) != RTNORM || ss_add_last(out) != RTNORM) return RTERROR;
  return RTNORM;
}

void sym_toks_str(sym_toks* t, const zt_char* s) {
  struct resbuf* r = build_rb_list(RTSTR, s, 0);
  if (!r) t->ok = false;
  t->head = rb_concat(r, t->head);
}

void sym_toks_pt(sym_toks* t, const ads_point p) {
  struct resbuf* r = build_rb_list(RT3DPOINT, p, 0);
  if (!r) t->ok = false;
  t->head = rb_concat(r, t->head);
}

void sym_toks_real(sym_toks* t, double v) {
  struct resbuf* r = build_rb_list(RTREAL, v, 0);
  if (!r) t->ok = false;
  t->head = rb_concat(r, t->head);
}

int sym_toks_send(sym_toks* t, ads_name out) {
  int rc = t->ok && t->head ? acedCmdS(t->head) : RTERROR;
  t->head = rb_release(t->head);
  if (rc != RTNORM) return RTERROR;
  return out ? ss_add_last(out) : RTNORM;
}

int sym_pline(const ads_point* pts, int n, int closed, ads_name out) {
  sym_toks t;
  sym_toks_str(&t, ZT_T("_PLINE"));
  sym_toks_pt(&t, pts[0]);
  sym_toks_str(&t, ZT_T("_W"));
  sym_toks_real(&t, 0);
  sym_toks_real(&t, 0);
  for (int i = 1; i < n; i++) sym_toks_pt(&t, pts[i]);
  sym_toks_str(&t, closed ? ZT_T("_C") : ZT_T(""));
  return sym_toks_send(&t, out);
}

int sym_line(const ads_point a, const ads_point b, ads_name out) {
  if (draw_line(a, b) != RTNORM) return RTERROR;
  return ss_add_last(out);
}

namespace {
// Turns the entity made last about p by a degrees when |a| > 0.01.
int turn_last(const ads_point p, double a) {
  if (std::fabs(a) <= 0.01) return RTNORM;
  ads_name e;
  if (ent_last(e) != RTNORM) return RTERROR;
  return rotate_ent(e, p, a, 1);
}

// The UCS turned 90 degrees about X with p given in it (q).
int turned_ucs(const ads_point p, ads_point q) {
  ads_point w;
  if (trans_pt(p, 1, 0, w) != RTNORM || ucs_axis(ZT_T("_X"), 90) != RTNORM) return RTERROR;
  return trans_pt(w, 0, 1, q);
}

void at(ads_point out, const ads_point p, double dx, double dy) {
  out[0] = p[0] + dx, out[1] = p[1] + dy, out[2] = p[2];
}

// The rectangle from the side at x along L, half-width R (closed or open).
int rect(const ads_point q, double l, double r, int closed, ads_name out) {
  ads_point v[4];
  at(v[0], q, 0, r), at(v[1], q, l, r), at(v[2], q, l, -r), at(v[3], q, 0, -r);
  return sym_pline(v, 4, closed, out);
}

// The triangle of a cone: apex q, base at x - L with half-width R.
int triangle(const ads_point q, double l, double r, ads_name out) {
  ads_point v[3];
  at(v[0], q, 0, 0), at(v[1], q, -l, -r), at(v[2], q, -l, r);
  return sym_pline(v, 3, 1, out);
}
}  // namespace

int sym_outline_draw(const zt_char* name, const ads_point p, double l, double r, double a, ads_name out) {
  auto is = [&](const zt_char* s) { return zt_strcmp(name, s) == 0; };
  ads_point q;
  int rc;
  if (is(ZT_T("CYLX"))) return sym_dwg_insert(ZT_T("CYLX1"), p, r, r, r, a, out);
  if (is(ZT_T("CYLY")) || is(ZT_T("FLGY")) || is(ZT_T("CONEY")) || is(ZT_T("ELBY"))) {
    if (turned_ucs(p, q) != RTNORM) return RTERROR;
    rc = is(ZT_T("CONEY")) ? triangle(q, l, r, out) : rect(q, l, r, is(ZT_T("ELBY")) ? 0 : 1, out);
    if (ucs_prev() != RTNORM || rc != RTNORM) return RTERROR;
    return turn_last(p, a);
  }
  if (is(ZT_T("CYLZ")) || is(ZT_T("FLGZ")) || is(ZT_T("CONEZ"))) {
    rc = is(ZT_T("CONEZ")) ? triangle(p, l, r, out) : rect(p, l, r, 1, out);
    return rc == RTNORM ? turn_last(p, a) : RTERROR;
  }
  if (is(ZT_T("CYL2D"))) {
    for (double s : {r, -r}) {
      ads_point u, v;
      at(u, p, 0, s), at(v, p, l, s);
      if (sym_line(u, v, out) != RTNORM || turn_last(p, a) != RTNORM) return RTERROR;
    }
    return RTNORM;
  }
  if (is(ZT_T("CONE2D"))) {
    ads_point v[3];
    at(v[0], p, -l, -r), at(v[1], p, 0, 0), at(v[2], p, -l, r);
    return sym_pline(v, 3, 0, out) == RTNORM ? turn_last(p, a) : RTERROR;
  }
  return RTERROR;
}

int cyl_side_lines(const ads_point p, double l, double r, ads_name out) {
  for (double s : {r, -r}) {
    ads_point u, v;
    at(u, p, 0, s), at(v, p, l, s);
    if (sym_line(u, v, out) != RTNORM) return RTERROR;
  }
  return RTNORM;
}

int cyl_axis_draw(double r, double l, const ads_point p, ads_name out, int opaque) {
  const zt_char* end = opaque ? ZT_T("CYLX") : ZT_T("CYLX1");
  ads_point far_end;
  at(far_end, p, l + gen_def.to_dim, 0);
  if (sym_dwg_insert(end, p, r, r, r, 0, out) != RTNORM || sym_dwg_insert(end, far_end, r, r, r, 0, out) != RTNORM)
    return RTERROR;
  return opaque ? sym_dwg_insert(ZT_T("CYL2D"), p, l, r, 1.0, 0, out) : cyl_side_lines(p, l, r, out);
}

int cone_axis_draw(double r, double l, const ads_point p, ads_name out, int opaque) {
  int rc;
  if (opaque) {
    rc = sym_dwg_insert(ZT_T("CONE2D"), p, l, r, 1.0, 0, out);
  } else {
    ads_point v[3];
    at(v[0], p, -l, -r), at(v[1], p, 0, 0), at(v[2], p, -l, r);
    rc = sym_pline(v, 3, 0, out);
  }
  ads_point base;
  at(base, p, -l, 0);
  if (rc != RTNORM) return RTERROR;
  return sym_dwg_insert(opaque ? ZT_T("CYLX") : ZT_T("CYLX1"), base, r, r, r, 0, out);
}

int trcn_side_draw(const ads_point p, double a, const ads_point q, double b, int axis, ads_name out, int opaque,
                   int ends) {
  int k = axis == 3 ? 1 : 2;
  ads_point s1 = {p[0], p[1], p[2]}, s2 = {p[0], p[1], p[2]}, e1 = {q[0], q[1], q[2]}, e2 = {q[0], q[1], q[2]};
  s1[k] -= a, s2[k] += a, e1[k] += b, e2[k] -= b;
  if (!opaque) {
    if (sym_line(s1, e2, out) != RTNORM || sym_line(e1, s2, out) != RTNORM) return RTERROR;
    if (ends && (sym_line(s1, s2, out) != RTNORM || sym_line(e1, e2, out) != RTNORM)) return RTERROR;
    return RTNORM;
  }
  sym_toks t;
  sym_toks_str(&t, ZT_T("_3DFACE"));
  if (ends) sym_toks_str(&t, ZT_T("_I"));
  sym_toks_pt(&t, s1);
  sym_toks_pt(&t, s2);
  if (ends) sym_toks_str(&t, ZT_T("_I"));
  sym_toks_pt(&t, e1);
  sym_toks_pt(&t, e2);
  sym_toks_str(&t, ZT_T(""));
  return sym_toks_send(&t, out);
}

int box_outline_draw(const ads_point p0, double x, double y, double z, double a, ads_name out) {
  ads_point p = {p0[0], p0[1], p0[2]};
  bool turned = std::fabs(a) > 0.01;
  int depth = 0;  // UCS changes to give back
  int rc = RTNORM;
  if (turned) {
    ads_point w;
    rc = trans_pt(p, 1, 0, w);
    if (rc == RTNORM) rc = ucs_axis(ZT_T("_Z"), a);
    if (rc == RTNORM) depth++, rc = trans_pt(w, 0, 1, p);
  }
  ads_point v[4];
  at(v[0], p, x / 2, y / 2), at(v[1], p, -x / 2, y / 2), at(v[2], p, -x / 2, -y / 2), at(v[3], p, x / 2, -y / 2);
  ads_name e, copy;
  ads_point up = {v[0][0], v[0][1], v[0][2] + z};
  if (rc == RTNORM) rc = sym_pline(v, 4, 1, out);
  if (rc == RTNORM) rc = ent_last(e);
  if (rc == RTNORM) rc = copy_ent(e, v[0], up, copy);
  if (rc == RTNORM) rc = ss_add_ent(copy, out);
  ads_point side_o;
  at(side_o, p, 0, y / 2);
  if (rc == RTNORM) rc = ucs_origin(side_o);
  if (rc == RTNORM) depth++, rc = ucs_axis(ZT_T("_X"), 90);
  if (rc == RTNORM) depth++;
  const ads_point s[4] = {{x / 2, 0, 0}, {x / 2, z, 0}, {-x / 2, z, 0}, {-x / 2, 0, 0}};
  const ads_point far_side = {x / 2, 0, y};
  if (rc == RTNORM) rc = sym_pline(s, 4, 1, out);
  if (rc == RTNORM) rc = ent_last(e);
  if (rc == RTNORM) rc = copy_ent(e, s[0], far_side, copy);
  if (rc == RTNORM) rc = ss_add_ent(copy, out);
  for (; depth > 0; depth--)
    if (ucs_prev() != RTNORM) rc = RTERROR;
  return rc == RTNORM ? RTNORM : RTERROR;
}
