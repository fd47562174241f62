// The chooser of a typical arrangement: the drawings of the TIP folder in a
// popup, the slide of the chosen one beside it.
#include "cadkit/dlg.h"
#include "cadkit/dwg_sel.h"
#include "cadkit/help.h"
#include "records/globals.h"
#include "records/msg_table.h"
#include "routing/tip.h"

void tip_sel_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (dlg_cb_key(cpkt, key) != RTNORM) return;
  const dlg_def* d = (const dlg_def*)cpkt->client_data;
  if (!d) return;
  if (zt_strcmp(key, ZT_T("type")) == 0) dwg_slide_sel_type(cpkt);
  else if (zt_strcmp(key, ZT_T("help")) == 0) win_help_v(d->help_key, d->title, ZT_T("_c07"), ZT_T("_07_10"));
}

int dlg_tip_sel(zt_char* name, size_t cap) {
  dlg_def d{};
  dlg_rec_reset(&d);
  dlg_put(d.name, ZT_T("tip_sel"));
  dlg_put(d.title, msg_text(837));
  dlg_put(d.tut_page, ZT_T("_c07"));
  dlg_put(d.vid_page, ZT_T("_07_10"));
  dlg_put(d.s1, path_tip);
  return dwg_slide_sel(&d, path_tip, tip_sel_action, name, cap);
}
