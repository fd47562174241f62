// The chooser "sel_dim" of a parameter table with several fitting rows.
#include "cadkit/dlg.h"
#include "cadkit/help.h"
#include "catalogue/pdl/dim_table.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

struct sel_dim_state {
  const zt_char* file;
  const zt_char* keys;
  dbft* rows;
  zt_char idx[SEL_DIM_IDX_CAP];
};

void sel_dim_setup(ads_hdlg h, dlg_def* d, void* data) {
  auto* st = (sel_dim_state*)data;
  zt_char line[DLG_ROW_CAP * 2];
  dlg_set_tile(h, ZT_T("sel_dim"), d->title);
  zt_snprintf(line, DLG_ROW_CAP * 2, ZT_T("%s: %s"), msg_text(1183), st->file);
  dlg_set_tile(h, ZT_T("file_t"), line);
  zt_snprintf(line, DLG_ROW_CAP * 2, ZT_T("%s %s"), msg_text(1286), st->keys);
  dlg_set_tile(h, ZT_T("search_t"), line);
  dlg_set_tile(h, ZT_T("sel_t"), msg_text(1233));
  def_list_dbft(h, st->rows, ZT_T("VAL"), ZT_T("sel"), 0, msg_text(390));
  zt_strcpy_s(st->idx, SEL_DIM_IDX_CAP, ZT_T("0"));
  ads_set_tile(h, ZT_T("sel"), st->idx);
  ads_client_data_tile(h, ZT_T("sel"), st->idx);
  ads_action_tile(h, ZT_T("sel"), sel_dim_action);
  ads_client_data_tile(h, ZT_T("help"), d);
  ads_action_tile(h, ZT_T("help"), sel_dim_action);
}

}  // namespace

void sel_dim_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (!cpkt || dlg_cb_key(cpkt, key) != RTNORM || !cpkt->client_data) return;
  if (zt_strcmp(key, ZT_T("sel")) == 0) {
    zt_strcpy_s((zt_char*)cpkt->client_data, SEL_DIM_IDX_CAP, cpkt->value ? cpkt->value : ZT_T("0"));
  } else if (zt_strcmp(key, ZT_T("help")) == 0) {
    auto* d = (dlg_def*)cpkt->client_data;
    win_help(ZT_T("sel_dim"), d->title);
  }
}

int dlg_sel_dim(const zt_char* file, const zt_char* keys, dbft* rows, double* value) {
  if (!rows || !value) return RTERROR;
  sel_dim_state st = {file ? file : ZT_T(""), keys ? keys : ZT_T(""), rows, {0}};
  dlg_def d;
  dlg_rec_reset(&d);
  dlg_put(d.name, ZT_T("sel_dim"));
  dlg_put(d.title, msg_text(1232));
  int status = DLGCANCEL;
  if (dlg_run(dcl_id, &d, nullptr, DLG_MISSING_MSG, sel_dim_setup, nullptr, &st, &status) != RTNORM)
    return RTERROR;
  if (status == DLGCANCEL) return RTERROR;
  // The row the list last reported; a text that is no row number is no
  // choice.
  zt_char* end = nullptr;
  long row = zt_strtol(st.idx, &end, 10);
  if (end == st.idx || row < 0 || row >= rows->nrec || dbft_goto(rows, row + 1) != RTNORM) return RTERROR;
  zt_char val[DLG_ROW_CAP];
  if (dbft_field(ZT_T("VAL"), rows, val, DLG_ROW_CAP) != RTNORM) return RTERROR;
  *value = zt_strtod(val, nullptr);
  return RTNORM;
}
