// The dialogs of the connection checks: the pipe-class chooser "popup_1"
// and the insertion-point mode "pos_mode".
#include "cadkit/dlg.h"
#include "cadkit/help.h"
#include "catalogue/conn_check.h"
#include "records/cat_tab.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/msg_table.h"

namespace {

// ---- popup_1 ----------------------------------------------------------------

struct pcla_popup_state {
  // Points to the dialog record in pcla_popup's own frame, from which the callback takes the help
  // key and title.
  dlg_def* d;
  zt_char idx[DLG_IDX_CAP];
};

// Run by dlg_run with pcla_popup's state as data. That state goes to both tiles as client data,
// which is what pcla_popup_cb casts it back to.
void pcla_popup_setup(ads_hdlg h, dlg_def* d, void* data) {
  auto* st = (pcla_popup_state*)data;
  ads_set_tile(h, ZT_T("title"), d->title);
  ads_set_tile(h, ZT_T("pop1_t"), msg_text(132));
  // st->idx already holds the starting position that popup_idx worked out for the loaded class.
  def_popup(h, tpcla_uni, ZT_T("PCLA"), ZT_T("pop1"), st->idx, msg_text(390));
  ads_client_data_tile(h, ZT_T("pop1"), st);
  ads_client_data_tile(h, ZT_T("help"), st);
  ads_action_tile(h, ZT_T("pop1"), pcla_popup_cb);
  ads_action_tile(h, ZT_T("help"), pcla_popup_cb);
}

// ---- pos_mode ---------------------------------------------------------------

#define POS_RADIO_CAP 5  // "rb1" .. "rb3"

// radio holds the key of the chosen button, not the mode itself: "rb1" stands for mode "1", "rb2"
// for "C" and "rb3" for "2".
struct pos_mode_state {
  zt_char radio[POS_RADIO_CAP];
  int disabled;
};

void pos_mode_setup(ads_hdlg h, dlg_def* d, void* data) {
  auto* st = (pos_mode_state*)data;
  zt_char text[DLG_NAME_CAP];
  ads_set_tile(h, ZT_T("pos_mode"), msg_text(37));
  zt_snprintf(text, DLG_NAME_CAP, ZT_T("%s 1"), msg_text(9));
  ads_set_tile(h, ZT_T("rb1_t"), text);
  zt_snprintf(text, DLG_NAME_CAP, ZT_T("%s 2"), msg_text(9));
  ads_set_tile(h, ZT_T("rb3_t"), text);
  ads_set_tile(h, ZT_T("rb2_t"), msg_text(38));
  ads_set_tile(h, ZT_T("rb_col"), st->radio);
  // A button is greyed together with its label. Any other value of disabled leaves both entries
  // null, and the loop then skips them.
  const zt_char* off[2] = {nullptr, nullptr};
  if (st->disabled == 2) off[0] = ZT_T("rb3"), off[1] = ZT_T("rb3_t");
  if (st->disabled == 3) off[0] = ZT_T("rb2"), off[1] = ZT_T("rb2_t");
  if (st->disabled == 4) off[0] = ZT_T("rb1"), off[1] = ZT_T("rb1_t");
  for (const zt_char* k : off)
    if (k) ads_mode_tile(h, k, MODE_DISABLE);
  // The radio cluster gets the text buffer as client data, while accept, cancel and help get the
  // dialog record below. dlg_pos_mode_cb must therefore look at the key before it casts.
  ads_client_data_tile(h, ZT_T("rb_col"), st->radio);
#if ZT_HOST_PLATFORM == 2
  for (const zt_char* k : {ZT_T("rb1"), ZT_T("rb2"), ZT_T("rb3")}) ads_client_data_tile(h, k, st->radio);
#endif
  for (const zt_char* k : {ZT_T("accept"), ZT_T("cancel"), ZT_T("help")}) ads_client_data_tile(h, k, d);
  for (const zt_char* k : {ZT_T("rb_col"), ZT_T("accept"), ZT_T("cancel"), ZT_T("help")})
    ads_action_tile(h, k, dlg_pos_mode_cb);
}

}  // namespace

// The index changes only when the list reports a choice, so pressing OK without touching the list
// returns the class it opened on.
void pcla_popup_cb(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (dlg_cb_key(cpkt, key) != RTNORM || !cpkt->client_data) return;
  auto* st = (pcla_popup_state*)cpkt->client_data;
  if (zt_strcmp(key, ZT_T("pop1")) == 0)
    zt_strcpy_s(st->idx, DLG_IDX_CAP, cpkt->value ? cpkt->value : ZT_T("0"));
  else if (zt_strcmp(key, ZT_T("help")) == 0)
    win_help(st->d->help_key, st->d->title);
}

// The state lives on this stack frame and is shared with setup and callback while dlg_run is
// working. The callback leaves a list position in st.idx, which popup_val turns into the class
// text at the end.
int pcla_popup(const zt_char* title, zt_char* out, size_t cap) {
  if (!out || cap == 0) return RTERROR;
  dlg_def d;
  dlg_rec_reset(&d);
  dlg_put(d.name, ZT_T("popup_1"));
  zt_strcpy_s(d.title, DLG_NAME_CAP, title ? title : ZT_T(""));
  dlg_put(d.help_key, ZT_T("imp_pcla_*"));
  pcla_popup_state st = {&d, {0}};
  popup_idx(tpcla_uni, ZT_T("PCLA"), ldwg_curr ? ldwg_curr->pcla_load : ZT_T(""), st.idx);
  // Starting from DLGCANCEL means that only an explicit DLGOK leads to a result; otherwise out is
  // not written here.
  int status = DLGCANCEL;
  if (dlg_run(dcl_id, &d, nullptr, DLG_MISSING_MSG, pcla_popup_setup, nullptr, &st, &status) != RTNORM ||
      status != DLGOK)
    return RTERROR;
  return popup_val(tpcla_uni, st.idx, ZT_T("PCLA"), out, cap);
}

void dlg_pos_mode_cb(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (dlg_cb_key(cpkt, key) != RTNORM || !cpkt->client_data) return;
  if (zt_strcmp(key, ZT_T("rb_col")) == 0) {
    // The reported value is the key of the selected button, and POS_RADIO_CAP leaves room for such
    // a key with its terminator.
    zt_strcpy_s((zt_char*)cpkt->client_data, POS_RADIO_CAP, cpkt->value ? cpkt->value : ZT_T(""));
  } else if (zt_strcmp(key, ZT_T("accept")) == 0 || zt_strcmp(key, ZT_T("cancel")) == 0) {
    dlg_pos_done_action(cpkt);
  } else if (zt_strcmp(key, ZT_T("help")) == 0) {
    win_help(ZT_T("pos_mode"), msg_text(37));
  }
}

// A cap of 2 is the least that holds one character and the terminator. mode is rewritten only
// after OK, so a cancelled dialog leaves the caller's value.
int dlg_pos_mode(zt_char* mode, size_t cap, int disabled) {
  if (!mode || cap < 2) return RTERROR;
  // The start is "rb1" unless mode is "C" or "2". disabled has no influence on the starting
  // choice; it only greys buttons in pos_mode_setup.
  pos_mode_state st = {ZT_T("rb1"), disabled};
  if (zt_strcmp(mode, ZT_T("C")) == 0) zt_strcpy_s(st.radio, POS_RADIO_CAP, ZT_T("rb2"));
  if (zt_strcmp(mode, ZT_T("2")) == 0) zt_strcpy_s(st.radio, POS_RADIO_CAP, ZT_T("rb3"));
  dlg_def d;
  dlg_rec_reset(&d);
  dlg_put(d.name, ZT_T("pos_mode"));
  dlg_put(d.title, msg_text(37));
  dlg_put(d.help_key, ZT_T("pos_mode"));
  int status = DLGCANCEL;
  // The insertion-point mode opens where the radio-choice dialogs of
  // placement were left last.
  if (dlg_run(dcl_id, &d, &dlg_pos[5], DLG_MISSING_MSG, pos_mode_setup, nullptr, &st, &status) != RTNORM ||
      status != DLGOK)
    return RTERROR;
  // Translates the button key back into the mode; anything but "rb2" and "rb3" gives "1".
  const zt_char* m = zt_strcmp(st.radio, ZT_T("rb2")) == 0   ? ZT_T("C")
                     : zt_strcmp(st.radio, ZT_T("rb3")) == 0 ? ZT_T("2")
                                                              : ZT_T("1");
  zt_strcpy_s(mode, cap, m);
  return RTNORM;
}
