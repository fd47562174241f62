// The chooser "equ_sel": an item of the drawing's equipment index, chosen in
// the list or by picking one of its objects.
#include "base/dbf_typed.h"
#include "base/str.h"
#include "cadkit/dlg.h"
#include "cadkit/ent.h"
#include "cadkit/help.h"
#include "cadkit/msgbox.h"
#include "equipment/equ_dlg.h"
#include "cadkit/ucs.h"
#include "equipment/equ_data.h"
#include "host/ss.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/msg_table.h"

namespace {

dbf* index_tab() { return ldwg_curr ? ldwg_curr->l_equ : nullptr; }

void setup(ads_hdlg h, dlg_def* d, void*) {
  ads_set_tile(h, ZT_T("equ_sel"), d->title);
  def_popup_dbf(h, index_tab(), ZT_T("EQU_1000"), 1, EQU_NAME_W, ZT_T("equ_list"), d->idx, msg_text(412));
  for (const zt_char* k : {ZT_T("equ_list"), ZT_T("pick"), ZT_T("help")}) {
    ads_client_data_tile(h, k, d);
    ads_action_tile(h, k, equ_sel_action);
  }
}

// The row of the index whose EQU_1000 begins with the name (trailing blanks
// cut) is selected in the list.
void select_row(dlg_def* d, const zt_char* name) {
  zt_char want[EQU_NAME_CAP];
  zt_strcpy_s(want, EQU_NAME_CAP, name);
  rtrim(want);
  zt_char idx[DLG_IDX_CAP];
  if (popup_idx_dbf_n(index_tab(), ZT_T("EQU_1000"), want, idx) == RTNORM) zt_strcpy_s(d->idx, DLG_IDX_CAP, idx);
}

// A status of 3 or more: the item of a picked object is selected in the
// list and named in a box; the dialog opens again in any case.
int work(int, dlg_def* d, void*) {
  zt_char layer[EQU_LAYER_CAP], name[EQU_NAME_CAP];
  ads_name ent = {0, 0}, anchor = {0, 0}, ss = {0, 0};
  ads_point pt = {0, 0, 0};
  if (equ_pick_layer(layer, EQU_LAYER_CAP, ent, pt, ss, msg_text(141), 1) != RTNORM) return RTNORM;
  ss_redraw(ss, 3);
  if (equ_find_by_layer(layer, name, EQU_NAME_CAP, anchor, 1) == RTNORM) {
    ucsicon_refresh();
    select_row(d, name);
    rtrim(name);
    zt_char t[DLG_ROW_CAP];
    zt_snprintf(t, DLG_ROW_CAP, ZT_T("%s: %s"), msg_text(187), name);
    ok_1(dcl_id, msg_text(448), t);
  }
  ss_redraw(ss, 4);
  ucsicon_refresh();
  acedSSFree(ss);
  return RTNORM;
}

}  // namespace

void equ_sel_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (!cpkt || dlg_cb_key(cpkt, key) != RTNORM) return;
  auto* d = (dlg_def*)cpkt->client_data;
  if (!d) return;
  if (zt_strcmp(key, ZT_T("equ_list")) == 0) {
    dlg_put(d->idx, cpkt->value ? cpkt->value : ZT_T("0"));
  } else if (zt_strcmp(key, ZT_T("pick")) == 0) {
    ads_done_dialog(cpkt->dialog, 6);
  } else if (zt_strcmp(key, ZT_T("help")) == 0) {
    win_help(d->help_key, d->title);
  }
}

int dlg_equ_sel(const zt_char* title, const zt_char* help_key, zt_char* name, size_t cap, zt_char* layer,
                size_t layer_cap, ads_name anchor, ads_name ss, short select) {
  if (!name || !layer || !ldwg_curr) return RTERROR;
  dlg_def d;
  dlg_rec_reset(&d);
  dlg_put(d.name, ZT_T("equ_sel"));
  dlg_put(d.title, title ? title : ZT_T(""));
  dlg_put(d.help_key, help_key ? help_key : ZT_T(""));
  dlg_put(d.idx, ZT_T("0"));
  dbf* l = index_tab();
  if (l && l->head) {
    l->curr = l->head;
    list_cell* c = dbf_field(ZT_T("EQU_1000"), l);
    if (c && c->resval.rstring) dlg_put(d.val, c->resval.rstring);
  }
  int status = DLGCANCEL;
  if (dlg_run(dcl_id, &d, nullptr, DLG_MISSING_MSG, setup, work, nullptr, &status) != RTNORM || status != DLGOK)
    return RTERROR;
  // The chosen row.
  zt_char n[256], ly[256];
  l = index_tab();
  if (!l || popup_val_dbf(l, d.idx, ZT_T("EQU_1000"), n) != RTNORM) return RTERROR;
  list_cell* lc = dbf_field(ZT_T("8"), l);
  list_cell* ec = dbf_field(ZT_T("-1"), l);
  if (!lc || !lc->resval.rstring || !ec || (ec->resval.rlname[0] == 0 && ec->resval.rlname[1] == 0)) return RTERROR;
  zt_strcpy_s(ly, 256, lc->resval.rstring);
  if (zt_strlen(ly) >= layer_cap || zt_strlen(n) >= cap) return RTERROR;
  if (select) {
    struct resbuf* f = acutBuildList(8, ly, 0);
    int rc = f ? acedSSGet(ZT_T("_X"), nullptr, nullptr, f, ss) : RTERROR;
    acutRelRb(f);
    if (rc != RTNORM) return RTERROR;
  }
  zt_strcpy_s(name, cap, n);
  zt_strcpy_s(layer, layer_cap, ly);
  anchor[0] = ec->resval.rlname[0];
  anchor[1] = ec->resval.rlname[1];
  return RTNORM;
}
