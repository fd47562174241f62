// The end-type chooser of the connection-point snap.
#include "cadkit/dlg.h"
#include "cadkit/help.h"
#include "records/cat_tab.h"
#include "records/globals.h"
#include "records/msg_table.h"
#include "routing/cnpt_snap.h"

namespace {

// Lets the designer choose an end type from a popup list and stores it as the second end of a
// component record. end_pop preselects a row in the index buffer of its dialog record, the setup
// hands that same buffer to the tiles as client data, and the callback overwrites it on each
// choice, so the row read after OK is the last one chosen.
void end_pop_setup(ads_hdlg h, dlg_def* d, void*) {
  zt_char label[256];
  zt_snprintf(label, 256, ZT_T("%s 1:"), msg_text(9));
  dlg_set_tile(h, ZT_T("title"), msg_text(502));
  dlg_set_tile(h, ZT_T("pop1_t"), label);
  def_popup(h, tend, ZT_T("END"), ZT_T("pop1"), d->idx, msg_text(390));
  for (const zt_char* k : {ZT_T("pop1"), ZT_T("help")}) {
    ads_client_data_tile(h, k, d->idx);
    ads_action_tile(h, k, end_pop_action);
  }
}

}  // namespace

void end_pop_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (dlg_cb_key(cpkt, key) != RTNORM) return;
  if (zt_strcmp(key, ZT_T("pop1")) == 0 && cpkt->client_data)
    zt_strcpy_s((zt_char*)cpkt->client_data, DLG_IDX_CAP, cpkt->value ? cpkt->value : ZT_T("0"));
  else if (zt_strcmp(key, ZT_T("help")) == 0)
    win_help(ZT_T("end_set"), msg_text(502));
}

int end_pop(cmp_p* cur) {
  dlg_def d;
  dlg_rec_reset(&d);
  dlg_put(d.name, ZT_T("popup_1"));
  // The row of "RF", else the first one.
  if (popup_idx(tend, ZT_T("END"), ZT_T("RF"), d.idx) != RTNORM) popup_idx(tend, ZT_T("END"), ZT_T("RF  "), d.idx);
  int status = DLGCANCEL;
  // A cancel, or a dialog that cannot be run, leaves cur untouched.
  if (dlg_run(dcl_id, &d, nullptr, DLG_MISSING_MSG, end_pop_setup, nullptr, nullptr, &status) != RTNORM ||
      status != DLGOK)
    return RTERROR;
  return popup_val(tend, d.idx, ZT_T("END"), cur->end[1], sizeof cur->end[1] / sizeof(zt_char));
}
