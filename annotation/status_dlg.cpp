// The status dialog "status_el": the items with their statuses, a status
// chosen from the project's table and given to the marked rows.
#include "annotation/msel.h"
#include "annotation/status.h"
#include "base/dbft.h"
#include "base/list.h"
#include "base/str.h"
#include "cadkit/dlg.h"
#include "cadkit/help.h"
#include "cadkit/msgbox.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

// Runs the status dialog for one kind of item. dlg_status_el checks its arguments, rebuilds the
// shared column list, clears the marks in msel_idx and keeps an st_run on its stack while dlg_run
// is active. st_setup fills the tiles, and status_el_action answers them, moving marks and
// statuses through the msel_ globals. Picking in the drawing closes the dialog with code 5, on
// which st_work starts the object selection.
struct st_run {
  dbft* st_tab;  // the status table
  short kind;    // 1 equipment, 2 lines
  int title;
};
// The tiles' client data carries the dlg_def, so the callback reaches the status table through
// this pointer. It is null outside dlg_run, and the callback then does nothing.
st_run* running = nullptr;

bool is(const zt_char* a, const zt_char* b) { return zt_strcmp(a, b) == 0; }

void refill(ads_hdlg h) { def_listfm_dbft(h, msel_table, msel_cols, ZT_T("list"), 0, msel_idx, msg_text(427)); }

void st_setup(ads_hdlg h, dlg_def* d, void* data) {
  auto* r = (st_run*)data;
  ads_set_tile(h, ZT_T("status_el"), msg_text(r->title));
  ads_set_tile(h, ZT_T("list_t"), msg_text(r->kind == 1 ? 1089 : 1090));
  refill(h);
  ads_set_tile(h, ZT_T("act_t"), msg_text(1091));
  def_popup(h, r->st_tab, ZT_T("STATUS"), ZT_T("act_st"), d->idx, msg_text(390));
  ads_set_tile(h, ZT_T("act_st_t"), d->val);
  // The list and gra_sel get no client data here; their branches in the callback do not use it.
  ads_client_data_tile(h, ZT_T("act_st"), d);
  ads_client_data_tile(h, ZT_T("mod_st"), d);
  ads_client_data_tile(h, ZT_T("help"), d);
  static const zt_char* const keys[] = {ZT_T("list"), ZT_T("gra_sel"), ZT_T("act_st"), ZT_T("mod_st"), ZT_T("help")};
  for (const zt_char* k : keys) ads_action_tile(h, k, status_el_action);
}

// Code 5 comes from the gra_sel tile. The result of the selection is ignored, so a failed pick
// does not count as an error.
int st_work(int status, dlg_def*, void* data) {
  if (status == 5) msel_pick_layers(((st_run*)data)->kind);
  return RTNORM;
}

}  // namespace

void status_el_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  st_run* r = running;
  if (!r || dlg_cb_key(cpkt, key) != RTNORM) return;
  ads_hdlg h = cpkt->dialog;
  auto* d = (dlg_def*)cpkt->client_data;
  if (is(key, ZT_T("list"))) {
    msel_read(cpkt->value);
  } else if (is(key, ZT_T("act_st")) && d) {
    dlg_put(d->idx, DLG_IDX_CAP, cpkt->value);
    zt_char v[DLG_S_CAP] = ZT_T("");
    popup_val(r->st_tab, d->idx, gen_def.des_col, v, DLG_S_CAP);
    rtrim(v);
    dlg_put(d->val, DLG_S_CAP, v);
    ads_set_tile(h, ZT_T("act_st_t"), d->val);
  } else if (is(key, ZT_T("mod_st")) && d) {
    // With no row marked there is nothing to change: a box is shown and the dialog stays open.
    if (!msel_idx) {
      ok_1(dcl_id, msg_text(446), msg_text(1092));
      return;
    }
    zt_char st[DLG_S_CAP] = ZT_T("");
    if (popup_val(r->st_tab, d->idx, ZT_T("STATUS"), st, DLG_S_CAP) != RTNORM) return;
    rtrim(st);
    // Keeps at most 10 characters of the status: a text of 12 loses its last two, a shorter one is
    // unchanged.
    st[10] = 0;
    status_rows_set(st);
    refill(h);
  } else if (is(key, ZT_T("gra_sel"))) {
    ads_done_dialog(h, 5);
  } else if (is(key, ZT_T("help")) && d) {
    win_help_v(d->help_key, d->title, ZT_T(""), d->vid_page);
  }
}

int dlg_status_el(short kind, dbft* st_tab) {
  if ((kind != 1 && kind != 2) || !st_tab) return RTERROR;
  msel_cols = txt_free(msel_cols);
  msel_idx = txt_free(msel_idx);
  msel_cols = txt_append(ZT_T("NAME"), msel_cols);
  msel_cols = txt_append(ZT_T("STATUS"), msel_cols);
  st_run r = {st_tab, kind, kind == 1 ? 1087 : 1088};
  dlg_def d;
  dlg_rec_reset(&d);
  dlg_put(d.name, DLG_NAME_CAP, ZT_T("status_el"));
  dlg_put(d.title, DLG_NAME_CAP, msg_text(r.title));
  dlg_put(d.help_key, DLG_HELP_CAP, kind == 1 ? ZT_T("status_equ") : ZT_T("status_lin"));
  dlg_put(d.vid_page, DLG_PAGE_CAP, kind == 1 ? ZT_T("_04_10") : ZT_T("_07_24"));
  dlg_put(d.idx, DLG_IDX_CAP, ZT_T("0"));
  // Looks up the description of entry 0 beforehand, so that the text beside the popup agrees with
  // its first selection.
  zt_char v[DLG_S_CAP] = ZT_T("");
  popup_val(st_tab, d.idx, gen_def.des_col, v, DLG_S_CAP);
  rtrim(v);
  dlg_put(d.val, DLG_S_CAP, v);
  int status = DLGCANCEL;
  running = &r;
  int rc = dlg_run(dcl_id, &d, nullptr, DLG_MISSING_MSG, st_setup, st_work, &r, &status);
  // r is local, so the pointer must not outlive this call.
  running = nullptr;
  msel_cols = txt_free(msel_cols);
  msel_idx = txt_free(msel_idx);
  return rc == RTNORM && status != DLGCANCEL ? RTNORM : RTERROR;
}
