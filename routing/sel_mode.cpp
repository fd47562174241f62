// The insertion-mode dialog and its callback.
#include <cmath>

#include "cadkit/dlg.h"
#include "cadkit/help.h"
#include "cadkit/msgbox.h"
#include "records/globals.h"
#include "records/msg_table.h"
#include "routing/sel_mode.h"

namespace {

const double k_pi = 3.14159265358979323846;
#define RADIOS 7

const zt_char* const k_rb[RADIOS] = {ZT_T("rb1"), ZT_T("rb2"), ZT_T("rb3"), ZT_T("rb4"),
                                     ZT_T("rb5"), ZT_T("rb6"), ZT_T("rb7")};
const zt_char* const k_rb_t[RADIOS] = {ZT_T("rb1_t"), ZT_T("rb2_t"), ZT_T("rb3_t"), ZT_T("rb4_t"),
                                       ZT_T("rb5_t"), ZT_T("rb6_t"), ZT_T("rb7_t")};
const int k_rb_msg[RADIOS] = {162, 867, 71, 625, 1268, 1270, 964};
const zt_char* const k_mode[RADIOS] = {ZT_T("C"), ZT_T("CD"), ZT_T("L"), ZT_T("D"), ZT_T("CX"), ZT_T("AD"), ZT_T("D")};

int is(const zt_char* a, const zt_char* b) { return zt_strcmp(a, b) == 0; }

// The descriptor: s1 the selected radio, sv1 .. sv3 the texts of "len",
// "ang" and "rad", num_s[1 .. 7] 1 for a disabled radio.
zt_char* text_of(dlg_def* d, const zt_char* key) {
  if (is(key, ZT_T("len"))) return d->sv1;
  if (is(key, ZT_T("ang"))) return d->sv2;
  return d->sv3;
}

double value_of(const zt_char* text) { return text[0] ? zt_strtod(text, nullptr) : 0; }

void box_495(double v) {
  zt_char text[256];
  zt_snprintf(text, 256, ZT_T("%s  %.2f"), msg_text(495), v);
  ok_1(dcl_id, msg_text(446), text);
}

void warn_min_pipe() {
  zt_char text[256];
  zt_snprintf(text, 256, ZT_T("%s  %.2f"), msg_text(877), gen_def.min_pipe);
  ok_help_1(dcl_id, msg_text(448), text, ZT_T("err_minpip"));
}

// The edit tiles as the selected radio wants them.
void edit_modes(ads_hdlg h, dlg_def* d, int focus) {
  const int len = is(d->s1, ZT_T("rb4")), ang = is(d->s1, ZT_T("rb7")), rad = len || ang;
  struct {
    const zt_char* key;
    int on;
  } const tiles[] = {{ZT_T("len"), len}, {ZT_T("ang"), ang}, {ZT_T("rad"), rad}};
  for (const auto& t : tiles) {
    if (t.on) {
      ads_mode_tile(h, t.key, MODE_ENABLE);
      ads_set_tile(h, t.key, text_of(d, t.key));
    } else {
      ads_mode_tile(h, t.key, MODE_DISABLE);
      text_of(d, t.key)[0] = 0;
      ads_set_tile(h, t.key, ZT_T(""));
    }
  }
  ads_mode_tile(h, ZT_T("rad_t"), rad ? MODE_ENABLE : MODE_DISABLE);
  if (focus && (len || ang)) ads_mode_tile(h, len ? ZT_T("len") : ZT_T("ang"), MODE_SETFOCUS);
}

void sel_mode_setup(ads_hdlg h, dlg_def* d) {
  dlg_set_tile(h, d->name, d->title);
  for (int i = 0; i < RADIOS; i++) dlg_set_tile(h, k_rb_t[i], msg_text(k_rb_msg[i]));
  dlg_set_tile(h, ZT_T("rad_t"), msg_text(363));
  ads_set_tile(h, ZT_T("rb_col"), d->s1);
  for (int i = 0; i < RADIOS; i++)
    if (d->num_s[i + 1]) {
      ads_mode_tile(h, k_rb[i], MODE_DISABLE);
      ads_mode_tile(h, k_rb_t[i], MODE_DISABLE);
    }
  edit_modes(h, d, 0);
  for (const zt_char* k : {ZT_T("rb_col"), ZT_T("accept"), ZT_T("cancel"), ZT_T("help")})
    ads_client_data_tile(h, k, d);
  for (const zt_char* k : {ZT_T("len"), ZT_T("ang"), ZT_T("rad")}) ads_client_data_tile(h, k, d);
  for (const zt_char* k : {ZT_T("rb_col"), ZT_T("len"), ZT_T("ang"), ZT_T("rad"), ZT_T("accept"), ZT_T("cancel"),
                           ZT_T("help")})
    ads_action_tile(h, k, sel_mode_action);
#if ZT_HOST_PLATFORM == 2
  for (int i = 0; i < RADIOS; i++) ads_client_data_tile(h, k_rb[i], d);
#endif
}

// The checks of an accepted dialog: 1 when it may close, 0 when it is
// shown again.
int accepted_ok(const dlg_def* d, int form) {
  const double len = value_of(d->sv1), ang = value_of(d->sv2), rad = value_of(d->sv3);
  if (is(d->s1, ZT_T("rb4"))) {
    if (len <= 0) {
      box_495(len);
      return 0;
    }
    if (len < gen_def.min_pipe) warn_min_pipe();
    if (form == 3 && rad <= 0) {
      box_495(rad);
      return 0;
    }
  } else if (is(d->s1, ZT_T("rb7"))) {
    if (ang <= 0) {
      box_495(ang);
      return 0;
    }
    if (rad <= 0) {
      box_495(rad);
      return 0;
    }
    const double arc = ang * k_pi / 180 * rad;
    if (arc > 0 && arc < gen_def.min_pipe) warn_min_pipe();
  }
  return 1;
}

}  // namespace

void sel_mode_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (dlg_cb_key(cpkt, key) != RTNORM || !cpkt->client_data) return;
  auto* d = (dlg_def*)cpkt->client_data;
  ads_hdlg h = cpkt->dialog;
  const zt_char* value = cpkt->value ? cpkt->value : ZT_T("");
  if (is(key, ZT_T("rb_col"))) {
    dlg_put(d->s1, value);
    edit_modes(h, d, 1);
  } else if (is(key, ZT_T("len")) || is(key, ZT_T("ang")) || is(key, ZT_T("rad"))) {
    zt_char* field = text_of(d, key);
    zt_char text[DLG_SV_CAP];
    zt_strcpy_s(text, DLG_SV_CAP, value);
    if (!text[0] && !is(key, ZT_T("rad"))) return;
    double v = 0;
    if (tile_real(dcl_id, h, key, text, &v, msg_text(446), msg_text(424)) != RTNORM) v = 0;
    const double before = value_of(field);
    if (v == before && v != 0) return;
    if (v <= 0) {
      box_495(v);
      v = std::fabs(v);
    }
    if (is(key, ZT_T("len")) && v > 0 && v < gen_def.min_pipe) warn_min_pipe();
    zt_snprintf(field, DLG_SV_CAP, ZT_T("%.2f"), v);
    ads_set_tile(h, key, field);
  } else if (is(key, ZT_T("accept"))) {
    dlg_pos_done(h, d, DLGOK);
  } else if (is(key, ZT_T("cancel"))) {
    dlg_pos_done(h, d, DLGCANCEL);
  } else if (is(key, ZT_T("help"))) {
    win_help(d->name, d->title);
  }
}

int dlg_sel_mode(cnpt_rec* t, int32_t fixed, const zt_char* prompt, int form) {
  if (fixed == 0 && is(t->kind, ZT_T("C"))) return RTNORM;
  if (form != 1 && form != 2 && form != 3 && form != 5 && form != 6) return RTERROR;
  dlg_def d;
  dlg_rec_reset(&d);
  for (short& s : d.num_s) s = 0;
  t->r1 = 0;
  zt_snprintf(d.name, DLG_NAME_CAP, ZT_T("sel_mode%d"), form);
  zt_strcpy_s(d.title, DLG_NAME_CAP, prompt ? prompt : ZT_T(""));
  int sel = 0;  // the selected radio's index
  static const zt_char* const k_proposed[] = {ZT_T("C"), ZT_T("CD"), ZT_T("L"), ZT_T("D"), ZT_T("X"), ZT_T("AD")};
  for (int i = 0; i < 6; i++)
    if (is(t->kind, k_proposed[i])) sel = i;
  dlg_put(d.s1, k_rb[sel]);
  if (fixed == 0 && (is(t->kind, ZT_T("CD")) || is(t->kind, ZT_T("L")) || is(t->kind, ZT_T("X")) ||
                     is(t->kind, ZT_T("AD"))))
    for (int i : {0, 1, 2, 4, 5})
      if (i != sel) d.num_s[i + 1] = 1;

  dlg_pos_load(&d, &dlg_pos[5]);
  int status = 4, rc = RTNORM;
  while (status >= DLGSTATUS) {
    ads_hdlg h;
    if (dlg_open(dcl_id, &d, 1, DLG_MISSING_MSG, nullptr, &h) != RTNORM) {
      rc = RTERROR;
      break;
    }
    sel_mode_setup(h, &d);
    status = DLGCANCEL;
    if (ads_start_dialog(h, &status) != RTNORM) status = DLGCANCEL;
    if (status == DLGOK && !accepted_ok(&d, form)) status = 4;
  }
  dlg_pos_store(&d, &dlg_pos[5]);
  if (rc != RTNORM || status != DLGOK) return RTERROR;
  for (int i = 0; i < RADIOS; i++)
    if (is(d.s1, k_rb[i])) zt_strcpy_s(t->kind, sizeof t->kind / sizeof(zt_char), k_mode[i]);
  if (is(d.s1, ZT_T("rb4"))) {
    t->r1 = value_of(d.sv1);
    t->sel_rad = value_of(d.sv3);
  } else if (is(d.s1, ZT_T("rb7"))) {
    t->sel_rad = value_of(d.sv3);
    t->r1 = value_of(d.sv2) * k_pi / 180 * t->sel_rad;
  }
  return RTNORM;
}
