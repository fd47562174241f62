// The settings of the 2D support drawings: the menu "supp_2d_s1", the
// drawing settings "supp_2d_s2" (piping layer and colour, scale, line and
// diameter texts) and the text settings "set_txt" (annotation layer,
// colour, line weight, text style, height, width). They change the values
// in memory at once and, when the project allows it and the user agrees,
// rewrite the SUP_2D_ rows of the project settings in place.
#include <cstdlib>

#include "base/dbfe.h"
#include "base/dbft.h"
#include "base/str.h"
#include "cadkit/dlg.h"
#include "cadkit/help.h"
#include "cadkit/msgbox.h"
#include "cadkit/set_rec.h"
#include "cadkit/set_txt.h"
#include "cadkit/tstyle.h"
#include "equipment/supp.h"
#include "records/cat_tab.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

#define NUM_CAP 41
#define LAYER_W 30

const zt_char* des_col() { return gen_def.des_col[0] ? gen_def.des_col : ZT_T("DES_E"); }

// A layer name as the settings dialogs keep it.
void layer_clean(zt_char* s) {
  if (zt_strlen(s) > LAYER_W) s[LAYER_W] = 0;
  rtrim(s);
  for (zt_char* p = s; *p; p++)
    if (zt_strchr(ZT_T(" \"!#'()*+,.;:?"), *p)) *p = ZT_T('_');
}

void num_text(zt_char* out, double v) { zt_snprintf(out, NUM_CAP, ZT_T("%5.2f"), v); }

// The colour row of the colour table whose COLOR_N is the colour.
void color_idx(int color, zt_char* idx) {
  zt_char c[16];
  zt_snprintf(c, 16, ZT_T("%3d"), color);
  if (!tcol || popup_idx(tcol, ZT_T("COLOR_N"), c, idx, DLG_IDX_CAP) != RTNORM) zt_strcpy_s(idx, DLG_IDX_CAP, ZT_T("0"));
}
int color_of(const zt_char* idx, int old) {
  zt_char v[32];
  if (!tcol || popup_val(tcol, idx, ZT_T("COLOR_N"), v) != RTNORM) return old;
  return (int)zt_strtol(v, nullptr, 10);
}

// One value of a settings row.
struct set_value {
  const zt_char* code;
  const zt_char* field;
  int kind;  // 0 text, 1 real, 2 integer
  const zt_char* text;
  double r;
  int32_t n;
};

// The question whether to write, then the rows rewritten in place.
int write_rows(const set_value* v, int count) {
  if (gen_def.fl_wrt_set == 0) {
    ok_help_1(dcl_id, msg_text(719), msg_text(1095), ZT_T("set_wrt_di"));
    return RTNORM;
  }
  if (ok_can_hlp_1(dcl_id, msg_text(719), msg_text(692), ZT_T("set_write"), 2) != RTNORM) return RTNORM;
  zt_char path[ZT_PATH_CAP + 40];
  dbfe* t = dbfe_new();
  short c_len = 0, r_len = 0, r_dec = 0, n_len = 0;
  if (!t || set_rec_open(path, ZT_PATH_CAP + 40, ZT_T("SUP_2D_"), t, &c_len, &r_len, &r_dec, &n_len) != RTNORM) {
    dbfe_free(t);
    return RTERROR;
  }
  for (int i = 0; i < count; i++) {
    zt_char text[256];
    if (v[i].kind == 1) {
      if (set_fmt_real(v[i].r, r_len, r_dec, text, 256) != RTNORM) continue;
    } else if (v[i].kind == 2) {
      if (set_fmt_int(v[i].n, n_len, text, 256) != RTNORM) continue;
    } else {
      zt_strcpy_s(text, 256, v[i].text);
    }
    set_rec_replace(t, v[i].code, v[i].field, text);
  }
  int rc = set_rec_write(path, t);
  dbfe_free(t);
  return rc;
}

// ---- Drawing settings -----------------------------------------------------------
struct s2_state {
  zt_char ly[DLG_S_CAP];
  zt_char co[DLG_IDX_CAP];
  zt_char num[5][NUM_CAP];  // scale, lin_x, lin_y, dia_x, dia_y
  zt_char lin[4], dia[4];
};
s2_state g_s2;

const zt_char* const k_s2_nums[] = {ZT_T("scale"), ZT_T("lin_x"), ZT_T("lin_y"), ZT_T("dia_x"), ZT_T("dia_y")};
const int k_s2_labels[] = {687, 1325, 1325, 1325, 1325};

void s2_toggle_mode(ads_hdlg h, const zt_char* tog, const zt_char* x, const zt_char* y) {
  short m = zt_strcmp(tog, ZT_T("0")) == 0 ? MODE_DISABLE : MODE_ENABLE;
  ads_mode_tile(h, x, m);
  ads_mode_tile(h, y, m);
}

}  // namespace

void supp_2d_s2_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (dlg_cb_key(cpkt, key) != RTNORM) return;
  ads_hdlg h = cpkt->dialog;
  if (zt_strcmp(key, ZT_T("ly")) == 0) {
    zt_char v[DLG_S_CAP];
    zt_strcpy_s(v, DLG_S_CAP, cpkt->value ? cpkt->value : ZT_T(""));
    layer_clean(v);
    ads_set_tile(h, ZT_T("ly"), v);
    zt_strcpy_s(g_s2.ly, DLG_S_CAP, v);
  } else if (zt_strcmp(key, ZT_T("co")) == 0) {
    if (cpkt->value) zt_strcpy_s(g_s2.co, DLG_IDX_CAP, cpkt->value);
  } else if (zt_strcmp(key, ZT_T("lin_tog")) == 0 || zt_strcmp(key, ZT_T("dia_tog")) == 0) {
    const bool lin = key[0] == ZT_T('l');
    zt_char* tog = lin ? g_s2.lin : g_s2.dia;
    zt_strcpy_s(tog, 4, cpkt->value ? cpkt->value : ZT_T("0"));
    s2_toggle_mode(h, tog, lin ? ZT_T("lin_x") : ZT_T("dia_x"), lin ? ZT_T("lin_y") : ZT_T("dia_y"));
  } else if (zt_strcmp(key, ZT_T("help")) == 0) {
    win_help(ZT_T("supp_2d_s2"), msg_text(1321));
  } else {
    for (int i = 0; i < 5; i++) {
      if (zt_strcmp(key, k_s2_nums[i]) != 0) continue;
      zt_char v[NUM_CAP];
      zt_strcpy_s(v, NUM_CAP, cpkt->value ? cpkt->value : ZT_T(""));
      ltrim(v);
      zt_char t[NUM_CAP];
      zt_strcpy_s(t, NUM_CAP, v);
      str_noblank(t);
      if (!str_is_real(t)) {
        zt_char text[DLG_ROW_CAP];
        zt_snprintf(text, DLG_ROW_CAP, ZT_T("%s %s %s"), msg_text(446), msg_text(k_s2_labels[i]), msg_text(424));
        ok_1(dcl_id, msg_text(448), text);
        ads_mode_tile(h, key, MODE_SETFOCUS);
        ads_mode_tile(h, key, 3);
      }
      num_text(g_s2.num[i], zt_strtod(v, nullptr));
      ads_set_tile(h, key, g_s2.num[i]);
    }
  }
}

int dlg_supp_2d_s2() {
  dlg_def d{};
  dlg_rec_reset(&d);
  dlg_put(d.name, ZT_T("supp_2d_s2"));
  dlg_put(d.title, msg_text(1321));
  dlg_put(d.help_key, ZT_T("supp_2d_s2"));
  g_s2 = s2_state{};
  zt_strcpy_s(g_s2.ly, DLG_S_CAP, gen_def.sup_2d_dly.name);
  color_idx(gen_def.sup_2d_dly.n, g_s2.co);
  const double nums[5] = {gen_def.sup_2d_dly.r, gen_def.sup_2d_lx_r, gen_def.sup_2d_ly, gen_def.sup_2d_dx_r,
                          gen_def.sup_2d_dy};
  for (int i = 0; i < 5; i++) num_text(g_s2.num[i], nums[i]);
  zt_snprintf(g_s2.lin, 4, ZT_T("%d"), gen_def.sup_2d_lx);
  zt_snprintf(g_s2.dia, 4, ZT_T("%d"), gen_def.sup_2d_dx);
  int status = 4;
  while (status > 1) {
    ads_hdlg h;
    if (dlg_open(dcl_id, &d, 0, DLG_MISSING_MSG, nullptr, &h) != RTNORM) return RTERROR;
    dlg_set_tile(h, ZT_T("supp_2d_s2"), d.title);
    dlg_set_tile(h, ZT_T("ly"), g_s2.ly);
    def_popup(h, tcol, des_col(), ZT_T("co"), g_s2.co, msg_text(390));
    for (int i = 0; i < 5; i++) dlg_set_tile(h, k_s2_nums[i], g_s2.num[i]);
    dlg_set_tile(h, ZT_T("lin_tog"), g_s2.lin);
    dlg_set_tile(h, ZT_T("dia_tog"), g_s2.dia);
    const struct {
      const zt_char* key;
      int msg;
    } labels[] = {{ZT_T("ly_t"), 598},       {ZT_T("co_t"), 599},        {ZT_T("scale_t"), 687}, {ZT_T("lin_tog_t"), 1323},
                  {ZT_T("lin_t"), 1325},     {ZT_T("dia_tog_t"), 1324},  {ZT_T("dia_t"), 1325}};
    for (const auto& l : labels) dlg_set_tile(h, l.key, msg_text(l.msg));
    s2_toggle_mode(h, g_s2.lin, ZT_T("lin_x"), ZT_T("lin_y"));
    s2_toggle_mode(h, g_s2.dia, ZT_T("dia_x"), ZT_T("dia_y"));
    for (const zt_char* k : {ZT_T("ly"), ZT_T("co"), ZT_T("scale"), ZT_T("lin_tog"), ZT_T("lin_x"), ZT_T("lin_y"),
                             ZT_T("dia_tog"), ZT_T("dia_x"), ZT_T("dia_y"), ZT_T("help")})
      ads_action_tile(h, k, supp_2d_s2_action);
    status = 0;
    if (ads_start_dialog(h, &status) != RTNORM) status = 0;
  }
  if (status != 1) return RTERROR;
  zt_strcpy_s(gen_def.sup_2d_dly.name, 51, g_s2.ly);
  gen_def.sup_2d_dly.n = color_of(g_s2.co, gen_def.sup_2d_dly.n);
  gen_def.sup_2d_dly.r = zt_strtod(g_s2.num[0], nullptr);
  gen_def.sup_2d_lx = zt_strcmp(g_s2.lin, ZT_T("1")) == 0 ? 1 : 0;
  gen_def.sup_2d_lx_r = zt_strtod(g_s2.num[1], nullptr);
  gen_def.sup_2d_ly = zt_strtod(g_s2.num[2], nullptr);
  gen_def.sup_2d_dx = zt_strcmp(g_s2.dia, ZT_T("1")) == 0 ? 1 : 0;
  gen_def.sup_2d_dx_r = zt_strtod(g_s2.num[3], nullptr);
  gen_def.sup_2d_dy = zt_strtod(g_s2.num[4], nullptr);
  const set_value v[] = {
      {ZT_T("SUP_2D_DLY"), ZT_T("VALUE_R"), 1, nullptr, gen_def.sup_2d_dly.r, 0},
      {ZT_T("SUP_2D_DLY"), ZT_T("VALUE_C"), 0, gen_def.sup_2d_dly.name, 0, 0},
      {ZT_T("SUP_2D_DLY"), ZT_T("VALUE_N"), 2, nullptr, 0, gen_def.sup_2d_dly.n},
      {ZT_T("SUP_2D_LX"), ZT_T("VALUE_N"), 2, nullptr, 0, gen_def.sup_2d_lx},
      {ZT_T("SUP_2D_LX"), ZT_T("VALUE_R"), 1, nullptr, gen_def.sup_2d_lx_r, 0},
      {ZT_T("SUP_2D_LY"), ZT_T("VALUE_R"), 1, nullptr, gen_def.sup_2d_ly, 0},
      {ZT_T("SUP_2D_DX"), ZT_T("VALUE_N"), 2, nullptr, 0, gen_def.sup_2d_dx},
      {ZT_T("SUP_2D_DX"), ZT_T("VALUE_R"), 1, nullptr, gen_def.sup_2d_dx_r, 0},
      {ZT_T("SUP_2D_DY"), ZT_T("VALUE_R"), 1, nullptr, gen_def.sup_2d_dy, 0},
  };
  return write_rows(v, (int)(sizeof v / sizeof v[0]));
}

// ---- Text settings -------------------------------------------------------------
namespace {

struct txt_state {
  zt_char ly[DLG_S_CAP];
  zt_char co[DLG_IDX_CAP], lw[DLG_IDX_CAP], ts[DLG_IDX_CAP];
  double th, tw, ti;
};
txt_state g_txt;

}  // namespace

void set_txt_su_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (dlg_cb_key(cpkt, key) != RTNORM) return;
  ads_hdlg h = cpkt->dialog;
  if (zt_strcmp(key, ZT_T("ly")) == 0) {
    zt_char v[DLG_S_CAP];
    zt_strcpy_s(v, DLG_S_CAP, cpkt->value ? cpkt->value : ZT_T(""));
    layer_clean(v);
    ads_set_tile(h, ZT_T("ly"), v);
    zt_strcpy_s(g_txt.ly, DLG_S_CAP, v);
  } else if (zt_strcmp(key, ZT_T("co")) == 0) {
    if (cpkt->value) zt_strcpy_s(g_txt.co, DLG_IDX_CAP, cpkt->value);
  } else if (zt_strcmp(key, ZT_T("ts")) == 0) {
    if (cpkt->value) zt_strcpy_s(g_txt.ts, DLG_IDX_CAP, cpkt->value);
  } else if (zt_strcmp(key, ZT_T("th")) == 0 || zt_strcmp(key, ZT_T("tw")) == 0 || zt_strcmp(key, ZT_T("ti")) == 0 ||
             zt_strcmp(key, ZT_T("ds")) == 0) {
    double* out = key[1] == ZT_T('h') ? &g_txt.th : key[1] == ZT_T('w') ? &g_txt.tw : key[1] == ZT_T('i') ? &g_txt.ti
                                                                                                       : nullptr;
    zt_char v[NUM_CAP];
    zt_strcpy_s(v, NUM_CAP, cpkt->value ? cpkt->value : ZT_T(""));
    double r = 0;
    if (tile_real(dcl_id, h, key, v, &r, msg_text(446), msg_text(402)) == RTNORM && out) *out = r;
  } else if (zt_strcmp(key, ZT_T("help")) == 0) {
    win_help(ZT_T("set_txt_su"), msg_text(1322));
  }
}

int dlg_set_txt_su() {
  dbft* styles = dbft_new();
  if (!styles || tstyle_load(styles) != RTNORM) {
    dbft_free(styles);
    return RTERROR;
  }
  dlg_def d{};
  dlg_rec_reset(&d);
  dlg_put(d.name, ZT_T("set_txt"));
  dlg_put(d.title, msg_text(1322));
  dlg_put(d.help_key, ZT_T("set_txt_su"));
  g_txt = txt_state{};
  zt_strcpy_s(g_txt.ly, DLG_S_CAP, gen_def.sup_2d_aly.name);
  color_idx(gen_def.sup_2d_aly.n, g_txt.co);
  zt_char lwv[32];
  zt_snprintf(lwv, 32, ZT_T("%4.2f"), gen_def.sup_2d_aly.r);
  ltrim(lwv);
  if (gen_def.sup_2d_aly.r == -3 || list_str_idx(msg_text(1493), lwv, g_txt.lw) != RTNORM)
    zt_strcpy_s(g_txt.lw, DLG_IDX_CAP, ZT_T("0"));
  if (popup_idx_trim(styles, ZT_T("STYLE"), gen_def.sup_2d_ath_c, g_txt.ts, DLG_IDX_CAP) != RTNORM)
    zt_strcpy_s(g_txt.ts, DLG_IDX_CAP, ZT_T("0"));
  g_txt.th = gen_def.sup_2d_ath;
  g_txt.tw = gen_def.sup_2d_atw;
  g_txt.ti = gen_def.sup_2d_ati;
  set_txt_buf lw_buf{g_txt.lw, DLG_IDX_CAP};
  int status = 4;
  zt_char style[TSTYLE_NAME_CAP] = {0};
  while (status > 1) {
    ads_hdlg h;
    if (dlg_open(dcl_id, &d, 0, DLG_MISSING_MSG, nullptr, &h) != RTNORM) {
      dbft_free(styles);
      return RTERROR;
    }
    dlg_set_tile(h, ZT_T("set_txt"), d.title);
    dlg_set_tile(h, ZT_T("ly"), g_txt.ly);
    def_popup(h, tcol, des_col(), ZT_T("co"), g_txt.co, msg_text(390));
    def_list_str(h, ZT_T("lw"), msg_text(1493), g_txt.lw);
    def_popup(h, styles, ZT_T("STYLE"), ZT_T("ts"), g_txt.ts, msg_text(390));
    zt_char t[NUM_CAP];
    zt_snprintf(t, NUM_CAP, ZT_T("%.2f"), g_txt.th);
    dlg_set_tile(h, ZT_T("th"), t);
    zt_snprintf(t, NUM_CAP, ZT_T("%.2f"), g_txt.tw);
    dlg_set_tile(h, ZT_T("tw"), t);
    zt_snprintf(t, NUM_CAP, ZT_T("%.2f"), g_txt.ti);
    dlg_set_tile(h, ZT_T("ti"), t);
    for (const zt_char* k : {ZT_T("arr_t"), ZT_T("arr"), ZT_T("ds_t"), ZT_T("ds")}) ads_mode_tile(h, k, MODE_DISABLE);
    const struct {
      const zt_char* key;
      int msg;
    } labels[] = {{ZT_T("ly_t"), 598},   {ZT_T("co_t"), 599}, {ZT_T("lw_t"), 1494}, {ZT_T("text_t"), 600},
                  {ZT_T("ts_t"), 601},   {ZT_T("th_t"), 253}, {ZT_T("tw_t"), 602},  {ZT_T("ti_t"), 603}};
    for (const auto& l : labels) dlg_set_tile(h, l.key, msg_text(l.msg));
    ads_action_tile(h, ZT_T("lw"), txt_set_action);
    ads_client_data_tile(h, ZT_T("lw"), &lw_buf);
    for (const zt_char* k : {ZT_T("ly"), ZT_T("co"), ZT_T("ts"), ZT_T("th"), ZT_T("tw"), ZT_T("ti"), ZT_T("help")})
      ads_action_tile(h, k, set_txt_su_action);
    status = 0;
    if (ads_start_dialog(h, &status) != RTNORM) status = 0;
    if (status == 1) {
      popup_val_trim(styles, g_txt.ts, ZT_T("STYLE"), style, TSTYLE_NAME_CAP);
      if (zt_stricmp(style, gen_def.sup_2d_ath_c) != 0) {
        zt_char font[FONT_FILE_CAP];
        popup_val_trim(styles, g_txt.ts, ZT_T("FONT"), font, FONT_FILE_CAP);
        short kind = 0;
        if (font_file_check(font, FONT_FILE_CAP, 1, &kind, style) != RTNORM) status = 4;
      }
    }
  }
  dbft_free(styles);
  if (status != 1) return RTERROR;
  zt_strcpy_s(gen_def.sup_2d_aly.name, 51, g_txt.ly);
  zt_strcpy_s(gen_def.sup_2d_ath_c, 51, style);
  gen_def.sup_2d_aly.n = color_of(g_txt.co, gen_def.sup_2d_aly.n);
  zt_char lw[32];
  if (zt_strcmp(g_txt.lw, ZT_T("0")) == 0 || list_str_val(msg_text(1493), g_txt.lw, lw) != RTNORM)
    gen_def.sup_2d_aly.r = -3;
  else
    gen_def.sup_2d_aly.r = zt_strtod(lw, nullptr);
  gen_def.sup_2d_ath = g_txt.th;
  gen_def.sup_2d_atw = g_txt.tw;
  gen_def.sup_2d_ati = g_txt.ti;
  const set_value v[] = {
      {ZT_T("SUP_2D_ALY"), ZT_T("VALUE_C"), 0, gen_def.sup_2d_aly.name, 0, 0},
      {ZT_T("SUP_2D_ALY"), ZT_T("VALUE_N"), 2, nullptr, 0, gen_def.sup_2d_aly.n},
      {ZT_T("SUP_2D_ALY"), ZT_T("VALUE_R"), 1, nullptr, gen_def.sup_2d_aly.r, 0},
      {ZT_T("SUP_2D_ATH"), ZT_T("VALUE_C"), 0, gen_def.sup_2d_ath_c, 0, 0},
      {ZT_T("SUP_2D_ATH"), ZT_T("VALUE_R"), 1, nullptr, gen_def.sup_2d_ath, 0},
      {ZT_T("SUP_2D_ATW"), ZT_T("VALUE_R"), 1, nullptr, gen_def.sup_2d_atw, 0},
      {ZT_T("SUP_2D_ATI"), ZT_T("VALUE_R"), 1, nullptr, gen_def.sup_2d_ati, 0},
  };
  return write_rows(v, (int)(sizeof v / sizeof v[0]));
}

// ---- The settings menu -----------------------------------------------------------
void supp_2d_s1_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (dlg_cb_key(cpkt, key) != RTNORM) return;
  if (zt_strcmp(key, ZT_T("set")) == 0) dlg_supp_2d_s2();
  else if (zt_strcmp(key, ZT_T("txt")) == 0) dlg_set_txt_su();
  else if (zt_strcmp(key, ZT_T("help")) == 0) win_help(ZT_T("supp_2d_s1"), msg_text(1321));
}

int dlg_supp_2d_s1() {
  dlg_def d{};
  dlg_rec_reset(&d);
  dlg_put(d.name, ZT_T("supp_2d_s1"));
  dlg_put(d.title, msg_text(1321));
  dlg_put(d.help_key, ZT_T("supp_2d_s1"));
  ads_hdlg h;
  if (dlg_open(dcl_id, &d, 0, DLG_MISSING_MSG, nullptr, &h) != RTNORM) return RTERROR;
  dlg_set_tile(h, ZT_T("supp_2d_s1"), d.title);
  for (const zt_char* k : {ZT_T("set"), ZT_T("txt"), ZT_T("help")}) ads_action_tile(h, k, supp_2d_s1_action);
  int status = 0;
  if (ads_start_dialog(h, &status) != RTNORM) status = 0;
  return status == 1 ? RTNORM : RTERROR;
}
