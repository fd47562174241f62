// The optional reduced second diameter of a pipe or branch placement.
#include "cadkit/dlg.h"
#include "cadkit/help.h"
#include "records/cat_tab.h"
#include "records/globals.h"
#include "records/msg_table.h"
#include "routing/place_cpt.h"

namespace {

// Returns 1 when s starts with p, so "pop1" matches "pop" and "tog_pop" matches "tog".
int begins(const zt_char* s, const zt_char* p) { return zt_strncmp(s, p, zt_strlen(p)) == 0; }

// The descriptor: idx the chosen row, s1 the toggle.
void popup_1e_setup(ads_hdlg h, dlg_def* d, void*) {
  dlg_set_tile(h, ZT_T("title"), d->title);
  dlg_set_tile(h, ZT_T("pop1_t"), msg_text(40));
  def_popup(h, tdiam, ZT_T("DIAM"), ZT_T("pop1"), d->idx, msg_text(390));
  ads_set_tile(h, ZT_T("tog_pop"), d->s1);
  dlg_set_tile(h, ZT_T("t_tog"), msg_text(39));
  // The popup starts in the state the toggle text gives, the same test the callback makes when the
  // toggle is clicked.
  ads_mode_tile(h, ZT_T("pop1"), zt_strcmp(d->s1, ZT_T("0")) == 0 ? MODE_DISABLE : MODE_ENABLE);
  for (const zt_char* k : {ZT_T("pop1"), ZT_T("tog_pop"), ZT_T("help"), ZT_T("accept"), ZT_T("cancel")}) {
    // The callback returns at once without client data, so the descriptor has to be attached to
    // these tiles.
    ads_client_data_tile(h, k, d);
    ads_action_tile(h, k, popup_1e_action);
  }
}

}  // namespace

// Collects the user's choices in the descriptor alone. The placement record is not touched here;
// dlg_popup_1e writes it after the dialog has ended with DLGOK.
void popup_1e_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (dlg_cb_key(cpkt, key) != RTNORM || !cpkt->client_data) return;
  auto* d = (dlg_def*)cpkt->client_data;
  const zt_char* value = cpkt->value ? cpkt->value : ZT_T("");
  if (begins(key, ZT_T("pop"))) {
    dlg_put(d->idx, value);
  } else if (begins(key, ZT_T("tog"))) {
    dlg_put(d->s1, value);
    ads_mode_tile(cpkt->dialog, ZT_T("pop1"), zt_strcmp(value, ZT_T("0")) == 0 ? MODE_DISABLE : MODE_ENABLE);
  } else if (zt_strcmp(key, ZT_T("accept")) == 0) {
    dlg_pos_done(cpkt->dialog, d, DLGOK);
  } else if (zt_strcmp(key, ZT_T("cancel")) == 0) {
    dlg_pos_done(cpkt->dialog, d, DLGCANCEL);
  } else if (zt_strcmp(key, ZT_T("help")) == 0) {
    win_help(d->help_key, d->title);
  }
}

// Looks up the row of the present r->diam[2], runs the dialog on that row and reads the chosen row
// back into the same field. Cancelling leaves the record as it was, and diam_done is set after the
// diameter has been read successfully.
int dlg_popup_1e(cmp_p* r, const zt_char* title, const zt_char* help_key) {
  dlg_def d;
  dlg_rec_reset(&d);
  if (popup_idx(tdiam, ZT_T("DIAM"), r->diam[2], d.idx) != RTNORM) return RTERROR;
  dlg_put(d.name, ZT_T("popup_1e"));
  dlg_put(d.title, title ? title : ZT_T(""));
  dlg_put(d.help_key, help_key ? help_key : ZT_T(""));
  // "0" means the toggle is off, so the popup opens disabled.
  dlg_put(d.s1, ZT_T("0"));
  int status = DLGCANCEL;
  if (dlg_run(dcl_id, &d, &dlg_pos[5], DLG_MISSING_MSG, popup_1e_setup, nullptr, nullptr, &status) != RTNORM ||
      status != DLGOK)
    return RTERROR;
  // The capacity is passed in characters, not bytes.
  if (popup_val(tdiam, d.idx, ZT_T("DIAM"), r->diam[2], sizeof r->diam[2] / sizeof(zt_char)) != RTNORM)
    return RTERROR;
  r->diam_done = 1;
  return RTNORM;
}
