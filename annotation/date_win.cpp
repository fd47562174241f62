// The date dialog of phase scheduling: year, month and day, checked as
// they are typed and whole before the dialog ends, and the choice of
// forecast, delay or setup mode, each confirmed.
#include "annotation/date_sch.h"
#include "base/dbft.h"
#include "base/list.h"
#include "base/str.h"
#include "cadkit/dlg.h"
#include "cadkit/help.h"
#include "cadkit/list_view.h"
#include "cadkit/msgbox.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

#define DW_TEXT_CAP 300

struct date_run {
  dlg_def* d;
  dbft* phases;
};
date_run* running = nullptr;

bool is(const zt_char* a, const zt_char* b) { return zt_strcmp(a, b) == 0; }

int month_days(long month) {
  if (month == 4 || month == 6 || month == 9 || month == 11) return 30;
  if (month == 2) return 29;
  return 31;
}

void refuse(ads_hdlg h, const zt_char* key, const zt_char* text) {
  ok_1(dcl_id, msg_text(445), text);
  ads_mode_tile(h, key, MODE_SETFOCUS);
}

// The stored date as a whole: year 1 to 9999, month 1 to 12, a day within
// the stored month. false after the box of the first fault.
bool date_whole_ok(ads_hdlg h, const dlg_def* d) {
  long y = zt_strtol(d->s1, nullptr, 10), m = zt_strtol(d->s2, nullptr, 10), dd = zt_strtol(d->s3, nullptr, 10);
  zt_char t[DW_TEXT_CAP];
  if (y < 1 || y > 9999) {
    zt_snprintf(t, DW_TEXT_CAP, ZT_T("%s %s <= 9999"), msg_text(813), msg_text(816));
    refuse(h, ZT_T("ed_year"), t);
    return false;
  }
  if (m < 1 || m > 12) {
    zt_snprintf(t, DW_TEXT_CAP, ZT_T("%s %s <= 12"), msg_text(814), msg_text(816));
    refuse(h, ZT_T("ed_month"), t);
    return false;
  }
  if (dd < 1 || dd > month_days(m)) {
    zt_snprintf(t, DW_TEXT_CAP, ZT_T("%s %s <= %d"), msg_text(814), msg_text(816), month_days(m));
    refuse(h, ZT_T("ed_day"), t);
    return false;
  }
  return true;
}

void edit_tile(ads_hdlg h, dlg_def* d, const zt_char* key, const zt_char* value) {
  zt_char text[DW_TEXT_CAP];
  zt_strcpy_s(text, DW_TEXT_CAP, value ? value : ZT_T(""));
  ltrim(text);
  rtrim(text);
  int32_t n = 0;
  if (tile_int(dcl_id, h, key, text, &n, msg_text(446), msg_text(424)) != RTNORM) return;
  if (n <= 0) {
    ok_1(dcl_id, msg_text(445), msg_text(467));
    return;
  }
  zt_char t[DW_TEXT_CAP], v[16];
  if (is(key, ZT_T("ed_year"))) {
    if (n > 9999) {
      zt_snprintf(t, DW_TEXT_CAP, ZT_T("%s %s <= 9999"), msg_text(813), msg_text(816));
      refuse(h, key, t);
      return;
    }
    zt_snprintf(v, 16, ZT_T("%4d"), (int)n);
    dlg_put(d->s1, DLG_S_CAP, v);
  } else if (is(key, ZT_T("ed_month"))) {
    if (n > 12) {
      zt_snprintf(t, DW_TEXT_CAP, ZT_T("%s %s <= 12"), msg_text(814), msg_text(816));
      refuse(h, key, t);
      return;
    }
    zt_snprintf(v, 16, ZT_T("%2d"), (int)n);
    dlg_put(d->s2, DLG_S_CAP, str_blank0(v));
  } else {
    int lim = month_days(zt_strtol(d->s2, nullptr, 10));
    if (n > lim) {
      zt_snprintf(t, DW_TEXT_CAP, ZT_T("%s %s <= %d"), msg_text(814), msg_text(816), lim);
      refuse(h, key, t);
      return;
    }
    zt_snprintf(v, 16, ZT_T("%2d"), (int)n);
    dlg_put(d->s3, DLG_S_CAP, str_blank0(v));
  }
  ads_set_tile(h, key, v);
}

void date_setup(ads_hdlg h, date_run* r) {
  static const struct {
    const zt_char* key;
    int msg;
  } texts[] = {{ZT_T("date_win"), 808}, {ZT_T("list_t"), 809}, {ZT_T("year_t"), 813},
               {ZT_T("month_t"), 814},  {ZT_T("day_t"), 815},  {ZT_T("exe_t"), 818}};
  for (const auto& t : texts) ads_set_tile(h, t.key, msg_text(t.msg));
  ads_set_tile(h, ZT_T("ed_year"), r->d->s1);
  ads_set_tile(h, ZT_T("ed_month"), r->d->s2);
  ads_set_tile(h, ZT_T("ed_day"), r->d->s3);
  static const zt_char* const keys[] = {ZT_T("ed_year"), ZT_T("ed_month"), ZT_T("ed_day"), ZT_T("forec"),
                                        ZT_T("delay"),   ZT_T("setup"),    ZT_T("col"),    ZT_T("help"),
                                        ZT_T("accept")};
  for (const zt_char* k : keys) ads_action_tile(h, k, date_win_action);
}

}  // namespace

void date_win_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  date_run* r = running;
  if (!r || dlg_cb_key(cpkt, key) != RTNORM) return;
  ads_hdlg h = cpkt->dialog;
  if (is(key, ZT_T("help"))) {
    win_help(ZT_T("dat_ph"), msg_text(808));
  } else if (zt_strncmp(key, ZT_T("ed_"), 3) == 0) {
    edit_tile(h, r->d, key, cpkt->value);
  } else if (is(key, ZT_T("col"))) {
    txt_node* f = txt_append(ZT_T("PHASE"), nullptr);
    f = txt_append(ZT_T("COLOR_1"), f);
    f = txt_append(ZT_T("COLOR_2"), f);
    dlg_list_table(ZT_T("phase_list"), r->phases, f, 0, msg_text(819), msg_text(820), ZT_T(""), ZT_T(""), ZT_T(""));
    txt_free(f);
  } else {
    int st = is(key, ZT_T("forec")) ? 6 : is(key, ZT_T("delay")) ? 7 : is(key, ZT_T("setup")) ? 8 : 1;
    if (!date_whole_ok(h, r->d)) return;
    ads_done_dialog(h, st);
  }
}

int dlg_date_win(zt_char* date, size_t cap, dbft* phases, short* mode) {
  dlg_def d;
  dlg_rec_reset(&d);
  dlg_put(d.name, DLG_NAME_CAP, ZT_T("date_win"));
  zt_char y[8] = ZT_T(""), m[4] = ZT_T(""), dd[4] = ZT_T("");
  strsub(y, 8, date, 1, 4);
  strsub(m, 4, date, 5, 2);
  strsub(dd, 4, date, 7, 2);
  rtrim(y);
  rtrim(m);
  rtrim(dd);
  dlg_put(d.s1, DLG_S_CAP, y[0] ? y : ZT_T("2002"));
  dlg_put(d.s2, DLG_S_CAP, m[0] ? m : ZT_T("01"));
  dlg_put(d.s3, DLG_S_CAP, dd[0] ? dd : ZT_T("01"));
  *mode = 0;
  date_run r = {&d, phases};
  int st = 4;
  while (st > 1) {
    ads_hdlg h;
    if (dlg_open(dcl_id, &d, 0, DLG_MISSING_MSG, nullptr, &h) != RTNORM) return RTERROR;
    running = &r;
    date_setup(h, &r);
    st = DLGCANCEL;
    if (ads_start_dialog(h, &st) != RTNORM) st = DLGCANCEL;
    running = nullptr;
    if (st == 6 || st == 7) {
      zt_char order[DW_TEXT_CAP], text[DW_TEXT_CAP * 2];
      date_order_text(d.s1, d.s2, d.s3, order, DW_TEXT_CAP);
      zt_snprintf(text, DW_TEXT_CAP * 2, ZT_T("%s %s"), msg_text(st == 6 ? 811 : 817), order);
      if (ok_can_hlp_1(dcl_id, msg_text(448), text, st == 6 ? ZT_T("dat_forec") : ZT_T("dat_delay"), 2) == RTNORM) {
        *mode = st == 6 ? 1 : 2;
        st = 1;
      } else {
        st = 4;
      }
    } else if (st == 8) {
      if (ok_can_hlp_1(dcl_id, msg_text(448), msg_text(810), ZT_T("dat_setup"), 2) == RTNORM) {
        *mode = 3;
        st = 1;
      } else {
        st = 4;
      }
    }
  }
  if (st == DLGCANCEL) return RTERROR;
  int n = zt_snprintf(date, cap, ZT_T("%4s%2s%2s"), d.s1, d.s2, d.s3);
  return n >= 0 && (size_t)n < cap ? RTNORM : RTERROR;
}
