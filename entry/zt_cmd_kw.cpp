// The zt_cmd keywords with a path of their own: SNAP, APPID_PUR, LINE_N,
// LINE_CH, 3D_MERGE and APPID_CLN.
#include "cadkit/ucs.h"
#include "catalogue/catalogue.h"
#include "checks/checks.h"
#include "entry/frame.h"
#include "entry/zt_cmd_kw.h"
#include "host/lisp.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/msg_table.h"
#include "routing/routing.h"

namespace {

// The longest drawing or application name these keywords pass on.
const size_t k_name_max = 300;

}  // namespace

// SNAP (mode "N" or "C", option): a connection point, the point moved by
// its gap, or the insertion point of the picked insert as the LISP result.
int zt_kw_snap(const struct resbuf* args, short* rc) {
  const zt_char* mode = hnd_text(args, 2);
  if (!mode) return 0;
  const zt_char* opt_text = hnd_text(args, 3);
  short option = opt_text ? (zt_strcmp(opt_text, ZT_T("C")) == 0 ? 1 : 2) : 0;
  cmp_p cur{}, picked{};
  cnpt_rec cp{};
  cmp_init(&cur);
  cmp_init(&picked);
  cnpt_init(&cp);
  cp.msg_mode = 2;
  svar_save s{};
  save_sysvars(&s);
  const bool n = zt_strcmp(mode, ZT_T("N")) == 0;
  const bool c = zt_strcmp(mode, ZT_T("C")) == 0;
  // Another mode runs no snap and sets no result: LISP receives nil.
  if (n || c) {
    acedRetVoid();
    zt_strcpy_s(cur.cod, sizeof cur.cod / sizeof cur.cod[0], ZT_T("PIP"));
    zt_strcpy_s(cur.ord, sizeof cur.ord / sizeof cur.ord[0], ZT_T("1"));
    if (snap_cnpt(mode, msg_text(n ? 224 : 225), &cur, &picked, &cp, 0) == RTNORM) {
      if (n && option == 1) acedRetPoint(cp.pt_cn);
      else if (n && option == 2) acedRetPoint(cp.pt_gap);
      else if (c && option == 1) acedRetPoint(cp.pt_ins);
    }
  }
  rest_sysvars(&s);
  rest_ucs_vx();
  *rc = RTNORM;
  return 1;
}

// APPID_PUR: a clean-up that ran leaves the drawing not ready, so that
// every later command waits for zt_ini to set it up again.
int zt_kw_appid_pur(const struct resbuf*, short* rc) {
  svar_save s{};
  save_sysvars_regen(&s);
  int choice = 0;
  appid_pur_cmd(&choice);
  if (choice != 0) {
    hnd_box(446, 1058);
    ldwg_curr->zt_ok = 0;
    ldwg_curr->line_ok = 0;
  }
  rest_sysvars_regen(&s);
  acedRetVoid();
  *rc = RTNORM;
  return 1;
}

// LINE_N, in model space while it runs. A refused switch ends at once:
// nothing is restored and no result is set.
int zt_kw_line_n(const struct resbuf*, short* rc) {
  svar_save s{};
  save_sysvars_regen(&s);
  int32_t tilemode;
  *rc = RTERROR;
  if (mspace_enter(&tilemode) != RTNORM) return 1;
  line_n_cmd();
  if (mspace_leave(tilemode) != RTNORM) return 1;
  rest_sysvars_regen(&s);
  acedRetVoid();
  *rc = RTNORM;
  return 1;
}

// LINE_CH: a failure is reported unless the user chose option 2 in the
// line chooser.
int zt_kw_line_ch(const struct resbuf*, short* rc) {
  svar_save s{};
  save_sysvars(&s);
  short option = 0;
  int r = line_ch_cmd(&option);
  rest_sysvars(&s);
  rest_ucs_vx();
  if (r != RTNORM && (option == 0 || option == 1)) hnd_box(448, 243);
  acedRetVoid();
  *rc = RTNORM;
  return 1;
}

// 3D_MERGE (optional drawing name): the chooser dialog without a name, the
// named drawing with one. A name over 300 characters is refused.
int zt_kw_merge_3d(const struct resbuf* args, short* rc) {
  const zt_char* name = hnd_text(args, 2);
  *rc = RTNORM;
  if (name && zt_strlen(name) > k_name_max) {
    hnd_refuse(86);
    return 1;
  }
  svar_save s{};
  save_sysvars(&s);
  merge_3d_cmd(name ? 0 : 1, name);
  rest_sysvars(&s);
  rest_ucs_vx();
  acedRetVoid();
  return 1;
}

// APPID_CLN (optional application name, at most 300 characters).
int zt_kw_appid_cln(const struct resbuf* args, short* rc) {
  const zt_char* name = hnd_text(args, 2);
  *rc = RTNORM;
  if (name && zt_strlen(name) > k_name_max) {
    hnd_refuse(86);
    return 1;
  }
  svar_save s{};
  save_sysvars(&s);
  appid_cln(name);
  rest_sysvars(&s);
  acedRetVoid();
  return 1;
}
