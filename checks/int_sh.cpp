// INT_SH: the widened interference box of each selected clash element,
// drawn with temporary vectors in the object's own UCS, one element after
// the other, so that the data that drive INTER can be looked at.
#include "cadkit/dlg.h"
#include "cadkit/help.h"
#include "cadkit/msgbox.h"
#include "cadkit/ucs.h"
#include "catalogue/cmp_rec.h"
#include "checks/checks.h"
#include "checks/int_elem.h"
#include "checks/inter.h"
#include "checks/luv_load.h"
#include "host/db.h"
#include "host/dcl.h"
#include "host/input.h"
#include "host/ss.h"
#include "records/cat_tab.h"
#include "records/cmp_p.h"
#include "records/globals.h"
#include "records/msg_table.h"

void int_sh_action(ads_callback_packet* cpkt);

namespace {

bool is(const zt_char* a, const zt_char* b) { return zt_strcmp(a, b) == 0; }

struct int_sh_state {
  zt_char color[DLG_IDX_CAP];
  zt_char tol[DLG_S_CAP];
  zt_char ins[4];
};

}  // namespace

void int_sh_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (!cpkt || dlg_cb_key(cpkt, key) != RTNORM) return;
  auto* s = (int_sh_state*)cpkt->client_data;
  if (!s) return;
  const zt_char* v = cpkt->value ? cpkt->value : ZT_T("");
  if (is(key, ZT_T("color"))) zt_strcpy_s(s->color, DLG_IDX_CAP, v);
  else if (is(key, ZT_T("tol"))) zt_strcpy_s(s->tol, DLG_S_CAP, v);
  else if (is(key, ZT_T("ins"))) zt_strcpy_s(s->ins, 4, v);
  else if (is(key, ZT_T("help"))) win_help(ZT_T("interf_sh"), msg_text(646));
}

int int_sh_dlg(int* color, double* tol, short* ins) {
  dlg_def d{};
  dlg_rec_reset(&d);
  dlg_put(d.name, ZT_T("interf_show"));
  int_sh_state s{};
  zt_strcpy_s(s.color, DLG_IDX_CAP, ZT_T("0"));
  zt_char c[8];
  zt_snprintf(c, 8, ZT_T("%3d"), (int)gen_def.ext_ly[1].n);
  if (tcol) popup_idx(tcol, ZT_T("COLOR_N"), c, s.color);
  zt_snprintf(s.tol, DLG_S_CAP, ZT_T("%6.2f"), 0.0);
  zt_strcpy_s(s.ins, 4, ZT_T("0"));
  ads_hdlg h = nullptr;
  if (dlg_open(dcl_id, &d, 0, DLG_MISSING_MSG, nullptr, &h) != RTNORM) return RTERROR;
  dlg_set_tile(h, ZT_T("interf_show"), msg_text(646));
  dlg_set_tile(h, ZT_T("color_t"), msg_text(561));
  def_popup(h, tcol, gen_def.des_col, ZT_T("color"), s.color, msg_text(390));
  dlg_set_tile(h, ZT_T("tol_t"), msg_text(647));
  dlg_set_tile(h, ZT_T("tol"), s.tol);
  dlg_set_tile(h, ZT_T("ins_t"), msg_text(905));
  dlg_set_tile(h, ZT_T("ins"), s.ins);
  for (const zt_char* k : {ZT_T("color"), ZT_T("tol"), ZT_T("ins"), ZT_T("help")}) {
    ads_action_tile(h, k, int_sh_action);
    ads_client_data_tile(h, k, &s);
  }
  int st = DLGCANCEL;
  if (ads_start_dialog(h, &st) != RTNORM) st = DLGCANCEL;
  if (st != DLGOK) return RTERROR;
  zt_char v[8];
  *color = tcol && popup_val(tcol, s.color, ZT_T("COLOR_N"), v) == RTNORM ? (int)zt_strtol(v, nullptr, 10) : 7;
  *tol = zt_strtod(s.tol, nullptr);
  *ins = (short)zt_strtol(s.ins, nullptr, 10);
  return RTNORM;
}

int int_sh_cmd() {
  int color = 7;
  double tol = 0;
  short ins = 0;
  if (int_sh_dlg(&color, &tol, &ins) != RTNORM) return RTERROR;
  acutPrintf(ZT_T("\n%s"), msg_text(354));
  ads_name ss;
  if (acedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM) {
    acutPrintf(ZT_T("\n%s %s"), msg_text(447), msg_text(623));
    return RTERROR;
  }
  struct resbuf* apps_zt = acutBuildList(RTSTR, app_zt, 0);
  struct resbuf* apps_luv = acutBuildList(RTSTR, app_luv, 0);
  luv_cmp_load();
  int rc = RTNORM;
  int32_t count = 0;
  acedSSLength(ss, &count);
  for (int32_t i = 0; i < count && rc == RTNORM; i++) {
    if (acedUsrBrk()) {
      rc = RTERROR;
      break;
    }
    ads_name e;
    if (acedSSName(ss, i, e) != RTNORM) continue;
    cmp_p rec{};
    double box[6];
    int_frame_rec f;
    if (int_elem_read(e, apps_zt, apps_luv, tol, ins, &rec, box, &f) != RTNORM) continue;
    if (ucs_object(e) != RTNORM) {
      rc = RTERROR;
      break;
    }
    ads_point c[9];
    box_corners(box, c);
    for (int k = 1; k <= 12; k++) {
      int a = 0, b = 0;
      box_edge(k, &a, &b);
      acedGrDraw(c[a], c[b], color, 0);
    }
    ucsicon_refresh();
    if (ok_cancel_1(dcl_id, ZT_T(""), msg_text(649)) != RTNORM) rc = RTERROR;
  }
  acutRelRb(apps_zt);
  acutRelRb(apps_luv);
  acedSSFree(ss);
  return rc;
}
