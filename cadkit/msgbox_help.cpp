// The message boxes with a Help button (and Browse): the dialog loop around
// a local descriptor whose s1 is the help key and s2 the first text line,
// the help window's title. Help opens the help window on top of the box,
// which stays open.
#include "cadkit/dlg.h"
#include "cadkit/help.h"
#include "cadkit/msgbox.h"
#include "cadkit/msgbox_internal.h"
#include "cadkit/shell.h"

using namespace msgbox_internal;

namespace {

struct help_box {
  const zt_char* title;
  const zt_char* texts[2];
  int n;
  const zt_char* focus;
  const zt_char* browse;  // NULL: nothing bound to "browse"
};

void help_box_setup(ads_hdlg h, dlg_def* d, void* data) {
  help_box* b = (help_box*)data;
  set_texts(h, b->title, b->texts, b->n);
  ads_action_tile(h, ZT_T("help"), dlg_help_action);
  ads_client_data_tile(h, ZT_T("help"), d);
  if (b->browse) {
    ads_action_tile(h, ZT_T("browse"), dlg_help_action);
    ads_client_data_tile(h, ZT_T("browse"), const_cast<zt_char*>(b->browse));
  }
  if (b->focus) ads_mode_tile(h, b->focus, MODE_SETFOCUS);
}

// RTNORM with the final status (1 or 0), RTERROR when the dialog is missing.
int help_box_run(int dcl, const zt_char* name, const zt_char* help_key, help_box& b, int missing, int* status) {
  *status = DLGCANCEL;
  if (alert_without_dialog_file(dcl, b.texts, b.n)) return RTERROR;
  dlg_def d;
  dlg_rec_reset(&d);
  d.pos_first = 0;
  d.pos_x = d.pos_y = 0;
  zt_strcpy_s(d.name, DLG_NAME_CAP, name);
  dlg_put(d.s1, help_key ? help_key : ZT_T(""));
  // The first line becomes the help window's title; a line longer than the
  // slot is cut for the title only.
  zt_strcpy_s(d.s2, DLG_S_CAP, b.texts[0] ? b.texts[0] : ZT_T(""));
  return dlg_run(dcl, &d, nullptr, missing, help_box_setup, nullptr, &b, status);
}

}  // namespace

int ok_can_hlp_1(int dcl, const zt_char* title, const zt_char* text, const zt_char* help_key, short focus) {
  help_box b = {title, {text, nullptr}, 1, focus_key(focus, 3), nullptr};
  int st;
  int rc = help_box_run(dcl, ZT_T("ok_can_hlp_1"), help_key, b, DLG_MISSING_NAMED, &st);
  return ok_result(rc, st);
}

int ok_can_hlp_2(int dcl, const zt_char* title, const zt_char* text1, const zt_char* text2,
                 const zt_char* help_key, short focus) {
  help_box b = {title, {text1, text2}, 2, focus_key(focus, 3), nullptr};
  int st;
  int rc = help_box_run(dcl, ZT_T("ok_can_hlp_2"), help_key, b, DLG_MISSING_NAMED, &st);
  return ok_result(rc, st);
}

int ok_help_1(int dcl, const zt_char* title, const zt_char* text, const zt_char* help_key) {
  help_box b = {title, {text, nullptr}, 1, nullptr, nullptr};
  int st;
  return help_box_run(dcl, ZT_T("ok_help_1"), help_key, b, DLG_MISSING_NAMED, &st);
}

int ok_help_2(int dcl, const zt_char* title, const zt_char* text1, const zt_char* text2, const zt_char* help_key) {
  help_box b = {title, {text1, text2}, 2, nullptr, nullptr};
  int st;
  return help_box_run(dcl, ZT_T("ok_help_2"), help_key, b, DLG_MISSING_NAMED, &st);
}

int ok_hlp_br(int dcl, const zt_char* title, const zt_char* text1, const zt_char* text2, const zt_char* help_key,
              const zt_char* browse) {
  help_box b = {title, {text1, text2}, 2, nullptr, browse};
  int st;
  return help_box_run(dcl, ZT_T("ok_hlp_br"), help_key, b, DLG_MISSING_MSG, &st);
}

void dlg_help_action(ads_callback_packet* cpkt) {
  if (!cpkt) return;
  zt_char key[DLG_KEY_CAP];
  dlg_cb_key(cpkt, key);
  if (zt_strcmp(key, ZT_T("help")) == 0) {
    const dlg_def* d = (const dlg_def*)cpkt->client_data;
    if (d) win_help(d->s1, d->s2);
  } else if (zt_strcmp(key, ZT_T("browse")) == 0) {
    const zt_char* target = (const zt_char*)cpkt->client_data;
    if (target) shell_open(target);
  }
}

