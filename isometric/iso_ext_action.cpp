// The action callback of the isometric extraction dialog "iso_ext" (see
// isometric/iso_ext.h for the client data of its tiles).
#include "isometric/iso_ext_action.h"

#include "base/list.h"
#include "cadkit/choice.h"
#include "cadkit/dlg.h"
#include "cadkit/msgbox.h"
#include "isometric/iso_ext.h"
#include "isometric/line_sel_dlg.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

bool is(const zt_char* a, const zt_char* b) { return zt_strcmp(a, b) == 0; }
bool starts(const zt_char* a, const zt_char* p) { return zt_strncmp(a, p, zt_strlen(p)) == 0; }


}  // namespace

void iso_ext_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (!cpkt || dlg_cb_key(cpkt, key) != RTNORM) return;
  const zt_char* v = cpkt->value ? cpkt->value : ZT_T("");
  if (starts(key, ZT_T("rb"))) {
    auto* sel = (iso_line_sel*)cpkt->client_data;
    ads_mode_tile(cpkt->dialog, ZT_T("sel"), is(key, ZT_T("rb4")) ? MODE_ENABLE : MODE_DISABLE);
    if (is(key, ZT_T("rb2"))) {
      ok_1(dcl_id, msg_text(448), msg_text(329));
      zt_strcpy_s(key, DLG_KEY_CAP, ZT_T("rb1"));
      ads_set_tile(cpkt->dialog, ZT_T("rb_sel"), ZT_T("rb1"));
    }
    if (!sel) return;
    if (is(key, ZT_T("rb3"))) win_sel_all(&sel->sel);
    zt_strcpy_s(sel->key, ISO_SEL_KEY_CAP, key);
  } else if (is(key, ZT_T("sel"))) {
    auto* sel = (iso_line_sel*)cpkt->client_data;
    if (sel) win_sel(&sel->sel);
  } else if (starts(key, ZT_T("rr_iso"))) {
    if (cpkt->client_data) zt_strcpy_s((zt_char*)cpkt->client_data, ISO_SEL_KEY_CAP, key);
  } else if (is(key, ZT_T("int_tog")) || is(key, ZT_T("mto_tog")) || is(key, ZT_T("dim_tog")) ||
             is(key, ZT_T("ann_tog")) || is(key, ZT_T("log_tog"))) {
    // The toggle's value follows into its text ("0" or "1").
    line_sel_tog_copy(cpkt);
    const zt_char* set = is(key, ZT_T("mto_tog"))   ? ZT_T("mto_set")
                         : is(key, ZT_T("dim_tog")) ? ZT_T("dim_set")
                         : is(key, ZT_T("ann_tog")) ? ZT_T("ann_set")
                                                    : nullptr;
    if (set) ads_mode_tile(cpkt->dialog, set, is(v, ZT_T("0")) ? MODE_DISABLE : MODE_ENABLE);
  } else if (is(key, ZT_T("frm_set"))) {
    ads_done_dialog(cpkt->dialog, 6);
  } else if (is(key, ZT_T("mto_set"))) {
    ads_done_dialog(cpkt->dialog, 7);
  } else if (is(key, ZT_T("dim_set"))) {
    ads_done_dialog(cpkt->dialog, 8);
  } else if (is(key, ZT_T("crt_set"))) {
    ads_done_dialog(cpkt->dialog, 9);
  } else if (is(key, ZT_T("ann_set"))) {
    ads_done_dialog(cpkt->dialog, 10);
  } else if (is(key, ZT_T("help"))) {
    line_sel_help(cpkt);
  }
}

