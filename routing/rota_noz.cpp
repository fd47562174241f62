// Rotating a nozzle (or the equipment part that carries it) about an axis
// parallel to an axis of the UCS, through its insertion point or its
// connection point, in the dialog "rota_xyz".
#include <cmath>

#include "cadkit/dlg.h"
#include "cadkit/ent.h"
#include "cadkit/hcmd.h"
#include "cadkit/help.h"
#include "cadkit/msgbox.h"
#include "cadkit/trans.h"
#include "cadkit/ucs.h"
#include "cadkit/xdata.h"
#include "catalogue/cat_lookup.h"
#include "catalogue/cmp_rec.h"
#include "equipment/equ_data.h"
#include "host/db.h"
#include "host/input.h"
#include "host/ss.h"
#include "records/code_str.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/msg_table.h"
#include "routing/rota_internal.h"
#include "routing/routing.h"
#include "host/dcl.h"

namespace {

const double k_pi = 3.14159265358979323846;
#define ROTA_KEY_CAP 11

dlg_def rota_xyz_dlg;

// The picked object of pick kind 2 must be a nozzle.
int nozzle_check(const ads_name ent) {
  zt_char lcc[LCC_CMP_LEN + 1];
  if (xdata_get(ent, app_zt, ZT_T("LCC"), 1000, lcc, LCC_CMP_LEN + 1) != RTNORM) {
    ok_1(dcl_id, msg_text(446), msg_text(55));
    return RTERROR;
  }
  cmp_p r;
  cmp_init(&r);
  lcc_unpack(lcc, &r);
  if (cod_lookup(&r) != RTNORM) return RTERROR;
  if (zt_strncmp(r.cls, ZT_T("NOZZLE"), 6) != 0) {
    ok_1(dcl_id, msg_text(448), msg_text(174));
    return RTERROR;
  }
  return RTNORM;
}

bool near2(double a, double b, double c, double d) { return std::fabs(a - b) <= 0.01 && std::fabs(c - d) <= 0.01; }

// One pass of the dialog: its tiles, the axes parallel to the nozzle
// disabled; the status it ended with, or -1 when it cannot be opened.
int show(const ads_point ins_w, const ads_point d1_w, zt_char* key) {
  dlg_def* d = &rota_xyz_dlg;
  ads_hdlg dlg = nullptr;
  if (dlg_open(dcl_id, d, 0, DLG_MISSING_MSG, nullptr, &dlg) != RTNORM) return -1;
  ads_set_tile(dlg, ZT_T("rota_xyz"), msg_text(890));
  ads_set_tile(dlg, ZT_T("axis_t"), msg_text(745));
  ads_set_tile(dlg, ZT_T("ori_t"), msg_text(894));
  ads_point a, b;
  trans_pt(ins_w, 0, 1, a);
  trans_pt(d1_w, 0, 1, b);
  if (near2(a[0], b[0], a[1], b[1])) ads_mode_tile(dlg, ZT_T("axis_z"), MODE_DISABLE);
  if (near2(a[0], b[0], a[2], b[2])) ads_mode_tile(dlg, ZT_T("axis_y"), MODE_DISABLE);
  if (near2(a[1], b[1], a[2], b[2])) ads_mode_tile(dlg, ZT_T("axis_x"), MODE_DISABLE);
  ads_set_tile(dlg, ZT_T("rb_ori"), key);
  ads_client_data_tile(dlg, ZT_T("rb_ori"), key);
#if ZT_HOST_PLATFORM == 2
  ads_client_data_tile(dlg, ZT_T("rb_cen"), key);
  ads_client_data_tile(dlg, ZT_T("rb_end"), key);
#endif
  for (const zt_char* k : {ZT_T("axis_x"), ZT_T("axis_y"), ZT_T("axis_z"), ZT_T("rb_ori"), ZT_T("help")})
    ads_action_tile(dlg, k, rota_xyz_action);
  int status = 0;
  ads_start_dialog(dlg, &status);
  return status;
}

// A rotation of status 5, 6 or 7 about the chosen axis through the base.
void turn(int status, const ads_name ent, const ads_name ss, short set, const ads_point ins_w, const ads_point d1_w,
          const zt_char* key) {
  int back = 0;
  if (status == 5 && ucs_axis(ZT_T("_Y"), 90) == RTNORM) back++;
  if (status == 6 && ucs_axis(ZT_T("_X"), 90) == RTNORM) back++;
  ads_point a, b;
  trans_pt(ins_w, 0, 1, a);
  trans_pt(d1_w, 0, 1, b);
  bool at_end = zt_strcmp(key, ZT_T("rb_end")) == 0;
  const double* base = at_end ? b : a;
  const double* other = at_end ? a : b;
  if (ucs_3pt(base, other, nullptr) == RTNORM) {
    back++;
    ads_point base_w = {at_end ? d1_w[0] : ins_w[0], at_end ? d1_w[1] : ins_w[1], at_end ? d1_w[2] : ins_w[2]};
    ads_point o;
    trans_pt(base_w, 0, 1, o);
    double ang = 0;
    zt_char prompt[300];
    zt_snprintf(prompt, 300, ZT_T("\n%s"), msg_text(134));
    acedInitGet(RSG_NONULL | RSG_NOZERO, nullptr);
    if (acedGetAngle(o, prompt, &ang) == RTNORM) {
      double deg = ang * 180.0 / k_pi;
      if (set) rotate_ss(ss, o, deg, 1);
      else rotate_ent(ent, o, deg, 1);
    }
  }
  if (set) ss_redraw(ss, 3);
  else acedRedraw(ent, 3);
  for (int i = 0; i < back; i++) ucs_prev();
}

}  // namespace

int rota_noz_cmd(ads_name ent, short ask, short mode, short set, ads_name ss) {
  if (!ldwg_curr || (ldwg_curr->kind != 0 && ldwg_curr->kind != 4)) {
    ok_1(dcl_id, msg_text(446), msg_text(360));
    return RTERROR;
  }
  dlg_def* d = &rota_xyz_dlg;
  dlg_rec_reset(d);
  dlg_put(d->name, ZT_T("rota_xyz"));
  dlg_put(d->title, msg_text(890));
  dlg_put(d->help_key, ZT_T("rota_xyz"));
  bool made = false;
  if (ask) {
    if (mode == 1) {
      if (rota_pick(ent, ss, &set, &made) != RTNORM) return RTERROR;
    } else if (mode == 2) {
      zt_char layer[64];
      ads_point pt;
      if (equ_pick_layer(layer, 64, ent, pt, ss, msg_text(249), 0) != RTNORM) return RTERROR;
      if (nozzle_check(ent) != RTNORM) return RTERROR;
    } else {
      return RTNORM;
    }
  }
  if (rota_targets(ent, ss, ask, set) != RTNORM) {
    rota_end(ent, ss, set, made);
    return RTERROR;
  }
  ucsicon_refresh();
  ads_point ins_w, d1_w;
  if (ent_pt_wcs(ent, 10, ins_w) != RTNORM || xdata_get_pt(ent, app_zt, ZT_T("D1"), 1011, d1_w) != RTNORM) {
    ok_help_1(dcl_id, msg_text(448), msg_text(55), ZT_T("rota_sel_e"));
    rota_end(ent, ss, set, made);
    return RTERROR;
  }
  zt_char key[ROTA_KEY_CAP];
  zt_strcpy_s(key, ROTA_KEY_CAP, ZT_T("rb_cen"));
  int status = 4;
  while (status > 1) {
    status = show(ins_w, d1_w, key);
    if (status >= 5 && status <= 7) turn(status, ent, ss, set, ins_w, d1_w, key);
  }
  rota_end(ent, ss, set, made);
  ucsicon_refresh();
  return RTNORM;
}

void rota_xyz_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (!cpkt || dlg_cb_key(cpkt, key) != RTNORM) return;
  if (zt_strcmp(key, ZT_T("axis_x")) == 0) {
    ads_done_dialog(cpkt->dialog, 5);
  } else if (zt_strcmp(key, ZT_T("axis_y")) == 0) {
    ads_done_dialog(cpkt->dialog, 6);
  } else if (zt_strcmp(key, ZT_T("axis_z")) == 0) {
    ads_done_dialog(cpkt->dialog, 7);
  } else if (zt_strcmp(key, ZT_T("rb_ori")) == 0 || zt_strcmp(key, ZT_T("rb_cen")) == 0 ||
             zt_strcmp(key, ZT_T("rb_end")) == 0) {
    if (cpkt->client_data && cpkt->value) zt_strcpy_s((zt_char*)cpkt->client_data, ROTA_KEY_CAP, cpkt->value);
  } else if (zt_strcmp(key, ZT_T("help")) == 0) {
    win_help(ZT_T("rota_xyz"), msg_text(890));
  }
}
