// The chooser of a typical arrangement: the drawings of the TIP folder in a
// popup, the slide of the chosen one beside it.
#include "base/dbft.h"
#include "base/str.h"
#include "cadkit/dlg.h"
#include "cadkit/help.h"
#include "cadkit/msgbox.h"
#include "records/globals.h"
#include "records/msg_table.h"
#include "routing/tip.h"

namespace {

// The name table of the open chooser, for its callback.
dbft* g_tip_names = nullptr;

void show_slide(ads_hdlg h, const zt_char* name) {
  tile_slide(h, ZT_T("tip_sel"), ZT_T("slide"), path_tip, nullptr, name, msg_text(663), msg_text(664), 0, 1, 0, 0,
             0);
}

void tip_sel_setup(ads_hdlg h, dlg_def* d, void*) {
  dlg_set_tile(h, ZT_T("tip_sel"), d->title);
  show_slide(h, d->val);
  dlg_set_tile(h, ZT_T("type_t"), msg_text(838));
  def_popup(h, g_tip_names, ZT_T("NAME"), ZT_T("type"), d->idx, msg_text(390));
  ads_mode_tile(h, ZT_T("type"), MODE_SETFOCUS);
  for (const zt_char* k : {ZT_T("type"), ZT_T("help")}) {
    ads_client_data_tile(h, k, d);
    ads_action_tile(h, k, tip_sel_action);
  }
}

}  // namespace

void tip_sel_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (dlg_cb_key(cpkt, key) != RTNORM) return;
  dlg_def* d = (dlg_def*)cpkt->client_data;
  if (!d) return;
  if (zt_strcmp(key, ZT_T("type")) == 0) {
    if (cpkt->value) zt_strcpy_s(d->idx, DLG_IDX_CAP, cpkt->value);
    popup_val_trim(g_tip_names, d->idx, ZT_T("NAME"), d->val, DLG_S_CAP);
    show_slide(cpkt->dialog, d->val);
  } else if (zt_strcmp(key, ZT_T("help")) == 0) {
    win_help_v(d->help_key, d->title, ZT_T("_c07"), ZT_T("_07_10"));
  }
}

int dlg_tip_sel(zt_char* name, size_t cap) {
  if (!name || cap == 0) return RTERROR;
  name[0] = 0;
  dlg_def d{};
  dlg_rec_reset(&d);
  dlg_put(d.name, ZT_T("tip_sel"));
  dlg_put(d.title, msg_text(837));
  dlg_put(d.tut_page, ZT_T("_c07"));
  dlg_put(d.vid_page, ZT_T("_07_10"));
  dlg_put(d.s1, path_tip);

  zt_char pattern[ZT_PATH_CAP + 10];
  zt_snprintf(pattern, ZT_PATH_CAP + 10, ZT_T("%s\\*.DWG"), path_tip);
  dbft* t = dbft_new();
  if (!t || dbft_define(t, ZT_T("NAME"), ZT_T("")) != RTNORM || dir_to_table(pattern, t, 0) != RTNORM) {
    zt_char text[ZT_PATH_CAP + 200];
    zt_snprintf(text, ZT_PATH_CAP + 200, ZT_T("%s %s"), msg_text(836), pattern);
    ok_1_n(dcl_id, msg_text(448), text, 80);
    dbft_free(t);
    return RTERROR;
  }
  // The drawing glo_par names when the folder has it, else the first one.
  if (popup_idx_trim(t, ZT_T("NAME"), glo_par, d.idx, DLG_IDX_CAP) != RTNORM) zt_strcpy_s(d.idx, DLG_IDX_CAP, ZT_T("0"));
  popup_val_trim(t, d.idx, ZT_T("NAME"), d.val, DLG_S_CAP);

  g_tip_names = t;
  int status = 0;
  int rc = dlg_run(dcl_id, &d, nullptr, DLG_MISSING_MSG, tip_sel_setup, nullptr, nullptr, &status);
  g_tip_names = nullptr;
  zt_char chosen[DLG_S_CAP];
  popup_val_trim(t, d.idx, ZT_T("NAME"), chosen, DLG_S_CAP);
  dbft_free(t);
  if (rc != RTNORM || status != 1 || !chosen[0]) return RTERROR;
  if (zt_strcpy_s(name, cap, chosen) != 0) return RTERROR;
  zt_strcpy_s(glo_par, ZT_GLO_PAR_CAP, chosen);
  return RTNORM;
}
