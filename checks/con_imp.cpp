// The joint marks along a line's route: the decision at each joint and the
// viewer "zoom_imp" that shows a finding and writes its fix.
#include <map>
#include <utility>

#include "base/dbf_typed.h"
#include "base/list.h"
#include "base/str.h"
#include "cadkit/dlg.h"
#include "cadkit/ent.h"
#include "cadkit/hcmd.h"
#include "cadkit/msgbox.h"
#include "cadkit/trans.h"
#include "cadkit/ucs.h"
#include "cadkit/xdata.h"
#include "catalogue/cmp_rec.h"
#include "catalogue/connect.h"
#include "checks/con_check.h"
#include "host/cmd.h"
#include "host/db.h"
#include "host/input.h"
#include "records/code_str.h"
#include "records/globals.h"
#include "records/msg_table.h"
#include "routing/routing.h"
#include "routing/zoom.h"

namespace {

// Judges every joint that the route walk reports and lets the user repair the codes stored in the
// components' extended data. The walk calls back with the two entities and their group numbers;
// the callback reads both codes, looks up both IMPs in a map built once from the component table,
// takes the decision and opens the viewer per finding. A fix goes straight into the entity, so
// codes are fetched from the drawing rather than kept between findings. Cancelling one finding
// does not stop the walk.
#define IMP_CODE_CAP 64
#define IMP_TEXT_CAP 400

// Dialog statuses that ask for a view action. They must stay above DLGOK, because the viewer's
// loop takes anything up to DLGOK as the end of the dialog.
enum { IMP_WIN = 5, IMP_OUT = 8, IMP_PRE = 9, IMP_NAM = 11, IMP_IN = 12, IMP_CON = 13, IMP_SWP = 14 };

// The viewer's own remembered position: opened at the host's place first.
dlg_def g_imp_pos{};
// False until the dialog has run once; while it is false the viewer sets pos_first, and afterwards
// the position saved in g_imp_pos is used.
bool g_imp_shown = false;

// The array sizes are repeated as literal caps in the dn_unpack call of split, so change both
// together.
struct code_parts {
  zt_char diam[32], end[16], pcla[16], jl[8], jn[8];
  double num;
  zt_char mark;
};

// Returns false for a null code or one that dn_unpack refuses; the fields and the mark may be read
// only after true.
bool split(const zt_char* code, code_parts* p) {
  p->num = 0;
  if (!code || dn_unpack(p->diam, 32, p->end, 16, p->pcla, 16, p->jl, 8, p->jn, 8, &p->num, code) != RTNORM)
    return false;
  // An end type of blanks becomes the empty string, which imp_joint_check relies on when it tests
  // end[0].
  rtrim(p->end);
  // A code of 10 characters stops before the class field and gives '0'; from 11 characters on, the
  // first character of the class is the mark.
  p->mark = (zt_strlen(code) >= 11 && p->pcla[0]) ? p->pcla[0] : ZT_T('0');
  return true;
}

// The code key: the first 3 characters of the component's code.
void code_key(const ads_name e, zt_char (&key)[8]) {
  // Emptied first, so that a component without LCC data leaves a valid empty key for the message
  // texts.
  key[0] = 0;
  zt_char lcc[LCC_CMP_LEN + 1];
  if (xdata_get(e, app_zt, ZT_T("LCC"), 1000, lcc, LCC_CMP_LEN + 1) != RTNORM) return;
  cmp_p r;
  cmp_init(&r);
  lcc_unpack(lcc, &r);
  zt_strcpy_s(key, 8, r.cod);
  if (zt_strlen(key) > 3) key[3] = 0;
}

// Passes over a null pointer and a name whose two halves are both zero. Mode 3 highlights the
// entity, mode 4 takes the highlighting off.
void hl(const ads_name e, int mode) {
  if (e && (e[0] || e[1])) acedRedraw(e, mode);
}

// The joint zoomed to and marked, both components highlighted.
void mark_joint(const ads_point joint, const ads_name a, const ads_name b, bool zoom) {
  ads_point u;
  // The joint comes in world coordinates, while the zoom and the cross work in the current UCS. If
  // the conversion fails, the highlighting is left out too.
  if (trans_pt(joint, 0, 1, u) != RTNORM) return;
  if (zoom) zoom_center(u);
  grdraw_cross(u, 7, gen_def.snap_cross);
  hl(a, 3);
  hl(b, 3);
}

// Runs between two openings of the dialog, when the screen is free for point input and commands.
// fix_ent is the component on the side currently chosen for the fix.
void view_action(int st, const ads_name fix_ent) {
  ads_point p1, p2;
  switch (st) {
    case IMP_WIN:
      // The second corner is asked for only after a first point; cancelling either leaves the view
      // as it is.
      if (acedGetPoint(nullptr, msg_text(272), p1) == RTNORM && acedGetCorner(p1, msg_text(273), p2) == RTNORM)
        zoom_window(p1, p2);
      break;
    case IMP_IN:
      // The x makes the factor relative to the current view: 2x doubles the magnification, .5x
      // below halves it.
      acedCommandS(RTSTR, ZT_T("_ZOOM"), RTSTR, ZT_T("_S"), RTSTR, ZT_T("2x"), RTNONE);
      break;
    case IMP_OUT:
      acedCommandS(RTSTR, ZT_T("_ZOOM"), RTSTR, ZT_T("_S"), RTSTR, ZT_T(".5x"), RTNONE);
      break;
    case IMP_PRE:
      zoom_prev();
      break;
    case IMP_NAM: {
      // The name arrives const, so the command gets a writable copy.
      ads_name en = {fix_ent[0], fix_ent[1]};
      if (cmp_name_cmd(en, 0) == RTNORM) hl(en, 4);
      break;
    }
    case IMP_CON: {
      cmp_p cur, picked;
      cnpt_rec cp;
      cmp_init(&cur);
      cmp_init(&picked);
      cnpt_init(&cp);
      // The snap is given a pipe as its current component. What it finds is dropped here, and the
      // UCS is saved around the call so that the viewer carries on in the one it had.
      zt_strcpy_s(cur.cod, 8, ZT_T("PIP"));
      zt_strcpy_s(cur.ord, 3, ZT_T("1"));
      cp.msg_mode = 2;
      ucs_save(ZT_T("VX"));
      snap_cnpt(ZT_T("N"), msg_text(224), &cur, &picked, &cp, 0);
      ucs_restore(ZT_T("VX"));
      acutPrintf(ZT_T("\n"));
      break;
    }
    default:
      break;
  }
}

// Tiles that share one callback, each with the viewer's dialog record as client data. A new button
// of the dialog must be entered here to be answered.
const zt_char* const k_view_keys[] = {ZT_T("z_win"), ZT_T("z_in"),  ZT_T("z_out"),  ZT_T("z_pre"), ZT_T("z_nam"),
                                      ZT_T("z_con"), ZT_T("z_swp"), ZT_T("accept"), ZT_T("cancel"), ZT_T("help")};

}  // namespace

// These kinds take precedence in imp_decide. When both sides have one, A is tested first and wins:
// with IMPs 2 and 4, A must carry the mark and B must not.
bool imp_owner_kind(int imp) { return imp == 2 || imp == 4 || imp == 7 || imp == 8; }

// Only a joint with an owner kind can give two findings. With ia 2, ib 0, A unmarked and B marked,
// out gets {1,1,1} and {0,2,1} and the result is 2. Without an owner kind a single mark on either
// side is accepted as it stands.
int imp_decide(int ia, int ib, zt_char ma, zt_char mb, bool a_end, bool b_end, imp_fix out[2]) {
  const bool a_marked = ma != ZT_T('0'), b_marked = mb != ZT_T('0');
  int n = 0;
  if (imp_owner_kind(ia)) {
    if (!a_marked) out[n++] = {1, 1, 1};
    if (b_marked) out[n++] = {0, 2, 1};
  } else if (imp_owner_kind(ib)) {
    if (a_marked) out[n++] = {0, 1, 1};
    if (!b_marked) out[n++] = {1, 2, 1};
  } else if (a_marked && b_marked) {
    // Two marks and no owner kind: one has to go, from A when B has an end type, otherwise from B.
    // The finding is not locked, so the user may choose the other side.
    out[n++] = b_end ? imp_fix{0, 1, 0} : imp_fix{0, 2, 0};
  } else if (!a_marked && !b_marked && ia != 0 && ib != 0) {
    // No mark at all counts as a finding only when both IMPs are known; the side proposed is A if
    // it has an end type, otherwise B.
    out[n++] = a_end ? imp_fix{1, 1, 0} : imp_fix{1, 2, 0};
  }
  return n;
}

// The code is taken apart and packed again with its other fields unchanged. A class "0AB" becomes
// "4AB" for kind 1 with IMP 4, and "4AB" becomes "0AB" for kind 0.
int imp_code_fixed(const zt_char* code, int kind, int imp, zt_char* out, size_t cap) {
  code_parts p;
  if (!split(code, &p)) return RTERROR;
  zt_char m[16];
  if (kind == 0)
    zt_strcpy_s(m, 16, ZT_T("0"));
  else
    zt_snprintf(m, 16, ZT_T("%d"), imp);
  // Only the first column of the class field changes.
  zt_char pcla[16];
  zt_strcpy_s(pcla, 16, p.pcla);
  // An empty class has its terminator in the first place; overwriting that alone would leave the
  // string unterminated, so the whole text is copied instead.
  if (pcla[0])
    pcla[0] = m[0];
  else
    zt_strcpy_s(pcla, 16, m);
  return dn_pack(p.diam, p.end, pcla, p.jl, p.jn, p.num, out, cap);
}

// The dialog is closed and opened again for every view action. A swap changes the local side, and
// that value decides at the end which entity, group and IMP the fix uses.
int imp_err_view(const ads_point joint, const ads_name a, const ads_name b, int kind, int side, const zt_char* grp_a,
                 const zt_char* grp_b, const zt_char* code_a, const zt_char* code_b, int imp_a, int imp_b,
                 int locked) {
  code_parts pa, pb;
  // Both codes must split before anything is drawn or opened, since the texts quote fields of
  // both.
  if (!split(code_a, &pa) || !split(code_b, &pb)) return RTERROR;
  zt_char key_a[8], key_b[8];
  code_key(a, key_a);
  code_key(b, key_b);
  zt_char mes1[IMP_TEXT_CAP];
  zt_snprintf(mes1, IMP_TEXT_CAP, ZT_T("%s COD=%s / %s - Diam= %s - %s= %s / %s"), msg_text(654), key_a, key_b,
              pa.diam, msg_text(9), pa.end, pb.end);
  // A working copy of the remembered record; just the three position fields go back to it after
  // the loop.
  dlg_def d = g_imp_pos;
  dlg_rec_reset(&d);
  dlg_put(d.name, ZT_T("zoom_imp"));
  zt_char title[IMP_TEXT_CAP];
  zt_snprintf(title, IMP_TEXT_CAP, ZT_T("%s %s"), msg_text(445), msg_text(kind == 0 ? 705 : 648));
  dlg_put(d.title, title);
  dlg_put(d.help_key, kind == 0 ? ZT_T("imp_err_0") : ZT_T("imp_err_1"));
  dlg_put(d.s4, msg_text(266));
  if (!g_imp_shown) d.pos_first = 1;
  mark_joint(joint, a, b, true);
  ucs_world();
  ucs_prev();
  // Any value above DLGOK will do to enter the loop; it is set again after each action.
  int st = 4;
  int rc = RTNORM;
  while (st > DLGOK) {
    ads_hdlg h = nullptr;
    if (dlg_open(dcl_id, &d, 1, DLG_MISSING_MSG, nullptr, &h) != RTNORM) {
      rc = RTERROR;
      st = DLGCANCEL;
      break;
    }
    const bool on_a = side == 1;
    zt_char mes2[IMP_TEXT_CAP], imp_text[16];
    zt_snprintf(imp_text, 16, ZT_T("%d"), on_a ? imp_a : imp_b);
    // For kind 0 the message quotes the mark that is to go, for kind 1 the IMP that is to be
    // written. Both depend on the side, so the text is built anew on each pass.
    const zt_char mk[2] = {on_a ? pa.mark : pb.mark, 0};
    zt_snprintf(mes2, IMP_TEXT_CAP, ZT_T("%s %s=%s %s %s"), msg_text(kind == 0 ? 686 : 656), on_a ? grp_a : grp_b,
                kind == 0 ? mk : imp_text, msg_text(657), on_a ? key_a : key_b);
    dlg_set_tile(h, ZT_T("zoom_imp"), d.title);
    dlg_set_tile(h, ZT_T("mes_1"), mes1);
    dlg_set_tile(h, ZT_T("mes_2"), mes2);
    ads_mode_tile(h, ZT_T("z_swp"), locked ? MODE_DISABLE : MODE_ENABLE);
    for (const zt_char* k : k_view_keys) {
      ads_action_tile(h, k, zoom_dlg_action);
      ads_client_data_tile(h, k, &d);
    }
    // Set beforehand, so that a dialog that fails to run ends like Cancel.
    st = DLGCANCEL;
    if (ads_start_dialog(h, &st) != RTNORM) st = DLGCANCEL;
    g_imp_shown = true;
    if (st <= DLGOK) break;
    if (st == IMP_SWP) {
      // Turns 1 into 2 and 2 into 1.
      if (!locked) side = 3 - side;
    } else {
      view_action(st, side == 1 ? a : b);
    }
    // View changes and commands can wipe the temporary cross, so it is drawn again, without
    // zooming, to keep the view the user has just set.
    mark_joint(joint, a, b, false);
    st = 4;
  }
  g_imp_pos.pos_first = d.pos_first;
  g_imp_pos.pos_x = d.pos_x;
  g_imp_pos.pos_y = d.pos_y;
  // Reached after OK, Cancel and a failed opening alike, so no component stays highlighted.
  hl(a, 4);
  hl(b, 4);
  if (rc != RTNORM || st != DLGOK) return RTERROR;
  ads_name fix;
  fix[0] = side == 1 ? a[0] : b[0];
  fix[1] = side == 1 ? a[1] : b[1];
  const zt_char* grp = side == 1 ? grp_a : grp_b;
  zt_char code[IMP_CODE_CAP];
  // Read from the entity again, not taken from code_a or code_b, so the fix builds on what the
  // group holds after the actions run from the dialog.
  if (xdata_get(fix, app_zt, grp, 1000, code, IMP_CODE_CAP) != RTNORM) {
    zt_char t[IMP_TEXT_CAP];
    zt_snprintf(t, IMP_TEXT_CAP, ZT_T("%s %s"), msg_text(383), grp);
    ok_1(dcl_id, msg_text(446), t);
    return RTERROR;
  }
  zt_char fixed[IMP_CODE_CAP];
  if (imp_code_fixed(code, kind, side == 1 ? imp_a : imp_b, fixed, IMP_CODE_CAP) != RTNORM) return RTERROR;
  // Only the code item of the group is named, so its points stay.
  list_cell* spec = build_list(1001, app_zt, 0);
  spec = list_append_sub(build_list(1000, grp, 1000, fixed, 0), spec);
  int wr = spec ? xdata_put(fix, spec) : RTERROR;
  list_free(spec);
  return wr == RTNORM ? RTNORM : RTERROR;
}

namespace {

// An entity name is a pair of integers, which serves directly as the key.
typedef std::map<std::pair<intptr_t, intptr_t>, int> imp_by_entity;

// One joint of the walk: its findings, each shown with its fix.
int imp_joint_check(const list_cell* a, int a_grp, const list_cell* b, int b_grp, void* ctx) {
  const imp_by_entity& imps = *static_cast<const imp_by_entity*>(ctx);
  ads_name ea, eb;
  list_get_ename(ea, a);
  list_get_ename(eb, b);
  zt_char ga[8], gb[8], ca[IMP_CODE_CAP], cb[IMP_CODE_CAP];
  zt_snprintf(ga, 8, ZT_T("D%d"), a_grp);
  zt_snprintf(gb, 8, ZT_T("D%d"), b_grp);
  // A point on a pipe's axis has no connection code of its own.
  if (xdata_get(ea, app_zt, ga, 1000, ca, IMP_CODE_CAP) != RTNORM ||
      xdata_get(eb, app_zt, gb, 1000, cb, IMP_CODE_CAP) != RTNORM)
    return RTNORM;
  code_parts pa, pb;
  if (!split(ca, &pa) || !split(cb, &pb)) return RTNORM;
  // A component that is not in the table counts as IMP 0, which is no owner kind and gives no
  // finding on an unmarked joint.
  auto fa = imps.find({ea[0], ea[1]});
  auto fb = imps.find({eb[0], eb[1]});
  const int ia = fa == imps.end() ? 0 : fa->second, ib = fb == imps.end() ? 0 : fb->second;
  imp_fix f[2];
  const int n = imp_decide(ia, ib, pa.mark, pb.mark, pa.end[0] != 0, pb.end[0] != 0, f);
  if (n == 0) return RTNORM;
  ads_point joint;
  // Needed only to show a finding, hence read after the decision, from A's group alone.
  if (xdata_get_pt(ea, app_zt, ga, 1011, joint) != RTNORM) return RTERROR;
  for (int k = 0; k < n; k++) {
    // Each finding reads the codes again: an earlier fix may have changed
    // one of them.
    if (xdata_get(ea, app_zt, ga, 1000, ca, IMP_CODE_CAP) != RTNORM ||
        xdata_get(eb, app_zt, gb, 1000, cb, IMP_CODE_CAP) != RTNORM)
      break;
    // The result is not looked at: after Cancel the next finding follows. Two findings of one
    // joint concern different sides, so the first fix does not make the second one obsolete.
    imp_err_view(joint, ea, eb, f[k].kind, f[k].side, ga, gb, ca, cb, ia, ib, f[k].locked);
  }
  return RTNORM;
}

}  // namespace

int imp_check(const list_cell* tree, const list_cell*, dbf* tcmp) {
  if (!tree || !tcmp) return RTERROR;
  // The IMP of each component of the table, by entity.
  imp_by_entity imps;
  // dbf_field reads the current row, so curr has to follow the loop.
  for (list_cell* row = tcmp->head; row; row = row->cdr) {
    tcmp->curr = row;
    list_cell* e = dbf_field(ZT_T("-1"), tcmp);
    list_cell* i = dbf_field(ZT_T("IMP_1070"), tcmp);
    if (!e) continue;
    ads_name en;
    list_get_ename(en, e);
    // A row without IMP enters as 0; if an entity occurs twice, the later row wins.
    imps[{en[0], en[1]}] = i ? i->resval.rint : 0;
  }
  tcmp->curr = tcmp->head;
  // The main run first, then each branch in the order it was met.
  return route_joints(tree, imp_joint_check, &imps);
}
