// The shared parts of the line-choosing dialogs (isometric/line_sel_dlg.h).
#include "isometric/line_sel_dlg.h"

#include "cadkit/help.h"
#include "cadkit/msgbox.h"
#include "records/globals.h"
#include "records/msg_table.h"

const zt_char* line_sel_tog_text(short v) { return v ? ZT_T("1") : ZT_T("0"); }

short line_sel_tog_value(const zt_char* text) { return zt_strcmp(text, ZT_T("0")) == 0 ? 0 : 1; }

void line_sel_bind(ads_hdlg h, const zt_char* key, CLIENTFUNC action, void* data) {
  ads_action_tile(h, key, action);
  ads_client_data_tile(h, key, data);
}

void line_sel_tog_copy(const ads_callback_packet* cpkt) {
  if (!cpkt || !cpkt->client_data) return;
  const zt_char* v = cpkt->value ? cpkt->value : ZT_T("");
  zt_strcpy_s((zt_char*)cpkt->client_data, 2, v[0] == ZT_T('1') ? ZT_T("1") : ZT_T("0"));
}

void line_sel_help(const ads_callback_packet* cpkt) {
  auto* d = cpkt ? (const dlg_def*)cpkt->client_data : nullptr;
  if (d) win_help_v(d->help_key, d->title, d->tut_page, d->vid_page);
}

int line_sel_run(dlg_def* d, dlg_setup_fn setup, dlg_work_fn work, void* data, const zt_char* key,
                 const win_sel_rec* sel, int* status) {
  for (;;) {
    if (dlg_run(dcl_id, d, nullptr, DLG_MISSING_MSG, setup, work, data, status) != RTNORM) return RTERROR;
    if (*status != DLGOK || zt_strcmp(key, ZT_T("rb1")) == 0 || sel->chosen) return RTNORM;
    ok_1(dcl_id, msg_text(448), msg_text(568));
  }
}
