// zt_cmd MOVE: joins the selected piping to another connection point and
// brings the connection data of the joint in line.
#include <cmath>

#include "base/util.h"
#include "cadkit/msgbox.h"
#include "cadkit/trans.h"
#include "cadkit/ucs.h"
#include "catalogue/cat_lookup.h"
#include "catalogue/cmp_rec.h"
#include "host/cmd.h"
#include "host/input.h"
#include "host/ss.h"
#include "records/globals.h"
#include "records/msg_table.h"
#include "routing/conn_class.h"
#include "routing/move_join.h"
#include "routing/point_pick.h"
#include "routing/routing.h"

namespace {

bool mark_in(int32_t k, std::initializer_list<int32_t> set) {
  for (int32_t v : set)
    if (k == v) return true;
  return false;
}

// The connection gap cleared on the point record (face: its component's
// FACE), the other side's mark as text.
int gap_clear(cnpt_rec* t, int32_t face, int32_t other) {
  zt_char imp[4];
  zt_snprintf(imp, 4, ZT_T("%d"), (int)other);
  return neighbour_dn_reset(t, face, imp);
}

bool is_ord(const cmp_p* c, const zt_char* ord) { return zt_strcmp(c->ord, ord) == 0; }
bool is_nozzle(const cmp_p* c) { return zt_strncmp(c->cls, ZT_T("NOZZLE"), 6) == 0; }

// A question with Help and the Cancel button focused: title "%s %s" of the
// two messages, text "%s %s- %s %s" of message 865, the moving value,
// message 866 and the target value.
int ask(int t1, int t2, const zt_char* moving, const zt_char* target, const zt_char* help) {
  zt_char title[400], text[400];
  zt_snprintf(title, 400, ZT_T("%s %s"), msg_text(t1), msg_text(t2));
  zt_snprintf(text, 400, ZT_T("%s %s- %s %s"), msg_text(865), moving, msg_text(866), target);
  return ok_can_hlp_1(dcl_id, title, text, help, 2);
}

// The rating of the picked connection: RAT2 at D2 and D4 when it is set.
const zt_char* rating(const cmp_p* c, const cnpt_rec* t) {
  bool second = zt_strcmp(t->grp, ZT_T("D2")) == 0 || zt_strcmp(t->grp, ZT_T("D4")) == 0;
  return second && zt_strcmp(c->rat2, ZT_T("     ")) != 0 ? c->rat2 : c->rat;
}

int move_ss(const ads_name ss, const ads_point from, const ads_point to) {
  return acedCommandS(RTSTR, ZT_T("_MOVE"), RTPICKS, ss, RTSTR, ZT_T(""), RT3DPOINT, from, RT3DPOINT, to, RTNONE) ==
                 RTNORM
             ? RTNORM
             : RTERROR;
}

// Steps 2 to 14 on the selection.
int join(const ads_name ss) {
  cmp_p cur, a, b;
  cnpt_rec ta, tb;
  cmp_init(&cur);
  zt_strcpy_s(cur.cod, 8, ZT_T("PIP"));
  zt_strcpy_s(cur.ord, 3, ZT_T("1"));
  cmp_init(&a);
  cmp_init(&b);
  cnpt_init(&ta);
  cnpt_init(&tb);
  ta.msg_mode = tb.msg_mode = 2;
  // 3-4: the moving connection, not inside an attached drawing.
  acutPrintf(ZT_T("\n%s"), msg_text(142));
  if (snap_cnpt(ZT_T("N"), msg_text(840), &cur, &b, &tb, 0) != RTNORM) return RTERROR;
  if (tb.nested == 1) {
    ok_help_1(dcl_id, msg_text(446), msg_text(943), ZT_T("move_xref"));
    return RTERROR;
  }
  // 5-6: the target, a connection or a position on a pipe's axis.
  ads_point base = {tb.pt_cn[0], tb.pt_cn[1], tb.pt_cn[2]};
  ucs_world();
  acutPrintf(ZT_T("\n%s"), msg_text(143));
  if (snap_cnpt(ZT_T("N3"), msg_text(841), &cur, &a, &ta, 0) != RTNORM) return RTERROR;
  if (ta.axis >= 1 && ta.axis <= 3) {
    ads_point p3 = {0, 0, 0};
    if (ta.axis == 3) {
      ads_point from, p;
      if (trans_pt(tb.pt_cn, 0, 1, from) != RTNORM) return RTERROR;
      acedInitGet(RSG_NONULL, nullptr);
      if (acedGetPoint(from, msg_text(1273), p) != RTNORM || trans_pt(p, 1, 0, p3) != RTNORM) return RTERROR;
    }
    int32_t rotated = 0;
    double angle = 0;
    if (axis_snap(tb.pt_cn, tb.pt_face, ta.axis, &ta, p3, &rotated, &angle) != RTNORM) return RTERROR;
    zt_strcpy_s(ta.diam, 11, tb.diam);
    zt_strcpy_s(ta.end, 11, ZT_T("    "));
    zt_strcpy_s(a.rat, 7, b.rat);
  }
  ads_point dest = {ta.pt_cn[0], ta.pt_cn[1], ta.pt_cn[2]};
  ucs_world();
  // 8-10: the questions.
  if (zt_strcmp(tb.diam, ta.diam) != 0 && ask(447, 14, tb.diam, ta.diam, ZT_T("err_diam_m")) != RTNORM)
    return RTERROR;
  if (end_compatible(tb.end, ta.end) != RTNORM && ask(447, 15, tb.end, ta.end, ZT_T("err_end_m")) != RTNORM)
    return RTERROR;
  if (end_flg(tb.end) == 1 || end_flg(ta.end) == 1) {
    const zt_char* rb = rating(&b, &tb);
    const zt_char* ra = rating(&a, &ta);
    if (zt_strcmp(rb, ra) != 0 && ask(447, 861, rb, ra, ZT_T("err_rat_m")) != RTNORM) return RTERROR;
    if (gen_def.def_wel_n != 0 && std::fabs(2 * ta.gap - 2 * tb.gap) > 0.01) {
      zt_char title[400], text[400];
      zt_snprintf(title, 400, ZT_T("%s %s"), msg_text(445), msg_text(1156));
      zt_snprintf(text, 400, ZT_T("%s %.2f %s %.2f"), msg_text(1157), 2 * tb.gap, msg_text(1158), 2 * ta.gap);
      acutPrintf(ZT_T("\n%s \n%s"), title, text);
      if (ok_can_hlp_1(dcl_id, title, text, ZT_T("err_gas_c2"), 2) != RTNORM) return RTERROR;
    }
  }
  // 11-12: the move; the moving record follows it.
  if (move_ss(ss, base, dest) != RTNORM) return RTERROR;
  for (int i = 0; i < 3; i++) {
    double d = dest[i] - base[i];
    tb.pt_cn[i] = dest[i];
    tb.pt_gap[i] += d;
    tb.pt_face[i] += d;
  }
  // 13-14: the joint's data, and the moves that the removed gaps call for.
  if (move_end_check(&a, &b, &ta, &tb) != RTNORM) return RTERROR;
  if (pt_differ(tb.pt_cn, dest, 0.01) && move_ss(ss, tb.pt_cn, dest) != RTNORM) return RTERROR;
  if (pt_differ(ta.pt_cn, dest, 0.01) && move_ss(ss, dest, ta.pt_cn) != RTNORM) return RTERROR;
  return RTNORM;
}

}  // namespace

int move_end_check(const cmp_p* a, const cmp_p* b, cnpt_rec* ta, cnpt_rec* tb) {
  if (!a || !b || !ta || !tb) return RTERROR;
  if (is_ord(a, ZT_T("A")) || is_ord(b, ZT_T("A")) || is_ord(a, ZT_T("X")) || is_ord(b, ZT_T("X"))) return RTNORM;
  const int32_t ka = ta->pcla_n, kb = tb->pcla_n;
  if (mark_in(kb, {3, 4, 8})) return gap_clear(ta, a->face, kb);
  if (mark_in(ka, {3, 4, 8})) return gap_clear(tb, b->face, ka);
  if ((ka == 0) != (kb == 0)) return RTNORM;
  if ((ka == 1 && kb == 1) || (ka == 2 && kb == 2)) return gap_clear(tb, b->face, ka);
  if (ka != 0 && mark_in(kb, {2, 4, 7, 8})) return gap_clear(ta, a->face, kb);
  if (kb != 0 && mark_in(ka, {2, 4, 7, 8})) return gap_clear(tb, b->face, ka);
  if (ka != 0 || kb != 0) return RTNORM;
  // Both unmarked: the class mark goes to the nozzle's partner, else to
  // the moving connection; its result does not stop the move.
  if (is_nozzle(b)) {
    if (!is_nozzle(a) && !is_ord(a, ZT_T("A"))) conn_class_edit(ta->ent, ta->grp, a->pcla, a->imp, ta->grp);
  } else if (!is_ord(b, ZT_T("A"))) {
    conn_class_edit(tb->ent, tb->grp, b->pcla, b->imp, tb->grp);
  }
  return RTNORM;
}

int move_cmd() {
  acutPrintf(ZT_T("\n%s"), msg_text(289));
  ads_name ss = {0, 0};
  if (acedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM) return RTERROR;
  int rc = join(ss);
  acedSSFree(ss);
  return rc;
}
