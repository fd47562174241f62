// The point dialog "pt_aca_con": coordinates typed, a point picked in the
// drawing or the connection point of a piping component.
#include "base/str.h"
#include "cadkit/dlg.h"
#include "cadkit/help.h"
#include "cadkit/msgbox.h"
#include "cadkit/trans.h"
#include "catalogue/cmp_rec.h"
#include "host/input.h"
#include "records/globals.h"
#include "records/msg_table.h"
#include "routing/routing.h"
#include "routing/point_pick.h"

namespace {

// The point is held in num_r[0..2] of the descriptor and shown from s1 .. s3.
zt_char* coord_text(dlg_def* d, int i) { return i == 0 ? d->s1 : i == 1 ? d->s2 : d->s3; }

// Sets the number and its text together. The text is rounded but the number is not: 12.3456 is
// shown as 12.35 and still returned as 12.3456.
void set_point(dlg_def* d, const ads_point p) {
  for (int i = 0; i < 3; i++) {
    d->num_r[i] = p[i];
    zt_snprintf(coord_text(d, i), DLG_S_CAP, ZT_T("%.2f"), p[i]);
  }
}

}  // namespace

// Handles the coordinate tiles in place, while the two pick buttons end the dialog with their own
// status so that the caller's loop can pick in the drawing and open it again. The pick buttons
// carry no client data, so d is tested only where it is used.
void pt_aca_con_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (!cpkt || dlg_cb_key(cpkt, key) != RTNORM) return;
  auto* d = (dlg_def*)cpkt->client_data;
  if (zt_strcmp(key, ZT_T("pick_acad")) == 0) {
    ads_done_dialog(cpkt->dialog, 6);
  } else if (zt_strcmp(key, ZT_T("pick_conn")) == 0) {
    ads_done_dialog(cpkt->dialog, 7);
  } else if (zt_strcmp(key, ZT_T("help")) == 0) {
    if (d) win_help(ZT_T("pt_sel_ac"), d->title);
  } else if (d && (zt_strcmp(key, ZT_T("x")) == 0 || zt_strcmp(key, ZT_T("y")) == 0 ||
                   zt_strcmp(key, ZT_T("z")) == 0)) {
    // The keys are one letter long and consecutive, so "x" gives 0, "y" 1 and "z" 2, the index
    // into num_r.
    int i = key[0] - ZT_T('x');
    zt_char v[201];
    zt_strcpy_s(v, 201, cpkt->value ? cpkt->value : ZT_T(""));
    ltrim(v);
    // An empty or non-numeric entry leaves num_r at its last valid value, and the focus goes back
    // to the tile after the message.
    if (v[0] && str_is_real(v)) {
      d->num_r[i] = zt_strtod(v, nullptr);
      zt_snprintf(coord_text(d, i), DLG_S_CAP, ZT_T("%.2f"), d->num_r[i]);
      // The tile is rewritten from the stored text, so an entry of 5 then reads 5.00.
      ads_set_tile(cpkt->dialog, key, coord_text(d, i));
    } else {
      ok_1(dcl_id, msg_text(446), msg_text(424));
      ads_mode_tile(cpkt->dialog, key, MODE_SETFOCUS);
    }
  }
}

// Repeats the dialog until it ends with OK or cancel. The point lives in the descriptor between
// the passes, so typed and picked coordinates are shown again at the next opening; out is written
// only after OK.
int dlg_pt_aca_con(const zt_char* prompt, const zt_char* cprompt, ads_point out, short use_base,
                   const ads_point base) {
  if (!out) return RTERROR;
  // 1: the descriptor, and the records of a connection-point pick that
  // treats the point as the end of a pipe being placed.
  dlg_def d;
  dlg_rec_reset(&d);
  dlg_put(d.name, ZT_T("pt_aca_con"));
  dlg_put(d.title, msg_text(822));
  cmp_p cur, picked;
  cmp_init(&cur);
  cmp_init(&picked);
  zt_strcpy_s(cur.cod, 8, ZT_T("PIP"));
  zt_strcpy_s(cur.ord, 3, ZT_T("1"));
  const ads_point zero = {0, 0, 0};
  set_point(&d, zero);
  // 2-3: the loop.
  int status = 4;
  // Statuses 6 and 7 are the picks and keep the loop going; OK and cancel are 1 and 0 and end it.
  // The starting value 4 merely lets the first pass begin.
  while (status > 1) {
    ads_hdlg h = nullptr;
    if (dlg_open(dcl_id, &d, 0, DLG_MISSING_MSG, nullptr, &h) != RTNORM) return RTERROR;
    ads_set_tile(h, ZT_T("pt_aca_con"), d.title);
    ads_set_tile(h, ZT_T("pt_t"), prompt ? prompt : ZT_T(""));
    ads_set_tile(h, ZT_T("x"), d.s1);
    ads_set_tile(h, ZT_T("y"), d.s2);
    ads_set_tile(h, ZT_T("z"), d.s3);
    for (const zt_char* k : {ZT_T("x"), ZT_T("y"), ZT_T("z"), ZT_T("help")}) ads_client_data_tile(h, k, &d);
    for (const zt_char* k : {ZT_T("x"), ZT_T("y"), ZT_T("z"), ZT_T("pick_acad"), ZT_T("pick_conn"), ZT_T("help")})
      ads_action_tile(h, k, pt_aca_con_action);
    // Preset to cancel, so a dialog that fails to start ends the loop.
    status = DLGCANCEL;
    if (ads_start_dialog(h, &status) != RTNORM) status = DLGCANCEL;
    ads_point p;
    if (status == 6) {
      zt_char text[DLG_ROW_CAP];
      zt_snprintf(text, DLG_ROW_CAP, ZT_T("\n%s"), prompt ? prompt : ZT_T(""));
      acedInitGet(RSG_NONULL, nullptr);
      // A pick that is broken off leaves the previous point in place, and the dialog opens again
      // with it.
      if (acedGetPoint(use_base == 1 ? base : nullptr, text, p) == RTNORM) set_point(&d, p);
    } else if (status == 7) {
      cnpt_rec cp;
      cnpt_init(&cp);
      // The connection point is converted from WCS to the current UCS, the system in which
      // acedGetPoint and the typed coordinates give theirs.
      if (snap_cnpt(ZT_T("N"), cprompt ? cprompt : ZT_T(""), &cur, &picked, &cp, 0) == RTNORM &&
          trans_pt(cp.pt_cn, 0, 1, p) == RTNORM)
        set_point(&d, p);
    }
  }
  // 4: the point.
  if (status == DLGCANCEL) return RTERROR;
  for (int i = 0; i < 3; i++) out[i] = d.num_r[i];
  return RTNORM;
}
