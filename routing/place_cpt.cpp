// Placement at a connection point: the insertion mode, the pick, the
// placement UCS and the line reference's offset; the second end of a pipe.
#include "cadkit/msgbox.h"
#include "cadkit/trans.h"
#include "cadkit/ucs.h"
#include "catalogue/cat_lookup.h"
#include "catalogue/conn_check.h"
#include "host/input.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/msg_table.h"
#include "routing/conn_class.h"
#include "routing/place_cpt.h"
#include "routing/routing.h"
#include "routing/sel_dis.h"
#include "routing/sel_mode.h"

namespace {

int is(const zt_char* a, const zt_char* b) { return zt_strcmp(a, b) == 0; }
int nozzle(const cmp_p* r) { return is(r->cls, ZT_T("NOZZLE")); }

// Two pipe classes alike but for trailing blanks (a class read from a
// component code string is padded to its width, the current line's is not
// always).
int same_class(const zt_char* a, const zt_char* b) {
  // Only the compared lengths shrink, the strings themselves stay as they are: "A1" and "A1  "
  // both count as 2 characters and match, while a leading blank still makes a difference.
  size_t la = zt_strlen(a), lb = zt_strlen(b);
  while (la > 0 && a[la - 1] == ZT_T(' ')) la--;
  while (lb > 0 && b[lb - 1] == ZT_T(' ')) lb--;
  return la == lb && zt_strncmp(a, b, la) == 0;
}

// The placed component's class against the picked one's (help
// "cmp_pcla_d", the focus on Cancel).
int class_confirm(const cmp_p* picked, const cmp_p* placed) {
  // The question comes up only when neither component is a nozzle and the trimmed classes differ.
  if (nozzle(picked) || nozzle(placed) || same_class(picked->pcla, placed->pcla)) return RTNORM;
  zt_char title[256], text[256];
  zt_snprintf(title, 256, ZT_T("%s %s = %s"), msg_text(447), msg_text(1414), picked->pcla);
  zt_snprintf(text, 256, ZT_T("%s = %s"), msg_text(1415), placed->pcla);
  // Whatever the dialog returns besides RTNORM ends the placement, since both callers pass the
  // RTERROR on.
  return ok_can_hlp_1(dcl_id, title, text, ZT_T("cmp_pcla_d"), 2) == RTNORM ? RTNORM : RTERROR;
}

}  // namespace

int align_offset_od(ads_real* p1, ads_real* p2, ads_real* p3, ads_point out, const zt_char* diam) {
  double od = 0;
  if (diam_val(diam, &od) != RTNORM) return RTERROR;
  const double r = od / 2;
  const zt_char* ref = ldwg_curr ? ldwg_curr->line_ap.lr_ref : ZT_T("");
  ads_point off = {0, 0, 0};
  // The shift is in UCS axes and negative Z is down. For an outside diameter of 100, "T" gives (0,
  // 0, -50) and "F" gives (0, 50, 0). A reference without an offset is refused before a point has
  // been changed.
  if (is(ref, ZT_T("T"))) off[2] = -r;
  else if (is(ref, ZT_T("B"))) off[2] = r;
  else if (is(ref, ZT_T("F"))) off[1] = r;
  else if (is(ref, ZT_T("R"))) off[1] = -r;
  else return RTERROR;
  ads_real* pts[3] = {p1, p2, p3};
  for (int i = 0; i < 3; i++) {
    ads_point u;
    // The points arrive in world coordinates but the offset is along the UCS axes, so each goes to
    // the UCS, is shifted and goes back.
    if (trans_pt(pts[i], 0, 1, u) != RTNORM) return RTERROR;
    for (int k = 0; k < 3; k++) u[k] += off[k];
    // Taken before the conversion back, because place_ucs_at_cpt hands this point to ucs_origin as
    // a UCS point.
    if (i == 0)
      for (int k = 0; k < 3; k++) out[k] = u[k];
    if (trans_pt(u, 1, 0, pts[i]) != RTNORM) return RTERROR;
  }
  return RTNORM;
}

int place_conn_end(cmp_p* r, cmp_p* p, cnpt_rec* t) {
  int prompt = 624, form = 1;
  // The comparison is exact, so the padding blanks in the class names count. CPIPE shares the
  // pipe's prompt but keeps form 1.
  if (is(r->cls, ZT_T("PIPE  "))) prompt = 144, form = 5;
  else if (is(r->cls, ZT_T("CPIPE "))) prompt = 144;
  if (dlg_sel_mode(t, r->snap2, msg_text(prompt), form) != RTNORM) return RTERROR;
  // The first letter covers "C", "CD" and "CX": these kinds start from a picked component, whose
  // class then has to be confirmed.
  if (t->kind[0] == ZT_T('C')) {
    if (snap_cnpt(ZT_T("E1"), msg_text(105), r, p, t, 1) != RTNORM) return RTERROR;
    if (class_confirm(p, r) != RTNORM) return RTERROR;
  }
  // Comes after the pick, since it works on the p and t that the pick was given.
  if ((is(t->kind, ZT_T("CD")) || is(t->kind, ZT_T("CX"))) && dlg_sel_dis(p, t) != RTNORM) return RTERROR;
  if (is(t->kind, ZT_T("L"))) {
    if (route_pt_pick(r, t->pt_cn, t->pt_face) != RTNORM) return RTERROR;
    // A point picked on the route involves no picked component, so the standard in p is set from
    // the general defaults.
    zt_strcpy_s(p->std, sizeof p->std / sizeof(zt_char), gen_def.std);
  }
  return RTNORM;
}

int place_ucs_at_cpt(cmp_p* r, cmp_p* p, cnpt_rec* t) {
  if (place_conn_end(r, p, t) != RTNORM) return RTERROR;
  zt_strcpy_s(r->snap_w1, sizeof r->snap_w1 / sizeof(zt_char), t->kind);
  // The points in t are world coordinates, so the UCS must be world before ucs_3pt takes them.
  if (ucs_world() != RTNORM) return RTERROR;
  if (t->kind[0] == ZT_T('C')) {
    if (branch_on_pipe(r, p, t) != RTNORM) return RTERROR;
  } else {
    if (ucs_3pt(t->pt_cn, t->pt_face, nullptr) != RTNORM) return RTERROR;
    if (ldwg_curr && !is(ldwg_curr->line_ap.lr_ref, ZT_T("C"))) {
      ads_point zero = {0, 0, 0}, o;
      // Both ends of the X direction are shifted alike, so the axis stays parallel and only the
      // origin moves. The zero point merely fills the third argument, and its shifted value is
      // dropped.
      if (align_offset_od(t->pt_cn, zero, t->pt_face, o, r->diam[1]) != RTNORM || ucs_origin(o) != RTNORM)
        return RTERROR;
    }
    // A position already set is kept. For kind "L" the dialog also needs snap4 to be other than 0.
    if (t->sub_set == 0 && (!is(t->kind, ZT_T("L")) || r->snap4 != 0) &&
        dlg_pos_mode(t->sub, sizeof t->sub / sizeof(zt_char), r->snap4) != RTNORM)
      return RTERROR;
    if (is(r->cls, ZT_T("OLET  "))) {
      double od = 0;
      if (diam_val(r->diam[1], &od) != RTNORM) return RTERROR;
      r->length = od / 2;
    }
  }
  // Copied only now, because the position dialog above may have written t->sub.
  zt_strcpy_s(r->snap_kind, sizeof r->snap_kind / sizeof(zt_char), t->sub);
  if (r->dia_n > 1 && red_diam_ask(r) != RTNORM) return RTERROR;
  return RTNORM;
}

int place_pipe_end2(cmp_p* w, cmp_p* p2, cnpt_rec* t2, const cnpt_rec* t1, const cmp_p* r1) {
  int form;
  // The form depends on how the first end was placed, and a class other than the two pipes is
  // refused before a dialog opens.
  if (is(w->cls, ZT_T("PIPE  "))) form = is(t1->kind, ZT_T("CX")) ? 6 : 2;
  else if (is(w->cls, ZT_T("CPIPE "))) form = 3;
  else return RTERROR;
  if (dlg_sel_mode(t2, w->snap2, msg_text(626), form) != RTNORM) return RTERROR;
  t2->axis = 0;
  if (is(t2->kind, ZT_T("C"))) {
    // Must be set before the call, so that t2 reaches snap_cnpt with the first end's kind in it.
    zt_strcpy_s(t2->tx5, sizeof t2->tx5 / sizeof(zt_char), t1->kind);
    if (snap_cnpt(ZT_T("N3"), msg_text(105), w, p2, t2, 1) != RTNORM) return RTERROR;
    if (class_confirm(p2, r1) != RTNORM) return RTERROR;
  } else if (is(t2->kind, ZT_T("L"))) {
    if (route_pt_pick(w, t2->pt_cn, t2->pt_face) != RTNORM) return RTERROR;
  } else if (is(t2->kind, ZT_T("D"))) {
    // This kind gives a length instead of a second point, so t2->pt_cn is not written here.
    w->length = t2->r1;
    if (is(w->cls, ZT_T("CPIPE "))) w->radius = t2->sel_rad;
  } else if (is(t2->kind, ZT_T("AD"))) {
    ads_point base, got;
    // acedGetPoint takes its base point and returns its result in the current UCS, while the
    // records hold world points, hence the conversion on both sides. RSG_NONULL makes it refuse an
    // empty Enter and applies to this one request only.
    if (trans_pt(t1->pt_cn, 0, 1, base) != RTNORM) return RTERROR;
    acedInitGet(RSG_NONULL, nullptr);
    if (acedGetPoint(base, msg_text(1271), got) != RTNORM) return RTERROR;
    if (trans_pt(got, 1, 0, t2->pt_cn) != RTNORM) return RTERROR;
  }
  return RTNORM;
}
