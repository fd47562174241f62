// The dialog "set_txt" of the annotation text settings (3D annotation and
// isometric annotation): the annotation layer with its colour and line
// weight (and the erasure of what already lies on a layer of that name),
// the colour of the annotation lines, the text style, height, width factor
// and line spacing.
#include "annotation/ann_setup.h"
#include "base/dbft.h"
#include "base/str.h"
#include "cadkit/dlg.h"
#include "cadkit/help.h"
#include "cadkit/layer.h"
#include "cadkit/msgbox.h"
#include "cadkit/set_txt.h"
#include "cadkit/tstyle.h"
#include "host/cmd.h"
#include "host/ss.h"
#include "records/ann3d.h"
#include "records/cat_tab.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

const int k_name_max = 30;
const size_t k_num_cap = 41;

// What the dialog holds between its openings: the chosen indexes and the
// number texts; the descriptor keeps the layer (s1) and the layer last
// erased (s3).
struct txt_state {
  dlg_def d;
  dbft* styles;
  zt_char co[DLG_IDX_CAP], lw[DLG_IDX_CAP], arr[DLG_IDX_CAP], ts[DLG_IDX_CAP];
  zt_char th[k_num_cap], tw[k_num_cap], ti[k_num_cap];
  set_txt_buf lw_buf;
  const zt_char* title;
  const ann_txt_set* set;
};
txt_state st;

int color_idx(int32_t color, zt_char* idx) {
  zt_char c[8];
  zt_snprintf(c, 8, ZT_T("%3d"), (int)color);
  return tcol ? popup_idx(tcol, ZT_T("COLOR_N"), c, idx, DLG_IDX_CAP) : RTERROR;
}

void setup(ads_hdlg h, dlg_def* d, void*) {
  dlg_set_tile(h, ZT_T("set_txt"), st.title);
  const struct {
    const zt_char* key;
    int msg;
  } labels[] = {{ZT_T("ly_t"), st.set->ly_label}, {ZT_T("co_t"), 1361}, {ZT_T("lw_t"), 1494},  {ZT_T("arr_t"), 1362},
                {ZT_T("text_t"), 600}, {ZT_T("ts_t"), 601}, {ZT_T("th_t"), 253}, {ZT_T("tw_t"), 602},
                {ZT_T("ti_t"), 603}};
  for (const auto& l : labels) dlg_set_tile(h, l.key, msg_text(l.msg));
  ads_mode_tile(h, ZT_T("ds_t"), 1);
  ads_mode_tile(h, ZT_T("ds"), 1);
  dlg_set_tile(h, ZT_T("ly"), d->s1);
  def_popup(h, tcol, gen_def.des_col, ZT_T("co"), st.co, msg_text(390));
  def_popup(h, tcol, gen_def.des_col, ZT_T("arr"), st.arr, msg_text(390));
  def_list_str(h, ZT_T("lw"), msg_text(1493), st.lw);
  def_popup(h, st.styles, ZT_T("STYLE"), ZT_T("ts"), st.ts, msg_text(390));
  dlg_set_tile(h, ZT_T("th"), st.th);
  dlg_set_tile(h, ZT_T("tw"), st.tw);
  dlg_set_tile(h, ZT_T("ti"), st.ti);
  ads_client_data_tile(h, ZT_T("ly"), d);
  ads_client_data_tile(h, ZT_T("co"), st.co);
  ads_client_data_tile(h, ZT_T("lw"), &st.lw_buf);
  ads_client_data_tile(h, ZT_T("arr"), st.arr);
  ads_client_data_tile(h, ZT_T("ts"), st.ts);
  ads_client_data_tile(h, ZT_T("th"), st.th);
  ads_client_data_tile(h, ZT_T("tw"), st.tw);
  ads_client_data_tile(h, ZT_T("ti"), st.ti);
  ads_client_data_tile(h, ZT_T("help"), (void*)st.title);
  ads_action_tile(h, ZT_T("lw"), txt_set_action);
  for (const zt_char* k : {ZT_T("ly"), ZT_T("co"), ZT_T("arr"), ZT_T("ts"), ZT_T("th"), ZT_T("tw"), ZT_T("ti"),
                           ZT_T("help")})
    ads_action_tile(h, k, st.set->action);
}

// Status 6: the confirmed entities of the layer erased.
int erase_work(int status, dlg_def* d, void*) {
  if (status != SET_TXT_LAYER_USED) return RTNORM;
  if (ss_confirm_erase(d->s1) != RTNORM) return RTERROR;
  zt_strcpy_s(d->s3, DLG_S_CAP, d->s1);
  return RTNORM;
}

// The font of a newly chosen style must be there.
bool style_ok() {
  zt_char name[TSTYLE_NAME_CAP], font[FONT_FILE_CAP];
  if (popup_val(st.styles, st.ts, ZT_T("STYLE"), name) != RTNORM) return false;
  if (zt_strcmp(name, st.set->ts) == 0) return true;
  if (popup_val(st.styles, st.ts, ZT_T("FONT"), font) != RTNORM) return false;
  short kind = 0;
  return font_file_check(font, FONT_FILE_CAP, 1, &kind, name) == RTNORM;
}

double number(const zt_char* s) { return zt_strtod(s, nullptr); }

void apply() {
  const ann_txt_set* s = st.set;
  zt_char layer[DLG_S_CAP];
  zt_strcpy_s(layer, DLG_S_CAP, st.d.s1);
  ann_layer_clean(layer);
  zt_strcpy_s(s->ly, s->ly_cap, layer);
  zt_char v[TSTYLE_NAME_CAP];
  if (popup_val(st.styles, st.ts, ZT_T("STYLE"), v) == RTNORM) zt_strcpy_s(s->ts, s->ts_cap, v);
  if (tcol && popup_val(tcol, st.co, ZT_T("COLOR_N"), v) == RTNORM) *s->ly_n = (int32_t)zt_strtol(v, nullptr, 10);
  if (tcol && popup_val(tcol, st.arr, ZT_T("COLOR_N"), v) == RTNORM) *s->ll_n = (int32_t)zt_strtol(v, nullptr, 10);
  zt_char lw[DLG_LIST_TEXT + 1];
  if (zt_strcmp(st.lw, ZT_T("0")) == 0) *s->ly_r = LAYER_LW_DEFAULT;
  else if (list_str_val(msg_text(1493), st.lw, lw, DLG_LIST_TEXT + 1) == RTNORM) *s->ly_r = number(lw);
  *s->th = number(st.th);
  *s->tw = number(st.tw);
  *s->ti = number(st.ti);
}

int write_rows() {
  const ann_txt_set* s = st.set;
  zt_char codes[6][20];
  const zt_char* suffix[6] = {ZT_T("LY"), ZT_T("LL"), ZT_T("TS"), ZT_T("TH"), ZT_T("TW"), ZT_T("TI")};
  for (int i = 0; i < 6; i++) zt_snprintf(codes[i], 20, ZT_T("%s%s"), s->prefix, suffix[i]);
  const ann_set_row rows[] = {
      {codes[0], s->ly, 1, *s->ly_n, 1, *s->ly_r},
      {codes[1], nullptr, 1, *s->ll_n, 0, 0},
      {codes[2], s->ts, 0, 0, 0, 0},
      {codes[3], nullptr, 0, 0, 1, *s->th},
      {codes[4], nullptr, 0, 0, 1, *s->tw},
      {codes[5], nullptr, 0, 0, 1, *s->ti},
  };
  return ann_set_write(s->prefix, rows, (int)(sizeof rows / sizeof rows[0]));
}

int run(const zt_char* title) {
  dlg_def* d = &st.d;
  dlg_rec_reset(d);
  dlg_put(d->name, ZT_T("set_txt"));
  dlg_put(d->s1, st.set->ly);
  dlg_put(d->s3, ZT_T("~~~~~~~~~~"));
  st.title = title;
  st.lw_buf = set_txt_buf{st.lw, DLG_IDX_CAP};
  if (!st.styles || tstyle_load(st.styles) != RTNORM) return RTERROR;
  if (popup_idx(st.styles, ZT_T("STYLE"), st.set->ts, st.ts) != RTNORM) zt_strcpy_s(st.ts, DLG_IDX_CAP, ZT_T("0"));
  if (color_idx(*st.set->ly_n, st.co) != RTNORM) zt_strcpy_s(st.co, DLG_IDX_CAP, ZT_T("0"));
  if (color_idx(*st.set->ll_n, st.arr) != RTNORM) zt_strcpy_s(st.arr, DLG_IDX_CAP, ZT_T("0"));
  zt_char lw[16];
  zt_snprintf(lw, 16, ZT_T("%4.2f"), *st.set->ly_r);
  if (*st.set->ly_r == LAYER_LW_DEFAULT || list_str_idx(msg_text(1493), lw, st.lw, DLG_IDX_CAP) != RTNORM)
    zt_strcpy_s(st.lw, DLG_IDX_CAP, ZT_T("0"));
  zt_snprintf(st.th, k_num_cap, ZT_T("%.2f"), *st.set->th);
  zt_snprintf(st.tw, k_num_cap, ZT_T("%.2f"), *st.set->tw);
  zt_snprintf(st.ti, k_num_cap, ZT_T("%.2f"), *st.set->ti);
  int status = DLGCANCEL;
  for (;;) {
    if (dlg_run(dcl_id, d, nullptr, DLG_MISSING_MSG, setup, erase_work, nullptr, &status) != RTNORM) return RTERROR;
    if (status != DLGOK) return RTERROR;
    if (style_ok()) break;
  }
  apply();
  return write_rows();
}

}  // namespace

void ann_layer_clean(zt_char* name) {
  if (!name) return;
  if (zt_strlen(name) > (size_t)k_name_max) name[k_name_max] = 0;
  rtrim(name);
  static const zt_char bad[] = ZT_T(" \"!#'()*+,.;:?");
  for (zt_char* s = name; *s; s++)
    if (zt_strchr(bad, *s)) *s = ZT_T('_');
}

void set_txt_a_action(ads_callback_packet* cpkt) { ann_txt_action(cpkt, ZT_T("set_txt_a3")); }

void ann_txt_action(ads_callback_packet* cpkt, const zt_char* help_key) {
  zt_char key[DLG_KEY_CAP];
  if (dlg_cb_key(cpkt, key) != RTNORM) return;
  const zt_char* value = cpkt->value ? cpkt->value : ZT_T("");
  if (zt_strcmp(key, ZT_T("help")) == 0) {
    win_help(help_key, (const zt_char*)cpkt->client_data);
    return;
  }
  if (!cpkt->client_data) return;
  if (zt_strcmp(key, ZT_T("ly")) == 0) {
    auto* d = (dlg_def*)cpkt->client_data;
    zt_char name[DLG_S_CAP];
    zt_strcpy_s(name, DLG_S_CAP, value);
    ann_layer_clean(name);
    ads_set_tile(cpkt->dialog, ZT_T("ly"), name);
    zt_strcpy_s(d->s1, DLG_S_CAP, name);
    if (zt_strcmp(d->s1, d->s3) != 0 &&
        ss_layer_confirm(d->s1, msg_text(325), msg_text(189), msg_text(326)) == RTNORM)
      ads_done_dialog(cpkt->dialog, SET_TXT_LAYER_USED);
  } else if (zt_strcmp(key, ZT_T("co")) == 0 || zt_strcmp(key, ZT_T("arr")) == 0 || zt_strcmp(key, ZT_T("ts")) == 0) {
    zt_strcpy_s((zt_char*)cpkt->client_data, DLG_IDX_CAP, value);
  } else if (zt_strcmp(key, ZT_T("th")) == 0 || zt_strcmp(key, ZT_T("tw")) == 0 || zt_strcmp(key, ZT_T("ti")) == 0) {
    zt_char text[k_num_cap];
    zt_strcpy_s(text, k_num_cap, value);
    rtrim(text);
    double v = 0;
    if (tile_real(dcl_id, cpkt->dialog, key, text, &v, msg_text(446), msg_text(402)) == RTNORM)
      zt_strcpy_s((zt_char*)cpkt->client_data, k_num_cap, text);
  }
}

int ann_txt_dlg(const ann_txt_set* set, const zt_char* title) {
  if (!set) return RTERROR;
  if (!title) title = ZT_T("");
  st.set = set;
  st.styles = dbft_new();
  int rc = RTERROR;
  try {
    rc = run(title);
  } catch (...) {
    rc = RTERROR;
  }
  st.styles = dbft_free(st.styles);
  return rc;
}

int dlg_set_txt_a(const zt_char* title) {
  const ann_txt_set set = {ann3d_set.ly,  33,           &ann3d_set.ly_n, &ann3d_set.ly_r, &ann3d_set.ll_n,
                           ann3d_set.ts,  33,           &ann3d_set.th,   &ann3d_set.tw,   &ann3d_set.ti,
                           ZT_T("3D_ANN_"), 1360, set_txt_a_action};
  return ann_txt_dlg(&set, title);
}
