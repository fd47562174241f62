// The line chooser "line_sel" / "line_sel_r": one line of the drawing's line
// list, chosen from its popup or picked in the drawing.
#include "records/code_str.h"
#include "base/dbf_typed.h"
#include "base/str.h"
#include "cadkit/dlg.h"
#include "cadkit/help.h"
#include "cadkit/msgbox.h"
#include "catalogue/line.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/msg_table.h"

namespace {

struct sel_state {
  short kind;
  dbf* l;
};

void sel_setup(ads_hdlg h, dlg_def* d, void* data) {
  auto* st = (sel_state*)data;
  dlg_set_tile(h, ZT_T("line_sel"), d->s1);
  dlg_set_tile(h, ZT_T("line_t"), msg_text(49));
  int w = gen_def.w.line > 0 ? gen_def.w.line : 35;
  def_popup_dbf(h, st->l, ZT_T("LCC_1000"), 1, w, ZT_T("line"), d->idx, msg_text(498));
  ads_mode_tile(h, ZT_T("pick"), MODE_SETFOCUS);
  if (st->kind == 2) {
    dlg_set_tile(h, ZT_T("rb1_t"), msg_text(1235));
    dlg_set_tile(h, ZT_T("rb2_t"), msg_text(1236));
    dlg_set_tile(h, ZT_T("rb_op"), d->val);
    ads_client_data_tile(h, ZT_T("rb_op"), d->val);
    ads_action_tile(h, ZT_T("rb_op"), line_sel_action);
#if ZT_HOST_PLATFORM == 2
    ads_client_data_tile(h, ZT_T("rb1"), d->val);
    ads_client_data_tile(h, ZT_T("rb2"), d->val);
    ads_action_tile(h, ZT_T("rb1"), line_sel_action);
    ads_action_tile(h, ZT_T("rb2"), line_sel_action);
#endif
  }
  ads_client_data_tile(h, ZT_T("line"), d->idx);
  ads_client_data_tile(h, ZT_T("help"), d);
  ads_action_tile(h, ZT_T("pick"), line_sel_action);
  ads_action_tile(h, ZT_T("line"), line_sel_action);
  ads_action_tile(h, ZT_T("help"), line_sel_action);
}

// Status 6: a line picked in the drawing becomes the selected row.
int sel_work(int status, dlg_def* d, void* data) {
  auto* st = (sel_state*)data;
  if (status != 6) return RTNORM;
  zt_char lylr[33], lycm[33];
  line_ap_rec rec = {};
  if (pick_line_layers(lylr, 33, lycm, 33) == RTNORM && line_def_get(lylr, 2, &rec) == RTNORM) {
    int i = 0;
    for (list_cell* r = st->l->head; r; r = r->cdr, i++) {
      st->l->curr = r;
      list_cell* v = dbf_field(ZT_T("8"), st->l);
      if (v && v->resval.rstring && zt_strcmp(v->resval.rstring, lylr) == 0) {
        zt_snprintf(d->idx, DLG_IDX_CAP, ZT_T("%d"), i);
        break;
      }
    }
  }
  return RTNORM;
}

}  // namespace

void line_sel_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (dlg_cb_key(cpkt, key) != RTNORM) return;
  if (zt_strcmp(key, ZT_T("pick")) == 0) {
    ads_done_dialog(cpkt->dialog, 6);
  } else if (zt_strcmp(key, ZT_T("line")) == 0) {
    if (cpkt->client_data) zt_strcpy_s((zt_char*)cpkt->client_data, DLG_IDX_CAP, cpkt->value ? cpkt->value : ZT_T("0"));
  } else if (zt_strcmp(key, ZT_T("rb_op")) == 0) {
    if (cpkt->client_data) zt_strcpy_s((zt_char*)cpkt->client_data, DLG_S_CAP, cpkt->value ? cpkt->value : ZT_T(""));
  } else if (zt_strncmp(key, ZT_T("rb"), 2) == 0) {
    // A radio button's own callback (ZWCAD hosts) reports "1" when it is
    // chosen: the option value is then the button's key.
    if (cpkt->client_data && cpkt->value && zt_strcmp(cpkt->value, ZT_T("1")) == 0)
      zt_strcpy_s((zt_char*)cpkt->client_data, DLG_S_CAP, key);
  } else if (zt_strcmp(key, ZT_T("help")) == 0) {
    auto* d = (dlg_def*)cpkt->client_data;
    if (d) win_help(d->help_key, d->s1);
  }
}

int dlg_line_sel(line_ap_rec* out, const zt_char* proposed, const zt_char* title, const zt_char* help_key,
                 short kind, short* option) {
  if (!out || (kind != 1 && kind != 2)) return RTERROR;
  dbf* l = ldwg_curr ? ldwg_curr->l_lin : nullptr;
  if (!l || !l->ok || !l->head) {
    ok_1(dcl_id, msg_text(448), msg_text(498));
    return RTERROR;
  }
  dlg_def d;
  dlg_rec_reset(&d);
  dlg_put(d.name, kind == 1 ? ZT_T("line_sel") : ZT_T("line_sel_r"));
  if (kind == 2) dlg_put(d.val, ZT_T("rb1"));
  dlg_put(d.s1, title ? title : ZT_T(""));
  dlg_put(d.help_key, help_key ? help_key : ZT_T(""));
  if (!proposed || popup_idx_dbf_n(l, ZT_T("LCC_1000"), proposed, d.idx) != RTNORM) dlg_put(d.idx, ZT_T("0"));
  sel_state st = {kind, l};
  int status = DLGCANCEL;
  if (dlg_run(dcl_id, &d, nullptr, DLG_MISSING_MSG, sel_setup, sel_work, &st, &status) != RTNORM) return RTERROR;
  if (status != DLGOK) return RTERROR;
  zt_char lcc[LCC_LINE_LEN + 1];
  if (popup_val_dbf(l, d.idx, ZT_T("LCC_1000"), lcc) != RTNORM) return RTERROR;
  list_cell* ly = dbf_field(ZT_T("8"), l);
  if (!ly || !ly->resval.rstring) return RTERROR;
  lcc_line_unpack35(lcc, out);
  zt_strcpy_s(out->lylr, sizeof out->lylr / sizeof(zt_char), ly->resval.rstring);
  rtrim(out->lylr);
  zt_snprintf(out->lycm, sizeof out->lycm / sizeof(zt_char), ZT_T("C%s"), out->lylr);
  if (kind == 2 && option) {
    if (zt_strcmp(d.val, ZT_T("rb1")) == 0) *option = 1;
    else if (zt_strcmp(d.val, ZT_T("rb2")) == 0) *option = 2;
    else *option = 0;
  }
  return RTNORM;
}
