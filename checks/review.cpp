// The component review dialog and the review of one finding.
#include "checks/review.h"

#include <cstdlib>

#include "base/str.h"
#include "cadkit/ent.h"
#include "cadkit/hcmd.h"
#include "cadkit/help.h"
#include "cadkit/msgbox.h"
#include "cadkit/trans.h"
#include "cadkit/ucs.h"
#include "host/cmd.h"
#include "host/db.h"
#include "host/input.h"
#include "records/globals.h"
#include "records/msg_table.h"
#include "routing/routing.h"

namespace {

// Shows one finding in the drawing and gets the user's answer as a letter. review_finding zooms to
// the insertion point and loops: it highlights the entity, lets dlg_zoom_pc run the dialog, and
// deals with the view and query letters W, O and Q itself, so that its caller gets S, D, M or R,
// or RTERROR for C. zoom_pc_action hands the letter on in the descriptor's s1 and the window size
// as text in zoom_pc_state. The rows shown come from a review_list filled beforehand with
// review_add.
#define WIN_TEXT_CAP 41

bool is(const zt_char* a, const zt_char* b) { return zt_strcmp(a, b) == 0; }

// A null src gives the empty text, and a long one is cut to cap - 1 characters, so cap must be at
// least 1.
void copy_cut(zt_char* dst, const zt_char* src, size_t cap = REVIEW_TEXT_CAP) {
  size_t i = 0;
  for (; src && src[i] && i + 1 < cap; i++) dst[i] = src[i];
  dst[i] = 0;
}

// What the tiles of one showing share: the descriptor and the window text.
struct zoom_pc_state {
  dlg_def* d;
  zt_char win[WIN_TEXT_CAP];
};

// The letter carries the answer; status only ends the dialog. Of the values used, 5 makes
// dlg_zoom_pc check the window size, while 1 and 0 both simply end its loop.
struct answer_key {
  const zt_char* key;
  const zt_char* letter;
  int status;
};
const answer_key k_answers[] = {
    {ZT_T("z_win"), ZT_T("W"), 5},  {ZT_T("z_out"), ZT_T("O"), 1},   {ZT_T("query"), ZT_T("Q"), 1},
    {ZT_T("del"), ZT_T("D"), 1},    {ZT_T("accept"), ZT_T("S"), 1},  {ZT_T("cancel"), ZT_T("C"), 0},
    {ZT_T("modify"), ZT_T("M"), 0}, {ZT_T("rebuild"), ZT_T("R"), 0}, {ZT_T("delete"), ZT_T("D"), 0},
};

}  // namespace

void review_reset(review_list* l) {
  if (!l) return;
  l->n = 0;
  l->n_par = 0;
  // Row 0 is not used, so the bound is inclusive to clear the last row too.
  for (int i = 0; i <= REVIEW_ROWS; i++) l->row[i].title[0] = l->row[i].spec[0] = l->row[i].cmp[0] = 0;
}

int review_add(review_list* l, const zt_char* title, const zt_char* spec, const zt_char* cmp) {
  // n is the last row in use and is raised before writing, so the first text lands in row 1. A
  // full list refuses the row and stays unchanged.
  if (!l || l->n < 0 || l->n >= REVIEW_ROWS) return RTERROR;
  review_row* r = &l->row[++l->n];
  copy_cut(r->title, title);
  copy_cut(r->spec, spec);
  copy_cut(r->cmp, cmp);
  return RTNORM;
}

void zoom_pc_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (!cpkt || dlg_cb_key(cpkt, key) != RTNORM) return;
  // This tile comes first because its client data is the bare text buffer, while the other tiles
  // carry a zoom_pc_state; a cast before this test would misread the buffer.
  if (is(key, ZT_T("win"))) {
    auto* text = (zt_char*)cpkt->client_data;
    if (!text) return;
    zt_char v[WIN_TEXT_CAP];
    copy_cut(v, cpkt->value, WIN_TEXT_CAP);
    ltrim(v);
    // Bad text is reported but still converted: 12abc becomes 12.00, and abc becomes 0.00, which
    // z_win then refuses.
    if (!str_is_real(v)) {
      zt_char t[3 * DLG_ROW_CAP];
      zt_snprintf(t, 3 * DLG_ROW_CAP, ZT_T("%s %s %s"), msg_text(446), msg_text(364), msg_text(424));
      ok_1(dcl_id, msg_text(448), t);
      ads_mode_tile(cpkt->dialog, key, MODE_SETFOCUS);
      ads_mode_tile(cpkt->dialog, key, MODE_SETSEL);
    }
    // The leading numeric part; 0.00 when there is none.
    zt_snprintf(text, WIN_TEXT_CAP, ZT_T("%.2f"), zt_strtod(v, nullptr));
    ads_set_tile(cpkt->dialog, key, text);
    return;
  }
  auto* s = (zoom_pc_state*)cpkt->client_data;
  if (!s || !s->d) return;
  if (is(key, ZT_T("help"))) {
    win_help(s->d->name, msg_text(376));
    return;
  }
  for (const answer_key& a : k_answers) {
    if (!is(key, a.key)) continue;
    dlg_put(s->d->s1, a.letter);
    dlg_pos_done(cpkt->dialog, s->d, a.status);
    return;
  }
}

int dlg_zoom_pc(zt_char* answer, double* win, int16_t kind, const review_list* l, int16_t mod, int16_t reb,
                int16_t del, dlg_def* d) {
  static const zt_char* const names[] = {ZT_T("zoom_pc_r"), ZT_T("zoom_pc_m"), ZT_T("zoom_pc_d")};
  // kind indexes names, so the order of names must match the REPAIR_ constants passed in.
  if (!d || !l || !win || kind < 0 || kind > 2) return RTERROR;
  zoom_pc_state s;
  s.d = d;
  zt_snprintf(s.win, WIN_TEXT_CAP, ZT_T("%.2f"), *win);
  dlg_put(d->name, names[kind]);
  int status = 4;
  while (status >= 2) {
    ads_hdlg h = nullptr;
    if (dlg_open(dcl_id, d, 1, DLG_MISSING_MSG, nullptr, &h) != RTNORM) return RTERROR;
    ads_set_tile(h, d->name, d->title);
    if (l->n > REVIEW_SHOWN) ok_help_1(dcl_id, msg_text(448), msg_text(1231), ZT_T("zoom_pc_6"));
    for (int i = 1; i <= l->n && i <= REVIEW_SHOWN; i++) {
      zt_char k[DLG_KEY_CAP];
      zt_snprintf(k, DLG_KEY_CAP, ZT_T("title_t%d"), i);
      ads_set_tile(h, k, l->row[i].title);
      zt_snprintf(k, DLG_KEY_CAP, ZT_T("pcla_t%d"), i);
      ads_set_tile(h, k, l->row[i].spec);
      zt_snprintf(k, DLG_KEY_CAP, ZT_T("cmp_t%d"), i);
      ads_set_tile(h, k, l->row[i].cmp);
    }
    ads_set_tile(h, ZT_T("win_t"), msg_text(364));
    ads_set_tile(h, ZT_T("win"), s.win);
    ads_mode_tile(h, ZT_T("win"), MODE_SETFOCUS);
    ads_mode_tile(h, ZT_T("rebuild"), reb == 1 ? MODE_ENABLE : MODE_DISABLE);
    ads_mode_tile(h, ZT_T("modify"), mod == 1 ? MODE_ENABLE : MODE_DISABLE);
    // "del" asks for the same repair as "delete": without deletions allowed
    // neither can be used.
    ads_mode_tile(h, ZT_T("delete"), del == 1 ? MODE_ENABLE : MODE_DISABLE);
    ads_mode_tile(h, ZT_T("del"), del == 1 ? MODE_ENABLE : MODE_DISABLE);
    ads_client_data_tile(h, ZT_T("win"), s.win);
    ads_action_tile(h, ZT_T("win"), zoom_pc_action);
    for (const zt_char* k : {ZT_T("z_win"), ZT_T("z_out"), ZT_T("query"), ZT_T("del"), ZT_T("accept"),
                             ZT_T("rebuild"), ZT_T("modify"), ZT_T("delete"), ZT_T("cancel"), ZT_T("help")}) {
      ads_client_data_tile(h, k, &s);
      ads_action_tile(h, k, zoom_pc_action);
    }
    status = 0;
    if (ads_start_dialog(h, &status) != RTNORM) status = 0;
    // z_win with a size of 0 or less sets status to 4, which opens the dialog again. With a
    // positive size the 5 becomes 1, and the loop ends with W in s1.
    if (status == 5 && zt_strtod(s.win, nullptr) <= 0) {
      zt_char t[DLG_ROW_CAP];
      zt_snprintf(t, DLG_ROW_CAP, ZT_T("%s <= 0"), msg_text(364));
      ok_1(dcl_id, msg_text(448), t);
      status = 4;
    } else if (status >= 3) {
      status = 1;
    }
  }
  if (answer) zt_strcpy_s(answer, 2, d->s1[0] ? d->s1 : ZT_T("S"));
  *win = zt_strtod(s.win, nullptr);
  return RTNORM;
}

// Prepares the descriptor that is handed to review_finding. The position fields are set after
// dlg_rec_reset, so the reset cannot undo them.
void review_run_start(dlg_def* d) {
  if (!d) return;
  dlg_rec_reset(d);
  d->pos_first = 1;
  d->pos_x = d->pos_y = 0;
}

int review_finding(const ads_name ins, const ads_point pt, double* win, int16_t kind, const review_list* l,
                   int16_t mod, int16_t reb, int16_t del, dlg_def* d, zt_char* answer) {
  if (ucs_view() != RTNORM) return RTERROR;
  ads_point u;
  if (trans_pt(pt, 0, 1, u) != RTNORM) return RTERROR;
  // A square of side win around the point: a win of 1000 at (5000, 2000) gives the corners (4500,
  // 1500) and (5500, 2500).
  ads_point a = {u[0] - *win / 2, u[1] - *win / 2, 0}, b = {u[0] + *win / 2, u[1] + *win / 2, 0};
  if (zoom_window(a, b) != RTNORM) return RTERROR;
  dlg_put(d->s1, ZT_T("S"));
  for (;;) {
    if (acedRedraw(ins, 3) != RTNORM) return RTERROR;
    ucsicon_refresh();
    zt_char ans[2];
    int rc = dlg_zoom_pc(ans, win, kind, l, mod, reb, del, d);
    // The highlight comes off before rc is tested, so that neither an error nor a cancel returns
    // with the entity still lit.
    if (acedRedraw(ins, 4) != RTNORM) return RTERROR;
    if (rc != RTNORM || is(ans, ZT_T("C"))) return RTERROR;
    if (is(ans, ZT_T("W"))) {
      ads_point w1, w2;
      // Breaking off at either corner is no error; the dialog just comes back.
      if (acedGetPoint(nullptr, msg_text(272), w1) == RTNORM && acedGetCorner(w1, msg_text(273), w2) == RTNORM &&
          zoom_window(w1, w2) != RTNORM)
        return RTERROR;
    } else if (is(ans, ZT_T("O"))) {
      if (acedCommandS(RTSTR, ZT_T("_ZOOM"), RTSTR, ZT_T("_S"), RTSTR, ZT_T(".5x"), RTNONE) != RTNORM) return RTERROR;
    } else if (is(ans, ZT_T("Q"))) {
      ads_name q = {0, 0};
      if (cmp_name_cmd(q, 0) == RTNORM) acedRedraw(q, 4);
    } else {
      zt_strcpy_s(answer, 2, ans);
      return RTNORM;
    }
  }
}
