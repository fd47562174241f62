// The message boxes without Help: the plain boxes (open once, set the texts,
// start, map the status), the positioned box and the box with a second
// accept button.
#include "cadkit/msgbox.h"

#include "cadkit/dlg.h"
#include "cadkit/msgbox_internal.h"
#include "records/msg_table.h"

namespace msgbox_internal {

void set_texts(ads_hdlg h, const zt_char* title, const zt_char* const* texts, int n) {
  static const zt_char* const lines[4] = {ZT_T("t1"), ZT_T("t2"), ZT_T("t3"), ZT_T("t4")};
  dlg_set_tile(h, ZT_T("title"), title);
  for (int i = 0; i < n && i < 4; i++) dlg_set_tile(h, lines[i], texts[i]);
}

const zt_char* focus_key(short focus, int buttons) {
  if (focus == 1 && buttons >= 1) return ZT_T("accept");
  if (focus == 2 && buttons >= 2) return ZT_T("cancel");
  if (focus == 3 && buttons >= 3) return ZT_T("help");
  return nullptr;
}

bool alert_without_dialog_file(int dcl, const zt_char* const* texts, int n) {
  if (dcl >= 0) return false;
  zt_char text[1024];
  text[0] = 0;
  for (int i = 0; i < n; i++) {
    if (!texts[i] || !texts[i][0]) continue;
    if (text[0]) zt_strcat_s(text, 1024, ZT_T("\n"));
    zt_strcat_s(text, 1024, texts[i]);
  }
  acedAlert(text[0] ? text : msg_text(73));
  return true;
}

int plain_box(int dcl, const zt_char* name, const zt_char* title, const zt_char* const* texts, int n,
              const zt_char* focus, int* status) {
  ads_hdlg h = nullptr;
  *status = DLGCANCEL;
  if (alert_without_dialog_file(dcl, texts, n)) return RTERROR;
  if (ads_new_dialog(name, dcl, nullptr, &h) != RTNORM || !h) {
    acutPrintf(ZT_T("\n**ERROR: dialog %s is missing"), name);
    return RTERROR;
  }
  set_texts(h, title, texts, n);
  if (focus) ads_mode_tile(h, focus, MODE_SETFOCUS);
  if (ads_start_dialog(h, status) != RTNORM) *status = DLGCANCEL;
  return RTNORM;
}

}  // namespace msgbox_internal

using namespace msgbox_internal;

void ok_1(int dcl, const zt_char* title, const zt_char* text) {
  const zt_char* t[1] = {text};
  int st;
  plain_box(dcl, ZT_T("ok_1"), title, t, 1, nullptr, &st);
}

void ok_2(int dcl, const zt_char* title, const zt_char* text1, const zt_char* text2) {
  const zt_char* t[2] = {text1, text2};
  int st;
  plain_box(dcl, ZT_T("ok_2"), title, t, 2, nullptr, &st);
}

void ok_3(int dcl, const zt_char* title, const zt_char* text1, const zt_char* text2, const zt_char* text3) {
  const zt_char* t[3] = {text1, text2, text3};
  int st;
  plain_box(dcl, ZT_T("ok_3"), title, t, 3, nullptr, &st);
}

void ok_4(int dcl, const zt_char* title, const zt_char* text1, const zt_char* text2, const zt_char* text3,
          const zt_char* text4) {
  const zt_char* t[4] = {text1, text2, text3, text4};
  int st;
  plain_box(dcl, ZT_T("ok_4"), title, t, 4, nullptr, &st);
}

int ok_cancel_1(int dcl, const zt_char* title, const zt_char* text) {
  const zt_char* t[1] = {text};
  int st;
  int rc = plain_box(dcl, ZT_T("ok_cancel_1"), title, t, 1, nullptr, &st);
  return ok_result(rc, st);
}

int ok_cancel_2(int dcl, const zt_char* title, const zt_char* text1, const zt_char* text2) {
  const zt_char* t[2] = {text1, text2};
  int st;
  int rc = plain_box(dcl, ZT_T("ok_cancel_2"), title, t, 2, nullptr, &st);
  return ok_result(rc, st);
}

int yes_no_1(int dcl, const zt_char* title, const zt_char* text, short focus) {
  const zt_char* t[1] = {text};
  int st;
  int rc = plain_box(dcl, ZT_T("yes_no_1"), title, t, 1, focus_key(focus, 2), &st);
  return ok_result(rc, st);
}

int yes_no_2(int dcl, const zt_char* title, const zt_char* text1, const zt_char* text2, short focus) {
  const zt_char* t[2] = {text1, text2};
  int st;
  int rc = plain_box(dcl, ZT_T("yes_no_2"), title, t, 2, focus_key(focus, 2), &st);
  return ok_result(rc, st);
}

int ok_sel2_can(int dcl, const zt_char* title, const zt_char* text) {
  dlg_def d;
  dlg_rec_reset(&d);
  d.pos_first = 0;
  d.pos_x = d.pos_y = 0;
  zt_strcpy_s(d.name, DLG_NAME_CAP, ZT_T("ok_sel2_can"));
  const zt_char* t[1] = {text};
  int st = 4;
  // Each pass opens the box; a status of 5 ("sel2") answers at once.
  while (st >= DLGSTATUS) {
    ads_hdlg h;
    if (dlg_open(dcl, &d, 0, DLG_MISSING_MSG, nullptr, &h) != RTNORM) return RTERROR;
    set_texts(h, title, t, 1);
    ads_mode_tile(h, ZT_T("accept"), MODE_SETFOCUS);
    ads_action_tile(h, ZT_T("sel2"), ok_sel2_can_action);
    st = DLGCANCEL;
    if (ads_start_dialog(h, &st) != RTNORM) st = DLGCANCEL;
    if (st == 5) return 1;
  }
  return st == DLGOK ? RTNORM : RTERROR;
}

void ok_1_n(int dcl, const zt_char* title, const zt_char* text, short n) {
  dlg_def d;
  dlg_rec_reset(&d);
  zt_snprintf(d.name, DLG_NAME_CAP, ZT_T("ok_1_%d"), (int)n);
  dlg_pos_rec& slot = dlg_pos[DLG_POS_OK_1_N];
  d.pos_first = slot.first;
  d.pos_x = slot.x < 0 ? 0 : slot.x;
  d.pos_y = slot.y < 0 ? 0 : slot.y;
  ads_hdlg h;
  if (dlg_open(dcl, &d, 1, DLG_MISSING_NAMED, nullptr, &h) != RTNORM) return;
  slot.first = 0;
  const zt_char* t[1] = {text};
  set_texts(h, title, t, 1);
  ads_action_tile(h, ZT_T("accept"), done_pos_dlg);
  ads_client_data_tile(h, ZT_T("accept"), &slot);
  int st;
  ads_start_dialog(h, &st);
}

void ok_sel2_can_action(ads_callback_packet* cpkt) {
  if (cpkt) ads_done_dialog(cpkt->dialog, 5);
}

void done_pos_dlg(ads_callback_packet* cpkt) {
  if (!cpkt) return;
  int x = 0, y = 0;
  ads_done_positioned_dialog(cpkt->dialog, 5, &x, &y);
  dlg_pos_rec* slot = (dlg_pos_rec*)cpkt->client_data;
  if (slot) {
    slot->x = x;
    slot->y = y;
  }
}
