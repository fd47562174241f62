// The extended-data value editors edit_n and edit_n_mod.
#include "cadkit/dlg.h"
#include "cadkit/edit_dlg.h"
#include "cadkit/help.h"
#include "records/globals.h"

namespace {

#define EDIT_OLD_CAP 251  // the old value shown: 250 characters

struct edit_n_state {
  const zt_char* title;
  zt_char old_value[EDIT_OLD_CAP];
  edit_buf buf;
  zt_char key[DLG_KEY_CAP];  // the button that closed edit_n_mod
  bool with_buttons;
};

void edit_n_setup(ads_hdlg h, dlg_def* d, void* data) {
  auto* st = (edit_n_state*)data;
  CLIENTFUNC cb = st->with_buttons ? edit_n_mod_action : edit_n_action;
  dlg_set_tile(h, d->name, st->title);
  dlg_set_tile(h, ZT_T("val_old"), st->old_value);
  dlg_set_tile(h, ZT_T("val_new"), st->buf.text);
  ads_client_data_tile(h, ZT_T("val_new"), &st->buf);
  ads_action_tile(h, ZT_T("val_new"), cb);
  ads_action_tile(h, ZT_T("help"), cb);
  if (st->with_buttons) {
    for (const zt_char* k : {ZT_T("continue"), ZT_T("modify"), ZT_T("cancel")}) {
      ads_client_data_tile(h, k, st->key);
      ads_action_tile(h, k, cb);
    }
  }
}

int edit_n_run(short n, const zt_char* title, zt_char* value, size_t cap, bool with_buttons, int* status) {
  if (!value || cap == 0) return RTERROR;
  dlg_def d;
  dlg_rec_reset(&d);
  zt_snprintf(d.name, DLG_NAME_CAP, ZT_T("edit_%d"), (int)n);
  edit_n_state st = {};
  st.title = title;
  zt_strcpy_s(st.old_value, EDIT_OLD_CAP, value);
  st.buf = {value, cap};
  st.with_buttons = with_buttons;
  if (dlg_run(dcl_id, &d, nullptr, DLG_MISSING_MSG, edit_n_setup, nullptr, &st, status) != RTNORM) return RTERROR;
  if (!with_buttons) return *status == DLGOK ? RTNORM : RTERROR;
  if (zt_strcmp(st.key, ZT_T("modify")) == 0) return RTNORM;
  if (zt_strcmp(st.key, ZT_T("cancel")) == 0) return RTCAN;
  return RTERROR;
}

// The typed text into the caller's buffer, as far as it fits.
void take_value(ads_callback_packet* cpkt) {
  auto* b = (edit_buf*)cpkt->client_data;
  if (b && b->text) zt_strcpy_s(b->text, b->cap, cpkt->value ? cpkt->value : ZT_T(""));
}

}  // namespace

void edit_n_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (dlg_cb_key(cpkt, key) != RTNORM) return;
  if (zt_strcmp(key, ZT_T("val_new")) == 0)
    take_value(cpkt);
  else if (zt_strcmp(key, ZT_T("help")) == 0)
    win_help(ZT_T(" "), ZT_T(" "));
}

void edit_n_mod_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (dlg_cb_key(cpkt, key) != RTNORM) return;
  if (zt_strcmp(key, ZT_T("val_new")) == 0) {
    take_value(cpkt);
  } else if (zt_strcmp(key, ZT_T("continue")) == 0 || zt_strcmp(key, ZT_T("modify")) == 0 ||
             zt_strcmp(key, ZT_T("cancel")) == 0) {
    if (cpkt->client_data) zt_strcpy_s((zt_char*)cpkt->client_data, DLG_KEY_CAP, key);
    ads_done_dialog(cpkt->dialog, zt_strcmp(key, ZT_T("cancel")) == 0 ? DLGCANCEL : DLGOK);
  } else if (zt_strcmp(key, ZT_T("help")) == 0) {
    win_help(ZT_T("eed_Editor"), ZT_T("eed Editor"));
  }
}

int edit_n(short n, const zt_char* title, zt_char* value, size_t cap) {
  int status = DLGCANCEL;
  return edit_n_run(n, title, value, cap, false, &status);
}

int edit_n_mod(short n, const zt_char* title, zt_char* value, size_t cap) {
  int status = DLGCANCEL;
  return edit_n_run(n, title, value, cap, true, &status);
}
