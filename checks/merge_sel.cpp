// The chooser of the drawing to merge, "merge_sel".
#include "cadkit/dlg.h"
#include "cadkit/help.h"
#include "cadkit/msgbox.h"
#include "checks/merge_3d.h"
#include "isometric/iso_ext_action.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/msg_table.h"

namespace {

struct sel_state {
  dbft* names;
  zt_char log[4];
};

void sel_setup(ads_hdlg h, dlg_def* d, void* data) {
  sel_state* s = (sel_state*)data;
  dlg_set_tile(h, d->name, d->title);
  dlg_set_tile(h, ZT_T("type_t"), msg_text(853));
  dlg_set_tile(h, ZT_T("log_tog_t"), msg_text(1328));
  def_popup(h, s->names, ZT_T("NAME"), ZT_T("type"), d->idx, ZT_T(""));
  ads_mode_tile(h, ZT_T("type"), MODE_SETFOCUS);
  dlg_set_tile(h, ZT_T("log_tog"), s->log);
  ads_client_data_tile(h, ZT_T("type"), d);
  ads_client_data_tile(h, ZT_T("help"), d);
  ads_client_data_tile(h, ZT_T("log_tog"), s->log);
  ads_action_tile(h, ZT_T("type"), merge_sel_action);
  ads_action_tile(h, ZT_T("help"), merge_sel_action);
  ads_action_tile(h, ZT_T("log_tog"), iso_ext_action);
}

// The row of the name (the name alone, upper case) is deleted; false when
// the table has none.
bool drop_row(dbft* t, const zt_char* name) {
  for (txt_node* r = t->head; r; r = r->next) {
    t->curr = r;
    zt_char v[MERGE_NAME_CAP];
    if (dbft_field(ZT_T("NAME"), t, v, MERGE_NAME_CAP) == RTNORM && zt_stricmp(v, name) == 0)
      return dbft_delete(t) == RTNORM;
  }
  return false;
}

}  // namespace

void merge_sel_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (dlg_cb_key(cpkt, key) != RTNORM) return;
  dlg_def* d = (dlg_def*)cpkt->client_data;
  if (!d) return;
  if (zt_strcmp(key, ZT_T("type")) == 0) {
    if (cpkt->value && zt_strlen(cpkt->value) < DLG_IDX_CAP) zt_strcpy_s(d->idx, DLG_IDX_CAP, cpkt->value);
  } else if (zt_strcmp(key, ZT_T("help")) == 0) {
    win_help_v(d->help_key, d->title, d->tut_page, d->vid_page);
  }
}

int dlg_merge_sel(zt_char* name, int* log_flag) {
  dlg_def d;
  dlg_rec_reset(&d);
  dlg_put(d.name, ZT_T("merge_sel"));
  dlg_put(d.title, msg_text(852));
  dlg_put(d.help_key, ZT_T("merge_sel"));
  dlg_put(d.tut_page, ZT_T("_c11"));
  dlg_put(d.vid_page, ZT_T("_11_01"));
  zt_char pattern[ZT_PATH_CAP + 10];
  zt_snprintf(pattern, ZT_PATH_CAP + 10, ZT_T("%s\\*.DWG"), path_prj);
  sel_state s;
  s.names = dbft_new();
  if (!s.names || dbft_define(s.names, ZT_T("NAME"), ZT_T("")) != RTNORM || dir_to_table(pattern, s.names, 0) != RTNORM ||
      !ldwg_curr || !drop_row(s.names, ldwg_curr->name) || !s.names->head) {
    zt_char text[ZT_PATH_CAP + 200];
    zt_snprintf(text, ZT_PATH_CAP + 200, ZT_T("%s %s"), msg_text(835), pattern);
    ok_1_n(dcl_id, msg_text(448), text, 80);
    if (s.names) dbft_free(s.names);
    return RTERROR;
  }
  zt_strcpy_s(d.idx, DLG_IDX_CAP, ZT_T("0"));
  zt_snprintf(s.log, 4, ZT_T("%d"), *log_flag ? 1 : 0);
  int status = 0;
  int rc = dlg_run(dcl_id, &d, nullptr, DLG_MISSING_MSG, sel_setup, nullptr, &s, &status);
  if (rc == RTNORM && status == 1) {
    zt_char chosen[MERGE_NAME_CAP];
    popup_val_trim(s.names, d.idx, ZT_T("NAME"), chosen, MERGE_NAME_CAP);
    rc = chosen[0] && zt_strcpy_s(name, MERGE_NAME_CAP, chosen) == 0 ? RTNORM : RTERROR;
    *log_flag = (int)zt_strtol(s.log, nullptr, 10);
  } else {
    rc = RTERROR;
  }
  dbft_free(s.names);
  return rc;
}
