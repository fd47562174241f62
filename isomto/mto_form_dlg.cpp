// The dialog "mtoform": the form of the material list of one sheet kind,
// its fields in the available and the selected list, the header drawing
// placed above the table, and the save after the user's confirmation.
#include "base/dbf_file.h"
#include "base/dbf_sort.h"
#include "base/str.h"
#include "cadkit/dlg.h"
#include "cadkit/msgbox.h"
#include "isomto/mto_form_edit.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

const size_t k_msg_cap = DBF_PATH_CAP + 100;

// What the dialog holds while it runs: the descriptor (s1 the header
// switch), the field state and the header drawings with their index.
struct form_dlg {
  dlg_def d;
  mtoform_state st;
  dbft* headers;
  zt_char hdr_idx[DLG_IDX_CAP];
};
form_dlg fd;

void release() {
  fd.st.avail = dbft_free(fd.st.avail);
  fd.st.sel = dbft_free(fd.st.sel);
  fd.headers = dbft_free(fd.headers);
}

// The available (OK blank) and the selected (OK "Y") fields of the form
// table, the selected ones in position order.
int fields_read(const zt_char* path) {
  dbf_file f;
  if (dbf_open(path, &f, ZT_T("rb")) != DBF_OPEN_OK) {
    mto_form_open_msg(path);
    return RTERROR;
  }
  fd.st.avail = dbft_new();
  fd.st.sel = dbft_new();
  int rc = fd.st.avail && fd.st.sel ? RTNORM : RTERROR;
  if (rc == RTNORM) rc = dbft_load_cond(&f, fd.st.avail, ZT_T("OK"), ZT_T(" "), 0, nullptr, nullptr, nullptr);
  if (rc == RTNORM) rc = dbft_load_cond(&f, fd.st.sel, ZT_T("OK"), ZT_T("Y"), 0, nullptr, nullptr, nullptr);
  dbf_close(&f);
  if (rc != RTNORM) {
    acutPrintf(ZT_T("\n%s %s"), msg_text(219), path);
    return RTERROR;
  }
  return dbft_sort(ZT_T("POS"), fd.st.sel);
}

// The header drawings MTO_H* of the sheet folder, the settings' one chosen
// (the first when it is not there, after a warning).
int headers_read(short kind_code, const mto_def* set) {
  const zt_char* folder = kind_code == 2 ? path_spools : path_isoe;
  zt_char pattern[k_msg_cap], text[k_msg_cap], title[k_msg_cap];
  zt_snprintf(pattern, k_msg_cap, ZT_T("%s\\MTO_H*.DWG"), folder);
  fd.headers = dbft_new();
  if (!fd.headers || dbft_define(fd.headers, ZT_T("NAME"), ZT_T("")) != RTNORM) return RTERROR;
  if (dir_to_table(pattern, fd.headers, 0) != RTNORM) {
    zt_snprintf(title, k_msg_cap, ZT_T("%s %s"), msg_text(445), msg_text(769));
    ok_1(dcl_id, title, pattern);
    return RTERROR;
  }
  if (popup_idx(fd.headers, ZT_T("NAME"), set->mto_hd, fd.hdr_idx) != RTNORM) {
    zt_snprintf(title, k_msg_cap, ZT_T("%s %s"), msg_text(445), msg_text(23));
    zt_snprintf(text, k_msg_cap, ZT_T("%s\\%s.DWG"), folder, set->mto_hd);
    acutPrintf(ZT_T("\n%s %s"), title, text);
    ok_help_1(dcl_id, title, text, ZT_T("mto_herr"));
    zt_strcpy_s(fd.hdr_idx, DLG_IDX_CAP, ZT_T("0"));
  }
  return RTNORM;
}

void setup(ads_hdlg h, dlg_def* d, void*) {
  mtoform_state* st = &fd.st;
  dlg_set_tile(h, ZT_T("mtoform"), d->title);
  const struct {
    const zt_char* key;
    int msg;
  } labels[] = {{ZT_T("field1_t"), 473}, {ZT_T("field2_t"), 474}, {ZT_T("pini_t"), 475},
                {ZT_T("wsel_t"), 476},   {ZT_T("grp_t"), 1062},   {ZT_T("pre_t"), 1063},
                {ZT_T("post_t"), 1064},  {ZT_T("csep_t"), 1066},  {ZT_T("header_t"), 715}};
  for (const auto& l : labels) dlg_set_tile(h, l.key, msg_text(l.msg));
  mtof_fill_avail(h, st);
  mtof_fill_sel(h, st);
  def_popup(h, fd.headers, ZT_T("NAME"), ZT_T("header"), fd.hdr_idx, msg_text(390));
  mtof_state_show(h, st);
  dlg_set_tile(h, ZT_T("tog_head"), d->s1);
  ads_mode_tile(h, ZT_T("add"), MODE_DISABLE);
  ads_mode_tile(h, ZT_T("up"), MODE_DISABLE);
  ads_mode_tile(h, ZT_T("add-"), st->sel->nrec > 0 ? MODE_ENABLE : MODE_DISABLE);
  ads_mode_tile(h, ZT_T("down"), zt_strtol(st->idx2, nullptr, 10) + 1 < st->sel->nrec ? MODE_ENABLE : MODE_DISABLE);
  ads_mode_tile(h, ZT_T("grp"), zt_strcmp(st->tog_grp, ZT_T("0")) != 0 ? MODE_ENABLE : MODE_DISABLE);
  ads_mode_tile(h, ZT_T("header"), zt_strcmp(d->s1, ZT_T("0")) != 0 ? MODE_ENABLE : MODE_DISABLE);
  static const zt_char* const field_tiles[] = {
      ZT_T("field1"), ZT_T("field2"), ZT_T("add"),     ZT_T("add-"), ZT_T("up"),  ZT_T("down"), ZT_T("nline"),
      ZT_T("pini"),   ZT_T("wsel"),   ZT_T("tog_grp"), ZT_T("grp"),  ZT_T("pre"), ZT_T("post"), ZT_T("csep")};
  for (const zt_char* k : field_tiles) {
    ads_client_data_tile(h, k, st);
    ads_action_tile(h, k, mtoform_action);
  }
  for (const zt_char* k : {ZT_T("tog_head"), ZT_T("help")}) {
    ads_client_data_tile(h, k, d);
    ads_action_tile(h, k, mtoform_action);
  }
  ads_client_data_tile(h, ZT_T("header"), fd.hdr_idx);
  ads_action_tile(h, ZT_T("header"), mtoform_action);
}

int run(short kind_code, mto_def* set) {
  dlg_def* d = &fd.d;
  dlg_rec_reset(d);
  zt_char title[DLG_NAME_CAP];
  zt_snprintf(title, DLG_NAME_CAP, ZT_T("%s: %s"), msg_text(472), msg_text(kind_code == 1 ? 1017 : 1018));
  dlg_put(d->name, ZT_T("mtoform"));
  dlg_put(d->title, title);
  dlg_put(d->help_key, ZT_T("mto_form_0"));
  dlg_put(d->tut_page, ZT_T("_c09"));
  dlg_put(d->vid_page, ZT_T("_09_04"));
  zt_char path[DBF_PATH_CAP];
  mto_form_path(kind_code, path, DBF_PATH_CAP);
  if (fields_read(path) != RTNORM || headers_read(kind_code, set) != RTNORM) return RTERROR;
  zt_snprintf(d->s1, DLG_S_CAP, ZT_T("%d"), (int)set->mto_hd_n);
  mtoform_state* st = &fd.st;
  st->set = set;
  st->idx1[0] = 0;
  zt_strcpy_s(st->idx2, DLG_IDX_CAP, ZT_T("0"));
  st->avail->curr = st->avail->head;
  st->sel->curr = st->sel->head;
  if (mtof_state_read(st) != RTNORM) return RTERROR;
  int status = DLGCANCEL;
  if (dlg_run(dcl_id, d, nullptr, DLG_MISSING_MSG, setup, nullptr, nullptr, &status) != RTNORM) return RTERROR;
  if (status == DLGOK && ok_can_hlp_1(dcl_id, msg_text(720), msg_text(692), ZT_T("set_wrtmto"), 2) != RTNORM)
    status = DLGCANCEL;
  if (status != DLGOK) return RTERROR;
  return mtoform_save(kind_code, set, st, fd.headers, fd.hdr_idx, d->s1);
}

}  // namespace

int dlg_mtoform(short kind_code, mto_def* set) {
  if ((kind_code != 1 && kind_code != 2) || !set) return RTERROR;
  fd.st = mtoform_state{};
  fd.headers = nullptr;
  int rc = run(kind_code, set);
  release();
  return rc;
}
