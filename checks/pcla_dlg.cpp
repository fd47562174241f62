// "pcla_ch": the options of PCLA_3D.
#include "base/str.h"
#include "cadkit/dlg.h"
#include "cadkit/help.h"
#include "cadkit/msgbox.h"
#include "checks/spec_check.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

// Runs the option dialog of PCLA_3D and carries a pcla_opts into it and back. dlg_pcla_ch turns
// the options into short texts in a pcla_ch_state on its stack, setup writes them to the tiles and
// hooks up the callback, and pcla_ch_action stores each edit in the same state. The options are
// parsed back only after OK, so a cancelled or failed dialog leaves the caller's values as they
// were. The state and the descriptor it points to must outlive dlg_run.
#define OPT_CAP 41

bool is(const zt_char* a, const zt_char* b) { return zt_strcmp(a, b) == 0; }

// The dialog's value texts, lent to its callback with the descriptor.
struct pcla_ch_state {
  dlg_def* d;
  zt_char el_row[OPT_CAP], gra[OPT_CAP], mod[OPT_CAP], del[OPT_CAP], reb[OPT_CAP], std[OPT_CAP], std_m[OPT_CAP],
      std_dim[OPT_CAP], win[OPT_CAP];
};

// A null tile value is stored as the empty text. dst must be a buffer of OPT_CAP characters, since
// the capacity is not passed in.
void put(zt_char* dst, const zt_char* v) { check_copy(dst, OPT_CAP, v ? v : ZT_T("")); }

void flag_text(zt_char* dst, int16_t v) { zt_snprintf(dst, OPT_CAP, ZT_T("%d"), (int)v); }

// The standard's companions follow "std" and "std_m".
void std_modes(ads_hdlg h, const pcla_ch_state* s) {
  // There are two levels: std_m needs std, and std_dim needs std on and std_m at 0. With std 1 and
  // std_m 1, std_m is enabled and std_dim greyed. pcla_ch_action applies the rule to live edits
  // with code of its own, so change both together.
  const bool on = !is(s->std, ZT_T("0"));
  for (const zt_char* k : {ZT_T("std_m"), ZT_T("std_m_t")}) ads_mode_tile(h, k, on ? MODE_ENABLE : MODE_DISABLE);
  const bool dim = on && is(s->std_m, ZT_T("0"));
  for (const zt_char* k : {ZT_T("std_dim"), ZT_T("std_dim_t")}) ads_mode_tile(h, k, dim ? MODE_ENABLE : MODE_DISABLE);
}

void setup(ads_hdlg h, dlg_def* d, void* data) {
  auto* s = (pcla_ch_state*)data;
  struct label {
    const zt_char* key;
    int msg;
  };
  static const label labels[] = {{ZT_T("gra_t"), 351}, {ZT_T("mod_t"), 407},   {ZT_T("del_t"), 413},
                                 {ZT_T("reb_t"), 408}, {ZT_T("std_t"), 521},   {ZT_T("std_m_t"), 591},
                                 {ZT_T("std_dim_t"), 1230}, {ZT_T("win_t"), 364}, {ZT_T("file_t"), 347}};
  for (const label& l : labels) ads_set_tile(h, l.key, msg_text(l.msg));
  ads_set_tile(h, ZT_T("pcla_ch"), d->title);
  ads_set_tile(h, ZT_T("file"), d->s1);
  ads_set_tile(h, ZT_T("el_row"), s->el_row);
  ads_set_tile(h, ZT_T("gra"), s->gra);
  ads_set_tile(h, ZT_T("mod"), s->mod);
  ads_set_tile(h, ZT_T("del"), s->del);
  ads_set_tile(h, ZT_T("reb"), s->reb);
  ads_set_tile(h, ZT_T("std"), s->std);
  ads_set_tile(h, ZT_T("std_m"), s->std_m);
  ads_set_tile(h, ZT_T("std_dim"), s->std_dim);
  ads_set_tile(h, ZT_T("win"), s->win);
  ads_mode_tile(h, ZT_T("rb_sel"), MODE_SETFOCUS);
  std_modes(h, s);
  for (const zt_char* k : {ZT_T("el_row"), ZT_T("gra"), ZT_T("mod"), ZT_T("del"), ZT_T("reb"), ZT_T("std"),
                           ZT_T("std_m"), ZT_T("std_dim"), ZT_T("win"), ZT_T("help")}) {
    ads_action_tile(h, k, pcla_ch_action);
    // Each hooked tile gets the same state; without client data pcla_ch_action returns and the
    // edit is lost.
    ads_client_data_tile(h, k, s);
  }
  // The radio buttons are keyed "rb_sel" and "rb_all" on every host, so
  // the row's value alone carries the choice.
}

}  // namespace

// The "win" tile of both option dialogs: a number is kept as "%.0f", any
// other text is refused with a box and the tile keeps focus.
void check_win_tile(ads_callback_packet* cpkt, zt_char* kept, size_t cap) {
  zt_char v[OPT_CAP];
  check_copy(v, OPT_CAP, cpkt->value);
  ltrim(v);
  if (str_is_real(v)) {
    // The rounded text goes back to the tile as well, so that screen and state agree: 1250.6 is
    // kept and shown as 1251.
    zt_snprintf(kept, cap, ZT_T("%.0f"), zt_strtod(v, nullptr));
    ads_set_tile(cpkt->dialog, ZT_T("win"), kept);
    return;
  }
  zt_char t[2 * DLG_ROW_CAP];
  zt_snprintf(t, 2 * DLG_ROW_CAP, ZT_T("%s %s"), msg_text(364), msg_text(424));
  // kept is not written on this path, so the last accepted number stays in force while the refused
  // text is still in the tile.
  ok_1(dcl_id, msg_text(446), t);
  ads_mode_tile(cpkt->dialog, ZT_T("win"), MODE_SETFOCUS);
  ads_mode_tile(cpkt->dialog, ZT_T("win"), MODE_SETSEL);
}

void pcla_ch_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (!cpkt || dlg_cb_key(cpkt, key) != RTNORM) return;
  auto* s = (pcla_ch_state*)cpkt->client_data;
  if (!s) return;
  ads_hdlg h = cpkt->dialog;
  if (is(key, ZT_T("el_row"))) put(s->el_row, cpkt->value);
  else if (is(key, ZT_T("gra"))) put(s->gra, cpkt->value);
  else if (is(key, ZT_T("mod"))) put(s->mod, cpkt->value);
  else if (is(key, ZT_T("del"))) put(s->del, cpkt->value);
  else if (is(key, ZT_T("reb"))) put(s->reb, cpkt->value);
  else if (is(key, ZT_T("std_dim"))) put(s->std_dim, cpkt->value);
  else if (is(key, ZT_T("std"))) {
    put(s->std, cpkt->value);
    // Switching std off also clears its two dependants in the state, so that a following OK
    // returns 0 for all three.
    if (is(s->std, ZT_T("0"))) {
      put(s->std_m, ZT_T("0"));
      put(s->std_dim, ZT_T("0"));
      ads_set_tile(h, ZT_T("std_m"), s->std_m);
      ads_set_tile(h, ZT_T("std_dim"), s->std_dim);
      for (const zt_char* k : {ZT_T("std_m"), ZT_T("std_m_t"), ZT_T("std_dim"), ZT_T("std_dim_t")})
        ads_mode_tile(h, k, MODE_DISABLE);
    } else {
      for (const zt_char* k : {ZT_T("std_m"), ZT_T("std_m_t"), ZT_T("std_dim"), ZT_T("std_dim_t")})
        ads_mode_tile(h, k, MODE_ENABLE);
    }
  } else if (is(key, ZT_T("std_m"))) {
    put(s->std_m, cpkt->value);
    // std_m at 1 rules out std_dim. Its text is reset to 0 before the tile is greyed, so a
    // disabled tile does not carry an old 1 back to the options.
    if (is(s->std_m, ZT_T("1"))) {
      put(s->std_dim, ZT_T("0"));
      ads_set_tile(h, ZT_T("std_dim"), s->std_dim);
      for (const zt_char* k : {ZT_T("std_dim"), ZT_T("std_dim_t")}) ads_mode_tile(h, k, MODE_DISABLE);
    } else {
      for (const zt_char* k : {ZT_T("std_dim"), ZT_T("std_dim_t")}) ads_mode_tile(h, k, MODE_ENABLE);
    }
  } else if (is(key, ZT_T("win"))) {
    check_win_tile(cpkt, s->win, OPT_CAP);
  } else if (is(key, ZT_T("help")) && s->d) {
    win_help_v(s->d->help_key, s->d->title, s->d->tut_page, s->d->vid_page);
  }
}

int dlg_pcla_ch(const zt_char* log, pcla_opts* o) {
  dlg_def d{};
  dlg_rec_reset(&d);
  dlg_put(d.name, ZT_T("pcla_ch"));
  dlg_put(d.title, msg_text(208));
  dlg_put(d.help_key, ZT_T("pcla_ch"));
  dlg_put(d.tut_page, ZT_T("_c07"));
  dlg_put(d.vid_page, ZT_T("_07_14"));
  check_copy(d.s1, DLG_S_CAP, log);
  pcla_ch_state s;
  s.d = &d;
  // The row's value is the key of the chosen radio button, not a number, so the flag is mapped to
  // a key here and compared with rb_all again after OK.
  put(s.el_row, o->all ? ZT_T("rb_all") : ZT_T("rb_sel"));
  flag_text(s.gra, o->gra);
  flag_text(s.mod, o->mod);
  flag_text(s.del, o->del);
  flag_text(s.reb, o->reb);
  flag_text(s.std, o->std);
  flag_text(s.std_m, o->std_m);
  flag_text(s.std_dim, o->std_dim);
  // The dialog works in whole units: a win of 1250.6 goes in as 1251, and OK returns 1251 even if
  // the tile was not touched.
  zt_snprintf(s.win, OPT_CAP, ZT_T("%.0f"), o->win);
  int status = 0;
  if (dlg_run(dcl_id, &d, nullptr, DLG_MISSING_MSG, setup, nullptr, &s, &status) != RTNORM) return RTERROR;
  if (status != DLGOK) return RTERROR;
  o->all = is(s.el_row, ZT_T("rb_all")) ? 1 : 0;
  o->gra = (int16_t)zt_strtol(s.gra, nullptr, 10);
  o->mod = (int16_t)zt_strtol(s.mod, nullptr, 10);
  o->del = (int16_t)zt_strtol(s.del, nullptr, 10);
  o->reb = (int16_t)zt_strtol(s.reb, nullptr, 10);
  o->std = (int16_t)zt_strtol(s.std, nullptr, 10);
  o->std_m = (int16_t)zt_strtol(s.std_m, nullptr, 10);
  o->std_dim = (int16_t)zt_strtol(s.std_dim, nullptr, 10);
  o->win = zt_strtod(s.win, nullptr);
  return RTNORM;
}
