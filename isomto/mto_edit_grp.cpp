// The dialog "edit_grp": the length of a new group of fields of a
// material-list form.
#include "base/str.h"
#include "cadkit/dlg.h"
#include "cadkit/help.h"
#include "cadkit/msgbox.h"
#include "isomto/mto_form_edit.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

const size_t k_entry_cap = 16;

void setup(ads_hdlg h, dlg_def*, void* data) {
  dlg_set_tile(h, ZT_T("edit_grp"), msg_text(1093));
  dlg_set_tile(h, ZT_T("grp_len_t"), msg_text(1094));
  dlg_set_tile(h, ZT_T("grp_len"), (const zt_char*)data);
  ads_client_data_tile(h, ZT_T("grp_len"), data);
  ads_action_tile(h, ZT_T("grp_len"), edit_grp_action);
  ads_action_tile(h, ZT_T("help"), edit_grp_action);
}

dlg_def grp_def;

}  // namespace

int dlg_edit_grp(zt_char* grp, size_t cap) {
  if (!grp || !cap) return RTERROR;
  zt_char entry[k_entry_cap] = ZT_T("");
  dlg_rec_reset(&grp_def);
  dlg_put(grp_def.name, ZT_T("edit_grp"));
  int status = DLGCANCEL;
  if (dlg_run(dcl_id, &grp_def, nullptr, DLG_MISSING_MSG, setup, nullptr, entry, &status) != RTNORM) return RTERROR;
  if (status == DLGCANCEL || grp_len_of(entry) < 1 || zt_strlen(entry) >= cap) return RTERROR;
  zt_strcpy_s(grp, cap, entry);
  return RTNORM;
}

void edit_grp_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (!cpkt || dlg_cb_key(cpkt, key) != RTNORM) return;
  if (zt_strcmp(key, ZT_T("help")) == 0) {
    win_help(ZT_T("grp_len"), msg_text(1093));
    return;
  }
  auto* entry = (zt_char*)cpkt->client_data;
  if (zt_strcmp(key, ZT_T("grp_len")) != 0 || !entry) return;
  zt_char v[6] = ZT_T("");
  zt_strcpy_s(v, 6, cpkt->value ? cpkt->value : ZT_T(""));  // the first 5 characters
  ltrim(v);
  if (str_is_int(v) && zt_strtol(v, nullptr, 10) > 0) {
    zt_snprintf(entry, k_entry_cap, ZT_T("%3d"), (int)zt_strtol(v, nullptr, 10));
    ads_set_tile(cpkt->dialog, key, entry);
  } else {
    ok_1(dcl_id, msg_text(446), msg_text(1065));
    ads_mode_tile(cpkt->dialog, key, MODE_SETFOCUS);
  }
}
