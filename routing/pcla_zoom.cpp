// The class-change question of automatic placement: zoom onto the existing
// components, highlight them and ask in "zoom_pc_v".
#include "routing/pcla_zoom.h"

#include <cmath>

#include "cadkit/help.h"
#include "cadkit/hcmd.h"
#include "cadkit/trans.h"
#include "cadkit/ucs.h"
#include "host/cmd.h"
#include "host/db.h"
#include "host/input.h"
#include "records/globals.h"
#include "records/msg_table.h"
#include "routing/routing.h"

namespace {

// Puts the pipe class question to the user and keeps putting it until the user accepts or cancels
// or a host call fails. The entry function turns the view onto the components, fills one dialog
// descriptor and then loops: highlight, show the dialog, remove the highlight, act on the answer.
// The answer travels as a letter: the button callback writes it to s5 of the descriptor, the
// dialog function copies it out, and the loop zooms, runs the component query or returns. The tick
// that stops the class check takes a separate path, through a small text buffer and on to *check.
const zt_char* k_name = ZT_T("zoom_pc_v");

// Highlight (mode 3) or its removal (4) on the shown entities.
int mark(const ads_name e1, const ads_name e2, short two, int mode) {
  // With two 0, e2 is not read, so it may be null.
  if (acedRedraw(e1, mode) != RTNORM) return RTERROR;
  if (two && acedRedraw(e2, mode) != RTNORM) return RTERROR;
  return RTNORM;
}

int zoom_square(const ads_point c, double side) {
  ads_point a = {c[0] - side / 2, c[1] - side / 2, 0}, b = {c[0] + side / 2, c[1] + side / 2, 0};
  return zoom_window(a, b);
}

}  // namespace

// The client data differs by tile: "stop_pcla" carries a text buffer of DLG_KEY_CAP characters,
// the buttons carry the descriptor. The toggle must therefore be handled before the pointer is
// cast to dlg_def.
void zoom_pc_v_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (!cpkt || dlg_cb_key(cpkt, key) != RTNORM) return;
  if (zt_strcmp(key, ZT_T("stop_pcla")) == 0) {
    if (cpkt->client_data)
      zt_strcpy_s((zt_char*)cpkt->client_data, DLG_KEY_CAP,
                  cpkt->value && zt_strcmp(cpkt->value, ZT_T("1")) == 0 ? ZT_T("1") : ZT_T("0"));
    return;
  }
  auto* d = (dlg_def*)cpkt->client_data;
  if (!d) return;
  if (zt_strcmp(key, ZT_T("help")) == 0) {
    win_help(d->help_key, d->title);
    return;
  }
  struct end_key {
    const zt_char* key;
    const zt_char* letter;
    int status;
  };
  static const end_key ends[] = {{ZT_T("z_win"), ZT_T("W"), DLGOK},  {ZT_T("z_out"), ZT_T("O"), DLGOK},
                                 {ZT_T("query"), ZT_T("Q"), DLGOK},  {ZT_T("accept"), ZT_T("A"), DLGOK},
                                 {ZT_T("cancel"), ZT_T("C"), DLGCANCEL}};
  // Four of the five buttons end with DLGOK, so the status cannot tell them apart; the letter in
  // s5 does. A key missing from the table leaves the dialog open.
  for (const end_key& e : ends) {
    if (zt_strcmp(key, e.key) != 0) continue;
    dlg_put(d->s5, e.letter);
    dlg_pos_done(cpkt->dialog, d, e.status);
    return;
  }
}

int dlg_zoom_pc_v(zt_char* letter, size_t cap, short two, int* check, dlg_def* d) {
  if (!d) return RTERROR;
  zt_char tog[DLG_KEY_CAP] = ZT_T("0");
  int status = 4;
  // The initial 4 merely lets the first pass in. The buttons end with DLGOK or DLGCANCEL, both
  // below 2, so an answer leaves the loop.
  while (status >= 2) {
    ads_hdlg h = nullptr;
    if (dlg_open(dcl_id, d, 1, DLG_MISSING_MSG, nullptr, &h) != RTNORM) return RTERROR;
    ads_set_tile(h, k_name, d->title);
    ads_set_tile(h, ZT_T("t1"), d->s1);
    ads_set_tile(h, ZT_T("t2"), msg_text(two ? 1418 : 1417));
    ads_set_tile(h, ZT_T("cmp_t1"), d->row[1]);
    ads_set_tile(h, ZT_T("pcla_t1"), d->row[2]);
    if (two) {
      ads_set_tile(h, ZT_T("cmp_t2"), d->row[3]);
      ads_set_tile(h, ZT_T("pcla_t2"), d->row[4]);
    }
    ads_set_tile(h, ZT_T("t_tog"), msg_text(1420));
    ads_set_tile(h, ZT_T("stop_pcla"), tog);
    ads_client_data_tile(h, ZT_T("stop_pcla"), tog);
    ads_action_tile(h, ZT_T("stop_pcla"), zoom_pc_v_action);
    for (const zt_char* k : {ZT_T("z_win"), ZT_T("z_out"), ZT_T("query"), ZT_T("accept"), ZT_T("cancel"),
                             ZT_T("help")}) {
      ads_client_data_tile(h, k, d);
      ads_action_tile(h, k, zoom_pc_v_action);
    }
    // Replaces the starting 4, so that a dialog that fails to start cannot keep the loop running.
    status = DLGCANCEL;
    if (ads_start_dialog(h, &status) != RTNORM) status = DLGCANCEL;
  }
  if (letter) zt_strcpy_s(letter, cap, d->s5);
  // *check is written just for a tick and never set back to 1, so the caller has to initialise it.
  if (zt_strcmp(tog, ZT_T("1")) == 0 && check) *check = 0;
  return RTNORM;
}

int pcla_change_zoom(const cmp_p* place, const cmp_p* c1, const cmp_p* c2, const ads_name e1, const ads_name e2,
                     short two, int* check, const ads_point p1, const ads_point p2) {
  if (!place || !c1 || !e1 || !p1 || (two && (!c2 || !e2 || !p2))) return RTERROR;
  // 1-2: the view's UCS, and a square around the component(s).
  if (ucs_view() != RTNORM) return RTERROR;
  ads_point a = {0, 0, 0}, b = {0, 0, 0};
  // From world to current UCS, which is why the UCS must be set to the view first: the window
  // corners are then plain x and y in the view plane.
  if (trans_pt(p1, 0, 1, a) != RTNORM) return RTERROR;
  if (two && trans_pt(p2, 0, 1, b) != RTNORM) return RTERROR;
  ads_point c = {a[0], a[1], 0};
  double side = 1000;
  if (two) {
    c[0] = (a[0] + b[0]) / 2;
    c[1] = (a[1] + b[1]) / 2;
    // The side is twice the distance, which leaves room around both points. Points (0,0) and
    // (3000,4000) are 5000 apart: centre (1500,2000), side 10000. A distance of 150 would give
    // 300, below 400, so 1000 is used.
    side = 2 * std::hypot(b[0] - a[0], b[1] - a[1]);
    if (side < 400) side = 1000;
  }
  if (zoom_square(c, side) != RTNORM) return RTERROR;
  // 3: the texts of the dialog.
  dlg_def d;
  dlg_rec_reset(&d);
  d.pos_first = 1;
  d.pos_x = d.pos_y = 0;
  dlg_put(d.name, k_name);
  zt_snprintf(d.title, DLG_NAME_CAP, ZT_T("%s %s: %s"), msg_text(447), msg_text(1416), place->pcla);
  dlg_put(d.help_key, two ? ZT_T("zoom_pc_v2") : ZT_T("zoom_pc_v1"));
  zt_snprintf(d.s1, DLG_S_CAP, ZT_T("%s: %s %s"), msg_text(1419), place->cod, place->des);
  zt_snprintf(d.row[1], DLG_ROW_CAP, ZT_T("%s: %s"), c1->cod, c1->des);
  zt_snprintf(d.row[2], DLG_ROW_CAP, ZT_T("%s: %s"), msg_text(111), c1->pcla);
  if (two) {
    zt_snprintf(d.row[3], DLG_ROW_CAP, ZT_T("%s: %s"), c2->cod, c2->des);
    zt_snprintf(d.row[4], DLG_ROW_CAP, ZT_T("%s: %s"), msg_text(111), c2->pcla);
  }
  dlg_put(d.s5, ZT_T("A"));
  // 4: the question until it is answered.
  for (;;) {
    if (mark(e1, e2, two, 3) != RTNORM) return RTERROR;
    ucsicon_refresh();
    zt_char letter[DLG_KEY_CAP];
    if (dlg_zoom_pc_v(letter, DLG_KEY_CAP, two, check, &d) != RTNORM) {
      mark(e1, e2, two, 4);
      return RTERROR;
    }
    // Removed before the letter is looked at, so accepting, cancelling and the zoom steps all
    // start from unhighlighted components; the next round highlights them again.
    if (mark(e1, e2, two, 4) != RTNORM) return RTERROR;
    if (zt_strcmp(letter, ZT_T("A")) == 0) return RTNORM;
    // Cancelling returns the same code as a failed host call, so the caller cannot tell the two
    // apart.
    if (zt_strcmp(letter, ZT_T("C")) == 0) return RTERROR;
    if (zt_strcmp(letter, ZT_T("O")) == 0) {
      // A factor of .5x is relative to the current view, so each use shows twice the width and
      // height.
      if (acedCommandS(RTSTR, ZT_T("_ZOOM"), RTSTR, ZT_T("_S"), RTSTR, ZT_T(".5x"), RTNONE) != RTNORM) return RTERROR;
    } else if (zt_strcmp(letter, ZT_T("W")) == 0) {
      ads_point w1, w2;
      // Breaking off either point prompt is no error: the zoom is skipped and the question comes
      // back. A failing zoom ends the function.
      if (acedGetPoint(nullptr, msg_text(272), w1) == RTNORM && acedGetCorner(w1, msg_text(273), w2) == RTNORM &&
          zoom_window(w1, w2) != RTNORM)
        return RTERROR;
    } else if (zt_strcmp(letter, ZT_T("Q")) == 0) {
      ads_name q = {0, 0};
      if (cmp_name_cmd(q, 0) == RTNORM) {
        acedRedraw(q, 4);
        ucsicon_refresh();
      }
    }
    ucsicon_refresh();
  }
}
