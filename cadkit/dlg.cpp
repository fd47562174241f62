// The dialog descriptor, the remembered positions, opening a dialog and the
// dialog loop.
#include "cadkit/dlg.h"

#include <cstring>

#include "records/msg_table.h"

dlg_pos_rec dlg_pos[DLG_POS_SLOTS];

void dlg_rec_reset(dlg_def* d) {
  if (!d) return;
  d->name[0] = d->title[0] = d->help_key[0] = 0;
  d->s1[0] = d->s2[0] = d->s3[0] = d->s4[0] = d->s5[0] = 0;
  d->idx[0] = d->val[0] = 0;
  d->sv1[0] = d->sv2[0] = d->sv3[0] = 0;
  for (int i = 1; i <= DLG_ROWS; i++) d->row[i][0] = 0;
}

int dlg_put(zt_char* field, size_t cap, const zt_char* text) {
  if (!field || cap == 0) return RTERROR;
  if (!text || zt_strcpy_s(field, cap, text) != 0) {
    field[0] = 0;
    return RTERROR;
  }
  return RTNORM;
}

void dlg_pos_reset_all() {
  for (dlg_pos_rec& p : dlg_pos) p.first = 1;
}

void dlg_pos_load(dlg_def* d, const dlg_pos_rec* slot) {
  if (!d || !slot) return;
  d->pos_first = slot->first;
  d->pos_x = slot->first ? 0 : slot->x;
  d->pos_y = slot->first ? 0 : slot->y;
}

void dlg_pos_store(const dlg_def* d, dlg_pos_rec* slot) {
  if (!d || !slot) return;
  slot->first = d->pos_first;
  slot->x = d->pos_x;
  slot->y = d->pos_y;
}

int dlg_cb_key(const ads_callback_packet* cpkt, zt_char (&key)[DLG_KEY_CAP]) {
  key[0] = 0;
  if (!cpkt || ads_get_attr_string(cpkt->tile, ZT_T("key"), key, DLG_KEY_CAP) != RTNORM) {
    key[0] = 0;
    return RTERROR;
  }
  return RTNORM;
}

int dlg_set_tile(ads_hdlg dlg, const zt_char* key, const zt_char* text) {
  if (!text) return RTNORM;
  return ads_set_tile(dlg, key, text);
}

void dlg_pos_done(ads_hdlg dlg, dlg_def* d, int status) {
  int x = 0, y = 0;
  if (ads_done_positioned_dialog(dlg, status, &x, &y) == RTNORM && d) {
    d->pos_x = x;
    d->pos_y = y;
  }
}

void dlg_pos_done_action(ads_callback_packet* cpkt) {
  if (!cpkt) return;
  zt_char key[DLG_KEY_CAP];
  dlg_cb_key(cpkt, key);
  dlg_pos_done(cpkt->dialog, (dlg_def*)cpkt->client_data, zt_strcmp(key, ZT_T("accept")) == 0 ? DLGOK : DLGCANCEL);
}

int dlg_open(int dcl, dlg_def* d, int use_pos, int missing, CLIENTFUNC def_cb, ads_hdlg* dlg) {
  if (!dlg) return RTERROR;
  *dlg = nullptr;
  if (!d) return RTERROR;
  int rc;
  bool plain = !use_pos || d->pos_first;
  if (plain) {
    rc = ads_new_dialog(d->name, dcl, def_cb, dlg);
  } else {
    if (d->pos_x < 0) d->pos_x = 0;
    if (d->pos_y < 0) d->pos_y = 0;
    rc = ads_new_positioned_dialog(d->name, dcl, def_cb, d->pos_x, d->pos_y, dlg);
  }
  if (rc != RTNORM || !*dlg) {
    *dlg = nullptr;
    if (missing == DLG_MISSING_NAMED)
      acutPrintf(ZT_T("\n**ERROR: dialog %s is missing"), d->name);
    else
      acutPrintf(ZT_T("\n%s %s"), msg_text(276), d->name);
    return RTERROR;
  }
  if (use_pos) d->pos_first = 0;
  return RTNORM;
}

int dlg_run(int dcl, dlg_def* d, dlg_pos_rec* slot, int missing, dlg_setup_fn setup, dlg_work_fn work, void* data,
            int* status) {
  if (status) *status = DLGCANCEL;
  if (!d) return RTERROR;
  if (slot) dlg_pos_load(d, slot);
  int st = 4;
  int rc = RTNORM;
  while (st >= DLGSTATUS) {
    ads_hdlg h;
    if (dlg_open(dcl, d, slot != nullptr, missing, nullptr, &h) != RTNORM) {
      rc = RTERROR;
      break;
    }
    if (slot) {
      for (const zt_char* k : {ZT_T("accept"), ZT_T("cancel")}) {
        ads_action_tile(h, k, dlg_pos_done_action);
        ads_client_data_tile(h, k, d);
      }
    }
    if (setup) setup(h, d, data);
    st = DLGCANCEL;
    if (ads_start_dialog(h, &st) != RTNORM) st = DLGCANCEL;
    if (st >= DLGSTATUS && (!work || work(st, d, data) != RTNORM)) st = DLGCANCEL;
  }
  if (slot) dlg_pos_store(d, slot);
  if (rc != RTNORM) return RTERROR;
  if (status) *status = st == DLGOK ? DLGOK : DLGCANCEL;
  return RTNORM;
}
