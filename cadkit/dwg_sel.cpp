// The chooser of a drawing of a folder by its slide.
#include "cadkit/dwg_sel.h"

#include "base/dbft.h"
#include "base/str.h"
#include "cadkit/msgbox.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

// The name table of the open chooser, for the "type" action.
dbft* g_names = nullptr;
const zt_char* g_folder = nullptr;
CLIENTFUNC g_action = nullptr;

// The slide of a drawing (message 663 for a tile without size, 664 for a
// missing slide).
void show_slide(ads_hdlg h, const dlg_def* d) {
  tile_slide(h, ZT_T("tip_sel"), ZT_T("slide"), g_folder ? g_folder : ZT_T(""), nullptr, d->val, msg_text(663),
             msg_text(664), 0, 1, 0, 0, 0);
}

void setup(ads_hdlg h, dlg_def* d, void*) {
  dlg_set_tile(h, ZT_T("tip_sel"), d->title);
  show_slide(h, d);
  dlg_set_tile(h, ZT_T("type_t"), msg_text(838));
  def_popup(h, g_names, ZT_T("NAME"), ZT_T("type"), d->idx, msg_text(390));
  ads_mode_tile(h, ZT_T("type"), MODE_SETFOCUS);
  for (const zt_char* k : {ZT_T("type"), ZT_T("help")}) {
    ads_client_data_tile(h, k, d);
    ads_action_tile(h, k, g_action);
  }
}

}  // namespace

void dwg_slide_sel_type(ads_callback_packet* cpkt) {
  dlg_def* d = cpkt ? (dlg_def*)cpkt->client_data : nullptr;
  if (!d) return;
  if (cpkt->value) zt_strcpy_s(d->idx, DLG_IDX_CAP, cpkt->value);
  popup_val_trim(g_names, d->idx, ZT_T("NAME"), d->val, DLG_S_CAP);
  show_slide(cpkt->dialog, d);
}

int dwg_slide_sel(dlg_def* d, const zt_char* folder, CLIENTFUNC action, zt_char* name, size_t cap) {
  if (!d || !folder || !name || cap == 0) return RTERROR;
  name[0] = 0;
  zt_char pattern[ZT_PATH_CAP + 10];
  zt_snprintf(pattern, ZT_PATH_CAP + 10, ZT_T("%s\\*.DWG"), folder);
  dbft* t = dbft_new();
  if (!t || dbft_define(t, ZT_T("NAME"), ZT_T("")) != RTNORM || dir_to_table(pattern, t, 0) != RTNORM) {
    zt_char text[ZT_PATH_CAP + 200];
    zt_snprintf(text, ZT_PATH_CAP + 200, ZT_T("%s %s"), msg_text(836), pattern);
    ok_1_n(dcl_id, msg_text(448), text, 80);
    dbft_free(t);
    return RTERROR;
  }
  // The drawing glo_par names when the folder has it, else the first one.
  if (popup_idx_trim(t, ZT_T("NAME"), glo_par, d->idx, DLG_IDX_CAP) != RTNORM)
    zt_strcpy_s(d->idx, DLG_IDX_CAP, ZT_T("0"));
  popup_val_trim(t, d->idx, ZT_T("NAME"), d->val, DLG_S_CAP);
  g_names = t;
  g_folder = folder;
  g_action = action;
  int status = 0;
  int rc = dlg_run(dcl_id, d, nullptr, DLG_MISSING_MSG, setup, nullptr, nullptr, &status);
  g_names = nullptr;
  g_folder = nullptr;
  g_action = nullptr;
  zt_char chosen[DLG_S_CAP];
  popup_val_trim(t, d->idx, ZT_T("NAME"), chosen, DLG_S_CAP);
  dbft_free(t);
  if (rc != RTNORM || status != 1 || !chosen[0]) return RTERROR;
  zt_strcpy_s(glo_par, ZT_GLO_PAR_CAP, chosen);
  if (zt_strcpy_s(name, cap, chosen) != 0) name[cap - 1] = 0;
  return RTNORM;
}
