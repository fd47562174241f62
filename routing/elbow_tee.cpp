// Elbows and tees at a picked point or at the corner of two route lines.
#include "routing/elbow_tee.h"

#include <cmath>

#include "base/str.h"
#include "base/util.h"
#include "cadkit/choice.h"
#include "cadkit/ent.h"
#include "cadkit/msgbox.h"
#include "cadkit/trans.h"
#include "cadkit/ucs.h"
#include "catalogue/cat_lookup.h"
#include "catalogue/cmp_line.h"
#include "catalogue/conn_check.h"
#include "catalogue/line.h"
#include "host/db.h"
#include "host/input.h"
#include "host/ss.h"
#include "records/cat_tab.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/msg_table.h"
#include "routing/conn_class.h"
#include "routing/place_cpt.h"
#include "routing/routing.h"
#include "routing/sel_dis.h"
#include "routing/sel_mode.h"

namespace {

const double k_pi = 3.14159265358979323846;
const size_t k_diam_cap = sizeof(((cmp_p*)nullptr)->diam[0]) / sizeof(zt_char);

int is(const zt_char* a, const zt_char* b) { return zt_strcmp(a, b) == 0; }
int bratbl(const cmp_p* r) { return is(r->cls, ZT_T("BRATBL")); }
int nozzle(const cmp_p* r) { return is(r->cls, ZT_T("NOZZLE")); }
// Two pipe classes alike but for trailing blanks.
int same_class(const zt_char* a, const zt_char* b) {
  size_t la = zt_strlen(a), lb = zt_strlen(b);
  while (la > 0 && a[la - 1] == ZT_T(' ')) la--;
  while (lb > 0 && b[lb - 1] == ZT_T(' ')) lb--;
  return la == lb && zt_strncmp(a, b, la) == 0;
}
int pa_a() { return ldwg_curr && is(ldwg_curr->line_ap.pa, ZT_T("A")); }

int box(int title, int text) {
  ok_1(dcl_id, msg_text(title), msg_text(text));
  return RTERROR;
}
int box_help(int title, const zt_char* text, const zt_char* help) {
  ok_help_1(dcl_id, msg_text(title), text, help);
  return RTERROR;
}

// The type (group 0) of an entity.
int ent_type(const ads_name e, zt_char* out, size_t cap) {
  struct resbuf* d = acdbEntGet(e);
  int rc = RTERROR;
  for (struct resbuf* q = d; q; q = q->rbnext)
    if (q->restype == 0 && q->resval.rstring) rc = text_copy_fit(out, cap, q->resval.rstring);
  if (d) acutRelRb(d);
  return rc;
}
int ent_real(const ads_name e, int code, double* out) {
  struct resbuf* d = acdbEntGet(e);
  int rc = RTERROR;
  for (struct resbuf* q = d; q; q = q->rbnext)
    if (q->restype == code) *out = q->resval.rreal, rc = RTNORM;
  if (d) acutRelRb(d);
  return rc;
}

double dist(const ads_point a, const ads_point b) {
  double s = 0;
  for (int k = 0; k < 3; k++) s += (a[k] - b[k]) * (a[k] - b[k]);
  return std::sqrt(s);
}

// 180 less the angle from the first to the second direction at the
// origin of the current UCS, made positive and reduced below 180.
double deflection(const ads_point a, const ads_point b) {
  double d = 180.0 - (std::atan2(b[1], b[0]) - std::atan2(a[1], a[0])) * 180.0 / k_pi;
  d = std::fabs(d);
  while (d >= 180.0) d -= 180.0;
  return d;
}

// The UCS at the corner o with X towards a and b in the XY plane (WCS
// points); a and b come back in that UCS in ua and ub.
int corner_ucs(const ads_point o, const ads_point a, const ads_point b, ads_point ua, ads_point ub) {
  if (ucs_world() != RTNORM || ucs_3pt(o, a, b) != RTNORM) return RTERROR;
  if (trans_pt(a, 0, 1, ua) != RTNORM || trans_pt(b, 0, 1, ub) != RTNORM) return RTERROR;
  return RTNORM;
}

double od_of(const zt_char* diam, int* ok) {
  double v = 0;
  *ok = diam_val(diam, &v) == RTNORM;
  return v;
}

// The line reference other than "C": the corner and both directions move
// by half the outside diameter, and the UCS origin with them.
int line_reference(cmp_p* r, cnpt_rec* t, ads_point dir1, ads_point dir2) {
  if (!ldwg_curr || is(ldwg_curr->line_ap.lr_ref, ZT_T("C"))) return RTNORM;
  ads_point o;
  if (align_offset_od(t->pt_cn, dir1, dir2, o, r->diam[1]) != RTNORM || ucs_origin(o) != RTNORM) return RTERROR;
  return RTNORM;
}

int diam2_popup(cmp_p* r, const zt_char* start, const zt_char* help) {
  zt_char v[20];
  zt_strcpy_s(v, 20, start);
  if (popup_1h(msg_text(39), msg_text(40), tdiam, ZT_T("DIAM"), v, 20, help) != RTNORM) return RTERROR;
  zt_strcpy_s(r->diam[2], k_diam_cap, v);
  return RTNORM;
}

void diam_put(cmp_p* r, int n, const zt_char* v) { zt_strcpy_s(r->diam[n], k_diam_cap, v); }

}  // namespace

int route_corner_pick(cmp_p* r, ads_point corner, ads_point dir1, ads_point dir2, zt_char* ly1, zt_char* ly2) {
  // 1: the prompt.
  int which = is(r->pic, ZT_T("2")) ? 27 : is(r->pic, ZT_T("3")) ? 31 : 0;
  if (!which) return RTERROR;
  zt_char suffix[256];
  zt_snprintf(suffix, 256, ZT_T("%s %s"), msg_text(172), msg_text(which));
  // 2: the first route line.
  ads_name e1;
  zt_char type[32];
  if (pick_line_point(e1, dir1, ly1, ROUTE_LAYER_CAP, type, 32, suffix) != RTNORM) return RTERROR;
  if (!is(type, ZT_T("LINE"))) return box_help(446, msg_text(921), ZT_T("arc_sel_el"));
  // 3: the corner is its end nearer to the pick.
  if (ucs_world() != RTNORM) return RTERROR;
  ads_point s, e;
  if (ent_pt_wcs(e1, 10, s) != RTNORM || ent_pt_wcs(e1, 11, e) != RTNORM) return RTERROR;
  pt_copy(corner, dist(dir1, s) < dist(dir1, e) ? s : e);
  if (!pt_differ_abs(dir1, corner, gen_def.to_dim)) {
    ok_1(dcl_id, msg_text(448), msg_text(100));
    acutPrintf(ZT_T("\npt_sel: %.4f,%.4f,%.4f"), dir1[0], dir1[1], dir1[2]);
    acutPrintf(ZT_T("\npt_endpoint: %.4f,%.4f,%.4f"), corner[0], corner[1], corner[2]);
    return RTERROR;
  }
  // 4, 5: the other route entities at the corner.
  const double td = gen_def.to_dim;
  const ads_point c1 = {corner[0] - td, corner[1] - td, corner[2]}, c2 = {corner[0] + td, corner[1] + td, corner[2]};
  ads_name ss;
  if (acedSSGet(ZT_T("_C"), c1, c2, nullptr, ss) != RTNORM) return box(446, 28);
  ads_name e2 = {0, 0};
  int32_t len = 0, kept = 0;
  acedSSLength(ss, &len);
  for (int32_t i = 0; i < len; i++) {
    ads_name q;
    if (acedSSName(ss, i, q) != RTNORM || (q[0] == e1[0] && q[1] == e1[1])) continue;
    zt_char ty[32], ly[ROUTE_LAYER_CAP];
    if (ent_type(q, ty, 32) != RTNORM || ent_layer(q, ly, ROUTE_LAYER_CAP) != RTNORM) continue;
    if (!(is(ty, ZT_T("LINE")) || is(ty, ZT_T("ARC")) || is(ty, ZT_T("CIRCLE")))) continue;
    if (zt_strncmp(ly, ZT_T("LR"), 2) != 0) continue;
    if (kept++ == 0) e2[0] = q[0], e2[1] = q[1];
  }
  acedSSFree(ss);
  if (kept == 0) return box(448, 28);
  zt_char type2[32];
  if (kept > 1) {
    ok_1(dcl_id, msg_text(446), msg_text(59));
    ads_point pt2;
    if (pick_line_point(e2, pt2, ly2, ROUTE_LAYER_CAP, type2, 32, suffix) != RTNORM) return RTERROR;
    if (e2[0] == e1[0] && e2[1] == e1[1]) return box(448, 58);
  }
  // 6: the second layer.
  if (ent_layer(e2, ly2, ROUTE_LAYER_CAP) != RTNORM || ent_type(e2, type2, 32) != RTNORM) return RTERROR;
  if (is(type2, ZT_T("ARC")) || is(type2, ZT_T("CIRCLE"))) {
    // 7: along the tangent of the arc at the corner.
    ads_point near_pt;
    if (acedOsnap(corner, ZT_T("_NEAREST"), near_pt) != RTNORM)
      return box_help(448, msg_text(922), ZT_T("line_arc_1"));
    ads_point centre, cu, nu;
    double rad = 0;
    if (ent_pt_wcs(e2, 10, centre) != RTNORM || ent_real(e2, 40, &rad) != RTNORM) return RTERROR;
    if (ucs_object(e2) != RTNORM) return RTERROR;
    if (trans_pt(centre, 0, 1, cu) != RTNORM || trans_pt(near_pt, 0, 1, nu) != RTNORM) return RTERROR;
    // The third point keeps the arc's plane: a quarter turn in it.
    const ads_point py = {cu[0] - (nu[1] - cu[1]), cu[1] + (nu[0] - cu[0]), cu[2]};
    if (ucs_3pt(cu, nu, py) != RTNORM) return RTERROR;
    ads_point su;
    if (trans_pt(near_pt, 0, 1, su) != RTNORM) return RTERROR;
    const ads_point d2u = {su[0], su[0], 0};
    if (trans_pt(d2u, 1, 0, dir2) != RTNORM) return RTERROR;
    pt_copy(corner, near_pt);
    if (ucs_prev() != RTNORM || ucs_prev() != RTNORM) return RTERROR;
    return RTNORM;
  }
  // 8: a second line.
  ads_point s2, e2p;
  if (ent_pt_wcs(e2, 10, s2) != RTNORM || ent_pt_wcs(e2, 11, e2p) != RTNORM) return RTERROR;
  if (is(r->pic, ZT_T("2")) && pt_differ(corner, s2, td) && pt_differ(corner, e2p, td)) return box(446, 29);
  pt_copy(dir2, pt_differ(corner, s2, td) ? s2 : e2p);
  return RTNORM;
}

int elbow_at_corner(cmp_p* r, cmp_p* p, cnpt_rec* t, ads_point dir1, ads_point dir2, const zt_char* ly1,
                    const zt_char* ly2) {
  r->trim_ang = 0;
  // 2: on a component.
  if (t->kind[0] == ZT_T('C')) {
    if (branch_on_pipe(r, p, t) != RTNORM) return RTERROR;
    if (r->dia_n > 1 && red_diam_ask(r) != RTNORM) return RTERROR;
    return RTNORM;
  }
  // 3, 4: the corner's UCS and the deflection.
  ads_point ua, ub;
  if (corner_ucs(t->pt_cn, dir1, dir2, ua, ub) != RTNORM) return RTERROR;
  zt_strcpy_s(r->snap_kind, 3, ZT_T("C"));
  const double a = deflection(ua, ub);
  // 5: the elbow's angle against the deflection.
  if (std::fabs(r->ang - a) > gen_def.to_ang) {
    if (a > r->ang) {
      zt_char t1[256], t2[256];
      if (std::fabs(r->ang - 45) < 1e-9) {
        zt_snprintf(t1, 256, ZT_T("%s: %.2f"), msg_text(526), a);
        zt_strcpy_s(t2, 256, msg_text(527));
      } else if (std::fabs(r->ang - 90) < 1e-9) {
        zt_snprintf(t1, 256, ZT_T("%s: %.2f"), msg_text(526), a);
        zt_strcpy_s(t2, 256, msg_text(528));
      } else {
        zt_snprintf(t1, 256, ZT_T("%s %.2f"), msg_text(529), a);
        zt_strcpy_s(t2, 256, msg_text(530));
      }
      ok_2(dcl_id, msg_text(448), t1, t2);
      return RTERROR;
    }
    if (r->dia_n >= 2) return box(448, 47);
    if (std::fabs(r->ang - 90) < 1e-9 && 90 - a >= 45 - gen_def.to_ang) {
      zt_char title[256];
      zt_snprintf(title, 256, ZT_T("%s %s: %.2f"), msg_text(447), msg_text(526), a);
      if (ok_can_hlp_1(dcl_id, title, msg_text(628), ZT_T("err_90_45"), 1) == RTNORM) return RTERROR;
    }
    zt_char text[256];
    zt_snprintf(text, 256, ZT_T("%s %.2f"), msg_text(529), a);
    if (ok_can_hlp_1(dcl_id, msg_text(448), text, ZT_T("err_elb_cu"), 1) == RTNORM) r->trim_ang = a;
  }
  if (pa_a()) {
    // 6: the current line.
    cmp_line_from_ap(r);
    const zt_char* d1 = ldwg_curr->line_ap.d1;
    if (r->dia_n <= 1) {
      diam_put(r, 2, d1);
    } else {
      if (std::fabs(a - 90) > gen_def.to_ang) return box(446, 47);
      diam_put(r, 1, d1);
      if (r->ncp < 2) {
        zt_char text[256];
        zt_snprintf(text, 256, ZT_T("%s DIA_N"), msg_text(652));
        return box_help(446, text, ZT_T("dia_n"));
      }
      if (diam2_popup(r, d1, ZT_T("diam2_red")) != RTNORM) return RTERROR;
    }
  } else {
    // 7: the route lines' own lines; the larger one gives the elbow's line.
    if (is(ly1, ly2)) {
      if (cmp_line_from_layer(ly1, r) != RTNORM) return RTERROR;
    } else {
      cmp_p* l1 = (cmp_p*)acad_malloc(sizeof(cmp_p));
      cmp_p* l2 = (cmp_p*)acad_malloc(sizeof(cmp_p));
      if (!l1 || !l2) {
        acad_free(l1);
        acad_free(l2);
        return RTERROR;
      }
      *l1 = *r;
      *l2 = *r;
      int rc = cmp_line_from_layer(ly1, l1) == RTNORM && cmp_line_from_layer(ly2, l2) == RTNORM ? RTNORM : RTERROR;
      int ok1 = 0, ok2 = 0;
      const double od1 = rc == RTNORM ? od_of(l1->diam[1], &ok1) : 0;
      const double od2 = rc == RTNORM ? od_of(l2->diam[1], &ok2) : 0;
      if (rc == RTNORM && (!ok1 || !ok2)) rc = RTERROR;
      if (rc == RTNORM) {
        const int second = od2 > od1;
        const cmp_p* win = second ? l2 : l1;
        const cmp_p* other = second ? l1 : l2;
        zt_char small[20];
        zt_strcpy_s(small, 20, other->diam[1]);
        *r = *win;
        diam_put(r, 2, small);
        zt_strcpy_s(r->lylr, 33, second ? ly2 : ly1);
        zt_snprintf(r->lycm, 33, ZT_T("C%s"), r->lylr);
        if (second) {
          // The larger line's direction is the elbow's X axis.
          ads_point tmp;
          pt_copy(tmp, dir1);
          pt_copy(dir1, dir2);
          pt_copy(dir2, tmp);
          if (corner_ucs(t->pt_cn, dir1, dir2, ua, ub) != RTNORM) rc = RTERROR;
        }
      }
      acad_free(l1);
      acad_free(l2);
      if (rc != RTNORM) return RTERROR;
    }
    if (!is(r->diam[1], r->diam[2]) && r->dia_n < 2) return box(448, 44);
    if (is(r->diam[1], r->diam[2]) && r->dia_n > 1) return box(446, 43);
  }
  // 8: the line reference.
  return line_reference(r, t, dir1, dir2);
}

int tee_at_corner(cmp_p* r, cmp_p* p, cnpt_rec* t, ads_point dir1, ads_point dir2, const zt_char* ly1,
                  const zt_char* ly2) {
  const int bra = bratbl(r);
  // 1: on a component.
  if (t->kind[0] == ZT_T('C')) {
    if (branch_on_pipe(r, p, t) != RTNORM) return RTERROR;
    if (!bra && r->dia_n > 1 && red_diam_ask(r) != RTNORM) return RTERROR;
    if (bra && dlg_popup_1e(r, msg_text(1264), ZT_T("diam2_bra")) != RTNORM) return RTERROR;
    return RTNORM;
  }
  // 2, 3: the run along dir2, the branch towards dir1.
  ads_point urun, ubra;
  if (corner_ucs(t->pt_cn, dir2, dir1, urun, ubra) != RTNORM) return RTERROR;
  zt_strcpy_s(r->snap_kind, 3, ZT_T("C"));
  double a = deflection(urun, ubra);
  if (a > 90 + gen_def.to_ang) a = 180 - a;
  if (!bra && std::fabs(a - r->ang) > gen_def.to_ang) {
    zt_char text[256];
    zt_snprintf(text, 256, ZT_T("%s %.2f"), msg_text(34), std::fabs(a));
    return box_help(446, text, ZT_T("ap3_braang"));
  }
  if (!pa_a() && !is(ly1, ly2)) {
    // 4: a branch line and a run line.
    cmp_p* lb = (cmp_p*)acad_malloc(sizeof(cmp_p));
    if (!lb) return RTERROR;
    *lb = *r;
    int rc = cmp_line_from_layer(ly1, lb);
    zt_char b[20], rr[20];
    zt_strcpy_s(b, 20, lb->diam[1]);
    acad_free(lb);
    if (rc != RTNORM || cmp_line_from_layer(ly2, r) != RTNORM) return RTERROR;
    zt_strcpy_s(rr, 20, r->diam[1]);
    if ((bra || r->dia_n >= 2) && popup_1h(msg_text(39), msg_text(40), tdiam, ZT_T("DIAM"), b, 20,
                                           ZT_T("diam2_rlin")) != RTNORM)
      return RTERROR;
    int okb = 0, okr = 0;
    const double odb = od_of(b, &okb), odr = od_of(rr, &okr);
    if (!okb || !okr) return RTERROR;
    if (odb > odr) {
      zt_char text[256];
      zt_snprintf(text, 256, ZT_T("%s %s %s / %s"), msg_text(30), msg_text(33), b, rr);
      return box_help(448, text, ZT_T("ap3_errted"));
    }
    if (!bra && odb != odr && r->dia_n < 2) return box_help(446, msg_text(39), ZT_T("ap3_errrte"));
    diam_put(r, 1, rr);
    diam_put(r, 2, b);
    diam_put(r, 3, rr);
    diam_put(r, 4, b);
  } else if (!pa_a()) {
    // 5: one route line's line.
    if (cmp_line_from_layer(ly1, r) != RTNORM) return RTERROR;
    if (!bra && r->dia_n > 1) {
      zt_char d1[20];
      zt_strcpy_s(d1, 20, r->diam[1]);
      if (diam2_popup(r, d1, ZT_T("diam2_red")) != RTNORM) return RTERROR;
      if (r->ncp > 2) diam_put(r, 3, r->diam[1]);
      if (r->ncp > 3) diam_put(r, 4, r->diam[2]);
    }
    if (bra && dlg_popup_1e(r, msg_text(1264), ZT_T("diam2_bra")) != RTNORM) return RTERROR;
  } else {
    // 6: the current line.
    cmp_line_from_ap(r);
    const zt_char* d1 = ldwg_curr->line_ap.d1;
    if (!bra) {
      if (r->dia_n > 1) {
        if (r->ncp < 2) {
          zt_char text[256];
          zt_snprintf(text, 256, ZT_T("%s DIA_N"), msg_text(652));
          return box_help(446, text, ZT_T("diam_n"));
        }
        if (diam2_popup(r, d1, ZT_T("diam2_red")) != RTNORM) return RTERROR;
        if (r->ncp > 2) diam_put(r, 3, d1);
        if (r->ncp > 3) diam_put(r, 4, r->diam[2]);
      }
      if (r->dia_n > 1 && is(r->diam[1], r->diam[2])) return box_help(446, msg_text(32), ZT_T("ap3_errrte"));
      if (r->dia_n <= 1 && !is(r->diam[1], r->diam[2])) {
        zt_char text[256];
        zt_snprintf(text, 256, ZT_T("%s %s %s / %s"), msg_text(30), msg_text(33), r->diam[2], r->diam[1]);
        return box_help(448, text, ZT_T("ap3_errtee"));
      }
    } else if (dlg_popup_1e(r, msg_text(1264), ZT_T("diam2_bra")) != RTNORM) {
      return RTERROR;
    }
  }
  // 7: the line reference.
  return line_reference(r, t, dir1, dir2);
}

int place_at_pick(cmp_p* r, cmp_p* p, cnpt_rec* t) {
  // 1: the insertion mode and the pick.
  if (dlg_sel_mode(t, r->snap2, msg_text(624), 1) != RTNORM) return RTERROR;
  // 2: a point of a component.
  if (t->kind[0] == ZT_T('C')) {
    if (snap_cnpt(ZT_T("E1"), msg_text(105), r, p, t, 1) != RTNORM) return RTERROR;
    if (!nozzle(p) && !nozzle(r) && !same_class(p->pcla, r->pcla)) {
      zt_char title[256], text[256];
      zt_snprintf(title, 256, ZT_T("%s %s = %s"), msg_text(447), msg_text(1414), p->pcla);
      zt_snprintf(text, 256, ZT_T("%s = %s"), msg_text(1415), r->pcla);
      if (ok_can_hlp_1(dcl_id, title, text, ZT_T("cmp_pcla_d"), 2) != RTNORM) return RTERROR;
    }
    if (ucs_world() != RTNORM) return RTERROR;
    if (!is(t->kind, ZT_T("CD"))) zt_strcpy_s(t->sub, 5, ZT_T("1"));
  } else if (!is(t->kind, ZT_T("L"))) {
    // The forms offered here give a component or a route line only.
    return RTERROR;
  }
  // 3 to 5.
  zt_strcpy_s(r->snap_w1, sizeof r->snap_w1 / sizeof(zt_char), t->kind);
  if (is(t->kind, ZT_T("CD")) && dlg_sel_dis(p, t) != RTNORM) return RTERROR;
  ads_point dir1 = {0, 0, 0}, dir2 = {0, 0, 0};
  zt_char ly1[ROUTE_LAYER_CAP] = {0}, ly2[ROUTE_LAYER_CAP] = {0};
  if (is(t->kind, ZT_T("L")) && route_corner_pick(r, t->pt_cn, dir1, dir2, ly1, ly2) != RTNORM) return RTERROR;
  // 6.
  if (is(r->pic, ZT_T("2"))) return elbow_at_corner(r, p, t, dir1, dir2, ly1, ly2);
  if (is(r->pic, ZT_T("3"))) return tee_at_corner(r, p, t, dir1, dir2, ly1, ly2);
  return RTERROR;
}
