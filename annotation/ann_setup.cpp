// zt_cmd ANN_A: the set-up dialog "d3_ann" of the 3D annotation, from which
// the formats and the text settings are edited, the tags of a viewport
// placed and the annotations of a plan refreshed.
#include "annotation/ann_cmd.h"
#include "annotation/ann_setup.h"
#include "annotation/annotation.h"
#include "cadkit/dlg.h"
#include "cadkit/help.h"
#include "cadkit/layer.h"
#include "cadkit/msgbox.h"
#include "cadkit/sysvar.h"
#include "cadkit/ucs.h"
#include "host/cmd.h"
#include "host/ss.h"
#include "records/ann3d.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/msg_table.h"

namespace {

const int k_status_set = 5, k_status_tags = 6, k_status_update = 7;

struct d3_state {
  dlg_def d;
  zt_char row[DLG_IDX_CAP + 4];  // the row key "rb_<n>"
};
d3_state st;

// The entities on a layer named as the annotation layer, erased when the
// user confirms.
int old_erase() {
  zt_char ly[33];
  zt_strcpy_s(ly, 33, ann3d_set.ly);
  if (ss_layer_confirm(ly, msg_text(325), msg_text(189), msg_text(326)) != RTNORM) return RTNORM;
  int rc = acedCommandS(RTSTR, ZT_T("_-LAYER"), RTSTR, ZT_T("_THAW"), RTSTR, ly, RTSTR, ZT_T(""), RTNONE);
  if (rc == RTNORM) rc = acedCommandS(RTSTR, ZT_T("_ERASE"), RTPICKS, ss_confirm_set, RTSTR, ZT_T(""), RTNONE);
  acedSSFree(ss_confirm_set);
  ss_confirm_set[0] = ss_confirm_set[1] = 0;
  return rc;
}

void setup(ads_hdlg h, dlg_def*, void*) {
  dlg_set_tile(h, ZT_T("d3_ann"), msg_text(978));
  dlg_set_tile(h, ZT_T("el_row"), st.row);
  ads_mode_tile(h, ZT_T("el_row"), 1);
  ads_mode_tile(h, ZT_T("crt"), 1);
  ads_client_data_tile(h, ZT_T("el_row"), st.row);
  ads_client_data_tile(h, ZT_T("help"), (void*)ZT_T("d3_ann_0"));
  for (const zt_char* k : {ZT_T("el_row"), ZT_T("crt"), ZT_T("frm"), ZT_T("set"), ZT_T("auto_pla"),
                           ZT_T("auto_upd"), ZT_T("help")})
    ads_action_tile(h, k, d3_ann_action);
#if ZT_HOST_PLATFORM == 2
  for (const zt_char* k : {ZT_T("rb_1"), ZT_T("rb_2")}) {
    ads_client_data_tile(h, k, st.row);
    ads_action_tile(h, k, d3_ann_action);
  }
#endif
}

int work(int status, dlg_def*, void*) {
  svar_save aids;
  if (status == k_status_set) {
    dlg_set_txt_a(msg_text(13));
  } else if (status == k_status_tags) {
    save_sysvars(&aids);
    ucs_save(ZT_T("VX"));
    ann_tags_auto();
    ucs_restore(ZT_T("VX"));
    rest_sysvars(&aids);
  } else if (status == k_status_update) {
    save_sysvars_regen(&aids);
    if (anno_update() == RTNORM) ok_help_1(dcl_id, msg_text(448), msg_text(979), ZT_T("ann_upd_04"));
    else ok_help_1(dcl_id, msg_text(446), msg_text(1059), ZT_T("ann_upd_05"));
    rest_sysvars_regen(&aids);
  }
  // A failing part does not end the set-up.
  return RTNORM;
}

}  // namespace

void d3_ann_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (dlg_cb_key(cpkt, key) != RTNORM) return;
  const zt_char* v = cpkt->value ? cpkt->value : ZT_T("");
  if (zt_strcmp(key, ZT_T("frm")) == 0) {
    dlg_d3_a_frm1();
  } else if (zt_strcmp(key, ZT_T("set")) == 0) {
    ads_done_dialog(cpkt->dialog, k_status_set);
  } else if (zt_strcmp(key, ZT_T("auto_pla")) == 0) {
    ads_done_dialog(cpkt->dialog, k_status_tags);
  } else if (zt_strcmp(key, ZT_T("auto_upd")) == 0) {
    if (!ldwg_curr || ldwg_curr->kind != 1) ok_1(dcl_id, msg_text(446), msg_text(974));
    else ads_done_dialog(cpkt->dialog, k_status_update);
  } else if (zt_strcmp(key, ZT_T("help")) == 0) {
    win_help(cpkt->client_data ? (const zt_char*)cpkt->client_data : ZT_T("d3_ann_0"), msg_text(978));
  } else if (zt_strcmp(key, ZT_T("el_row")) == 0 && cpkt->client_data) {
    zt_strcpy_s((zt_char*)cpkt->client_data, DLG_IDX_CAP + 4, v);
  } else if (zt_strncmp(key, ZT_T("rb_"), 3) == 0 && cpkt->client_data && zt_strcmp(v, ZT_T("1")) == 0) {
    // A radio button's own callback (ZWCAD hosts): its key is the choice.
    zt_strcpy_s((zt_char*)cpkt->client_data, DLG_IDX_CAP + 4, key);
  }
}

int dlg_d3_ann(short* row) {
  if (!row) return RTERROR;
  if (old_erase() != RTNORM) return RTERROR;
  dlg_def* d = &st.d;
  dlg_rec_reset(d);
  dlg_put(d->name, ZT_T("d3_ann"));
  zt_snprintf(st.row, DLG_IDX_CAP + 4, ZT_T("rb_%d"), (int)*row);
  int status = DLGCANCEL;
  if (dlg_run(dcl_id, d, nullptr, DLG_MISSING_MSG, setup, work, nullptr, &status) != RTNORM) return RTERROR;
  if (status != DLGOK) return RTERROR;
  if (zt_strlen(st.row) >= 4 && st.row[3] >= ZT_T('0') && st.row[3] <= ZT_T('9')) *row = (short)(st.row[3] - ZT_T('0'));
  return RTNORM;
}

int ann_a_cmd() {
  short row = 2;
  if (dlg_d3_ann(&row) != RTNORM) return RTERROR;
  ok_1(dcl_id, msg_text(448), msg_text(250));
  return RTNORM;
}
