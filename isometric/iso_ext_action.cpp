// The action callback of the isometric extraction dialog.
#include "isometric/iso_ext_action.h"

#include "cadkit/dlg.h"

void iso_ext_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (!cpkt || dlg_cb_key(cpkt, key) != RTNORM) return;
  if (zt_strcmp(key, ZT_T("log_tog")) == 0) {
    // The toggle's value follows into the caller's text ("0" or "1").
    zt_char* text = (zt_char*)cpkt->client_data;
    if (text && cpkt->value) {
      text[0] = cpkt->value[0] == ZT_T('1') ? ZT_T('1') : ZT_T('0');
      text[1] = 0;
    }
  }
}
