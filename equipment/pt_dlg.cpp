// The point-and-angle dialog "pt_ang" and the point dialog "pt_only".
#include "equipment/pt_dlg.h"

#include <cmath>

#include "base/str.h"
#include "cadkit/dlg.h"
#include "cadkit/msgbox.h"
#include "host/input.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

// The dialog's texts live in the descriptor: s1 .. s3 the coordinates, s4
// the angle.
enum { ST_PICK_PT = 5, ST_PICK_ANG = 6 };

struct pt_state {
  const zt_char* pos_label;
  const zt_char* ang_label;  // NULL: the point dialog
  const zt_char* title;
};

zt_char* coord_text(dlg_def* d, int i) { return i == 0 ? d->s1 : i == 1 ? d->s2 : d->s3; }

void show_point(dlg_def* d, const ads_point p) {
  for (int i = 0; i < 3; i++) zt_snprintf(coord_text(d, i), DLG_S_CAP, ZT_T("%.0f"), p[i]);
}
void show_angle(dlg_def* d, double a) { zt_snprintf(d->s4, DLG_S_CAP, ZT_T("%6.2f"), a); }

void texts_point(dlg_def* d, ads_point p) {
  for (int i = 0; i < 3; i++) p[i] = zt_strtod(coord_text(d, i), nullptr);
}

void pt_setup(ads_hdlg h, dlg_def* d, void* data) {
  auto* st = (pt_state*)data;
  const bool ang = st->ang_label != nullptr;
  dlg_set_tile(h, ang ? ZT_T("pt_ang") : ZT_T("pt_only"), st->title);
  dlg_set_tile(h, ZT_T("pos_t"), st->pos_label);
  dlg_set_tile(h, ZT_T("x"), d->s1);
  dlg_set_tile(h, ZT_T("y"), d->s2);
  dlg_set_tile(h, ZT_T("z"), d->s3);
  if (ang) {
    dlg_set_tile(h, ZT_T("ang_t"), st->ang_label);
    dlg_set_tile(h, ZT_T("ang"), d->s4);
  }
  for (const zt_char* k : {ZT_T("x"), ZT_T("y"), ZT_T("z"), ZT_T("pick_pos")}) {
    ads_client_data_tile(h, k, d);
    ads_action_tile(h, k, pt_ang_action);
  }
  if (ang)
    for (const zt_char* k : {ZT_T("ang"), ZT_T("pick_ang"), ZT_T("list_pt")}) {
      ads_client_data_tile(h, k, d);
      ads_action_tile(h, k, pt_ang_action);
    }
}

// A pick: its answer becomes the texts; a cancelled pick ends the dialog
// (RTCAN), leaving the caller's values as they were.
int pt_work(int status, dlg_def* d, void*) {
  zt_char prompt[DLG_S_CAP + 2];
  if (status == ST_PICK_PT) {
    zt_snprintf(prompt, DLG_S_CAP + 2, ZT_T("%s"), msg_text(69));
    acedInitGet(RSG_NONULL, nullptr);
    ads_point p;
    if (acedGetPoint(nullptr, prompt, p) != RTNORM) return RTCAN;
    show_point(d, p);
    return RTNORM;
  }
  if (status == ST_PICK_ANG) {
    ads_point base;
    texts_point(d, base);
    zt_snprintf(prompt, DLG_S_CAP + 2, ZT_T("\n%s"), msg_text(134));
    acedInitGet(RSG_NONULL, nullptr);
    ads_real a = 0;
    if (acedGetAngle(base, prompt, &a) != RTNORM) return RTCAN;
    show_angle(d, a * 180.0 / M_PI);
    return RTNORM;
  }
  return RTNORM;
}

int pt_run(const pt_state* st, ads_point pt, double* ang) {
  dlg_def d;
  dlg_rec_reset(&d);
  dlg_put(d.name, st->ang_label ? ZT_T("pt_ang") : ZT_T("pt_only"));
  show_point(&d, pt);
  show_angle(&d, ang ? *ang : 0.0);
  int status = DLGCANCEL;
  if (dlg_run(dcl_id, &d, nullptr, DLG_MISSING_MSG, pt_setup, pt_work, (void*)st, &status) != RTNORM)
    return RTERROR;
  if (status == DLGOK) {
    texts_point(&d, pt);
    if (ang) *ang = zt_strtod(d.s4, nullptr);
  }
  return RTNORM;
}

}  // namespace

void pt_ang_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (!cpkt || dlg_cb_key(cpkt, key) != RTNORM) return;
  if (zt_strcmp(key, ZT_T("pick_pos")) == 0) {
    ads_done_dialog(cpkt->dialog, ST_PICK_PT);
    return;
  }
  if (zt_strcmp(key, ZT_T("pick_ang")) == 0) {
    ads_done_dialog(cpkt->dialog, ST_PICK_ANG);
    return;
  }
  auto* d = (dlg_def*)cpkt->client_data;
  if (!d) return;
  if (zt_strcmp(key, ZT_T("list_pt")) == 0) {
    ads_point p;
    double a = 0;
    texts_point(d, p);
    a = zt_strtod(d->s4, nullptr);
    if (dlg_win_sel_1(p, &a) != RTNORM) return;
    show_point(d, p);
    show_angle(d, a);
    ads_set_tile(cpkt->dialog, ZT_T("x"), d->s1);
    ads_set_tile(cpkt->dialog, ZT_T("y"), d->s2);
    ads_set_tile(cpkt->dialog, ZT_T("z"), d->s3);
    ads_set_tile(cpkt->dialog, ZT_T("ang"), d->s4);
    return;
  }
  zt_char* text = nullptr;
  if (zt_strcmp(key, ZT_T("x")) == 0) text = d->s1;
  else if (zt_strcmp(key, ZT_T("y")) == 0) text = d->s2;
  else if (zt_strcmp(key, ZT_T("z")) == 0) text = d->s3;
  else if (zt_strcmp(key, ZT_T("ang")) == 0) text = d->s4;
  if (!text) return;
  zt_char v[DLG_S_CAP];
  zt_strcpy_s(v, DLG_S_CAP, cpkt->value ? cpkt->value : ZT_T(""));
  ltrim(v);
  rtrim(v);
  if (!tile_number_ok(v, 1)) {
    zt_char line[DLG_S_CAP * 4];
    zt_snprintf(line, DLG_S_CAP * 4, ZT_T("%s %s"), msg_text(328), msg_text(424));
    ok_1(dcl_id, msg_text(466), line);
    ads_mode_tile(cpkt->dialog, key, MODE_SETFOCUS);
    return;
  }
  double r = zt_strtod(v, nullptr);
  if (text == d->s4) show_angle(d, r);
  else zt_snprintf(text, DLG_S_CAP, ZT_T("%.0f"), r);
  ads_set_tile(cpkt->dialog, key, text);
}

int dlg_pt_ang(const zt_char* pos_label, const zt_char* ang_label, const zt_char* title, ads_point pt,
               double* ang) {
  if (!pt || !ang) return RTERROR;
  pt_state st = {pos_label, ang_label ? ang_label : ZT_T(""), title};
  return pt_run(&st, pt, ang);
}

int dlg_pt_only(const zt_char* pos_label, const zt_char* title, ads_point pt) {
  if (!pt) return RTERROR;
  pt_state st = {pos_label, nullptr, title};
  return pt_run(&st, pt, nullptr);
}
