// The line selection dialog win_sel.
#include "base/str.h"
#include "cadkit/choice.h"
#include "cadkit/dlg.h"
#include "cadkit/help.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

txt_node* copy_list(const txt_node* l) {
  txt_node* out = nullptr;
  for (; l; l = l->next) out = txt_append(l->txt, out);
  return out;
}

struct win_sel_state {
  win_sel_rec* r;
  txt_node* fields;
};

void win_sel_setup(ads_hdlg h, dlg_def*, void* data) {
  auto* st = (win_sel_state*)data;
  ads_set_tile(h, ZT_T("win_sel"), msg_text(569));
  def_listfm_dbft(h, st->r->lines, st->fields, ZT_T("win_l"), 0, st->r->work, msg_text(23));
  ads_client_data_tile(h, ZT_T("win_l"), st->r);
  ads_action_tile(h, ZT_T("win_l"), win_sel_action);
  ads_action_tile(h, ZT_T("help"), win_sel_action);
}

}  // namespace

void win_sel_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (dlg_cb_key(cpkt, key) != RTNORM) return;
  if (zt_strcmp(key, ZT_T("win_l")) == 0) {
    auto* r = (win_sel_rec*)cpkt->client_data;
    if (!r) return;
    r->work = str_split_blank(cpkt->value, r->work);
  } else if (zt_strcmp(key, ZT_T("help")) == 0) {
    win_help(ZT_T("mto_sel"), msg_text(569));
  }
}

int win_sel(win_sel_rec* r) {
  if (!r) return RTERROR;
  txt_free(r->work);
  r->work = copy_list(r->chosen);
  win_sel_state st = {r, txt_append(ZT_T("LINE"), nullptr)};
  dlg_def d;
  dlg_rec_reset(&d);
  dlg_put(d.name, ZT_T("win_sel"));
  int status = DLGCANCEL;
  int rc = dlg_run(dcl_id, &d, nullptr, DLG_MISSING_MSG, win_sel_setup, nullptr, &st, &status);
  txt_free(st.fields);
  if (rc == RTNORM && status == DLGOK) {
    txt_free(r->chosen);
    r->chosen = r->work;
    r->work = nullptr;
    return RTNORM;
  }
  r->work = txt_free(r->work);
  return RTERROR;
}

void win_sel_all(win_sel_rec* r) {
  if (!r) return;
  r->chosen = txt_free(r->chosen);
  long n = 0;
  for (txt_node* row = r->lines ? r->lines->head : nullptr; row; row = row->next) {
    zt_char num[16];
    zt_snprintf(num, 16, ZT_T("%ld"), n++);
    r->chosen = txt_append(num, r->chosen);
  }
}
