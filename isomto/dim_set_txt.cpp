// The dimension text settings in the shared dialog "set_txt": the
// dimension layer with its colour and line weight (and the erasure of what
// already lies on a newly typed layer), the arrow drawing, the text style,
// height, width factor, text distance and dimension distance.
#include "annotation/ann_setup.h"
#include "base/dbft.h"
#include "base/str.h"
#include "cadkit/dlg.h"
#include "cadkit/layer.h"
#include "cadkit/msgbox.h"
#include "cadkit/set_txt.h"
#include "cadkit/tstyle.h"
#include "host/cmd.h"
#include "host/ss.h"
#include "isomto/dim_set.h"
#include "records/cat_tab.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

struct txt_state {
  dlg_def d;  // s1 the working layer, s3 the layer last confirmed, idx the arrow
  dbft* styles;
  dbft* arrows;
  zt_char co[DLG_IDX_CAP], lw[DLG_IDX_CAP], ts[DLG_IDX_CAP];
  set_txt_buf co_b, lw_b, ts_b;
  double th, tw, ti, ds;
  const zt_char* title;
};
txt_state st;

void setup(ads_hdlg h, dlg_def* d, void*) {
  dlg_set_tile(h, ZT_T("set_txt"), st.title);
  const struct {
    const zt_char* key;
    int msg;
  } labels[] = {{ZT_T("ly_t"), 598},  {ZT_T("co_t"), 599}, {ZT_T("lw_t"), 1494}, {ZT_T("arr_t"), 702},
                {ZT_T("text_t"), 600}, {ZT_T("ts_t"), 601}, {ZT_T("th_t"), 253},  {ZT_T("tw_t"), 602},
                {ZT_T("ti_t"), 603},  {ZT_T("ds_t"), 604}};
  for (const auto& l : labels) dlg_set_tile(h, l.key, msg_text(l.msg));
  dlg_set_tile(h, ZT_T("ly"), d->s1);
  if (tcol) def_popup(h, tcol, gen_def.des_col, ZT_T("co"), st.co, msg_text(390));
  def_list_str(h, ZT_T("lw"), msg_text(1493), st.lw);
  def_popup(h, st.arrows, ZT_T("NAME"), ZT_T("arr"), d->idx, msg_text(390));
  def_popup(h, st.styles, ZT_T("STYLE"), ZT_T("ts"), st.ts, msg_text(390));
  const struct {
    const zt_char* key;
    double v;
  } nums[] = {{ZT_T("th"), st.th}, {ZT_T("tw"), st.tw}, {ZT_T("ti"), st.ti}, {ZT_T("ds"), st.ds}};
  for (const auto& n : nums) {
    zt_char t[40];
    zt_snprintf(t, 40, ZT_T("%.2f"), n.v);
    dlg_set_tile(h, n.key, t);
  }
  const struct {
    const zt_char* key;
    void* cd;
  } binds[] = {{ZT_T("ly"), d},        {ZT_T("co"), &st.co_b}, {ZT_T("lw"), &st.lw_b}, {ZT_T("arr"), d},
               {ZT_T("ts"), &st.ts_b}, {ZT_T("th"), &st.th},   {ZT_T("tw"), &st.tw},   {ZT_T("ti"), &st.ti},
               {ZT_T("ds"), &st.ds},   {ZT_T("help"), (void*)st.title}};
  for (const auto& b : binds) {
    ads_client_data_tile(h, b.key, b.cd);
    ads_action_tile(h, b.key, txt_set_action);
  }
}

// Status 6: the confirmed entities of the typed layer erased.
int erase_work(int status, dlg_def* d, void*) {
  if (status != SET_TXT_LAYER_USED) return RTNORM;
  if (ss_confirm_erase(d->s1) != RTNORM) return RTERROR;
  zt_strcpy_s(d->s3, DLG_S_CAP, d->s1);
  return RTNORM;
}

bool style_ok() {
  zt_char name[TSTYLE_NAME_CAP], font[FONT_FILE_CAP];
  if (popup_val(st.styles, st.ts, ZT_T("STYLE"), name) != RTNORM) return false;
  if (zt_strcmp(name, iso_def.dim_ts) == 0) return true;
  if (popup_val(st.styles, st.ts, ZT_T("FONT"), font) != RTNORM) return false;
  short kind = 0;
  return font_file_check(font, FONT_FILE_CAP, 1, &kind, name) == RTNORM;
}

void apply() {
  zt_char layer[DLG_S_CAP];
  zt_strcpy_s(layer, DLG_S_CAP, st.d.s1);
  if (zt_strlen(layer) > 30) layer[30] = 0;
  rtrim(layer);
  zt_strcpy_s(iso_def.dim_ly, 33, layer);
  zt_snprintf(iso_def.dim_ly_ins, 37, ZT_T("%s_INS"), iso_def.dim_ly);
  zt_char v[TSTYLE_NAME_CAP];
  zt_char lw[DLG_LIST_TEXT + 1];
  if (zt_strcmp(st.lw, ZT_T("0")) == 0) iso_def.dim_ly_r = LAYER_LW_DEFAULT;
  else if (list_str_val(msg_text(1493), st.lw, lw, DLG_LIST_TEXT + 1) == RTNORM) iso_def.dim_ly_r = zt_strtod(lw, nullptr);
  if (popup_val(st.styles, st.ts, ZT_T("STYLE"), v) == RTNORM) zt_strcpy_s(iso_def.dim_ts, 35, v);
  if (tcol && popup_val(tcol, st.co, ZT_T("COLOR_N"), v) == RTNORM)
    iso_def.dim_ly_n = (int32_t)zt_strtol(v, nullptr, 10);
  if (popup_val(st.arrows, st.d.idx, ZT_T("NAME"), v) == RTNORM) {
    rtrim(v);
    zt_strcpy_s(iso_def.dim_ar, 35, v);
  }
  iso_def.dim_th = st.th;
  iso_def.dim_tw = st.tw;
  iso_def.dim_ti = st.ti;
  iso_def.dim_ds = st.ds;
}

int write_rows() {
  const ann_set_row rows[] = {
      {ZT_T("ISO_DIM_LY"), iso_def.dim_ly, 1, iso_def.dim_ly_n, 1, iso_def.dim_ly_r},
      {ZT_T("ISO_DIM_AR"), iso_def.dim_ar, 0, 0, 0, 0},
      {ZT_T("ISO_DIM_TS"), iso_def.dim_ts, 0, 0, 0, 0},
      {ZT_T("ISO_DIM_TH"), nullptr, 0, 0, 1, iso_def.dim_th},
      {ZT_T("ISO_DIM_TW"), nullptr, 0, 0, 1, iso_def.dim_tw},
      {ZT_T("ISO_DIM_TI"), nullptr, 0, 0, 1, iso_def.dim_ti},
      {ZT_T("ISO_DIM_DS"), nullptr, 0, 0, 1, iso_def.dim_ds},
  };
  return ann_set_write(ZT_T("ISO_DIM_"), rows, (int)(sizeof rows / sizeof rows[0]));
}

int run() {
  dlg_def* d = &st.d;
  dlg_rec_reset(d);
  dlg_put(d->name, ZT_T("set_txt"));
  dlg_put(d->s1, iso_def.dim_ly);
  dlg_put(d->s3, ZT_T("~~~~~~~~~~"));
  st.co_b = set_txt_buf{st.co, DLG_IDX_CAP};
  st.lw_b = set_txt_buf{st.lw, DLG_IDX_CAP};
  st.ts_b = set_txt_buf{st.ts, DLG_IDX_CAP};
  zt_char pattern[ZT_PATH_CAP + 20];
  zt_snprintf(pattern, ZT_PATH_CAP + 20, ZT_T("%s\\ISO_A*.DWG"), path_iso);
  if (dbft_define(st.arrows, ZT_T("NAME"), nullptr) != RTNORM) return RTERROR;
  if (dir_to_table(pattern, st.arrows, 0) != RTNORM) {
    zt_char text[ZT_PATH_CAP + 300];
    zt_snprintf(text, ZT_PATH_CAP + 300, ZT_T("%s %s"), msg_text(697), pattern);
    ok_1_n(dcl_id, msg_text(448), text, 80);
    return RTERROR;
  }
  if (popup_idx(st.arrows, ZT_T("NAME"), iso_def.dim_ar, d->idx) != RTNORM) zt_strcpy_s(d->idx, DLG_IDX_CAP, ZT_T("0"));
  if (tstyle_load(st.styles) != RTNORM) return RTERROR;
  if (popup_idx(st.styles, ZT_T("STYLE"), iso_def.dim_ts, st.ts) != RTNORM) zt_strcpy_s(st.ts, DLG_IDX_CAP, ZT_T("0"));
  zt_char c[8];
  zt_snprintf(c, 8, ZT_T("%3d"), (int)iso_def.dim_ly_n);
  if (!tcol || popup_idx(tcol, ZT_T("COLOR_N"), c, st.co) != RTNORM) zt_strcpy_s(st.co, DLG_IDX_CAP, ZT_T("0"));
  zt_char lw[16];
  zt_snprintf(lw, 16, ZT_T("%4.2f"), iso_def.dim_ly_r);
  if (iso_def.dim_ly_r == LAYER_LW_DEFAULT || list_str_idx(msg_text(1493), lw, st.lw, DLG_IDX_CAP) != RTNORM)
    zt_strcpy_s(st.lw, DLG_IDX_CAP, ZT_T("0"));
  st.th = iso_def.dim_th;
  st.tw = iso_def.dim_tw;
  st.ti = iso_def.dim_ti;
  st.ds = iso_def.dim_ds;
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

int dlg_iso_dim_txt(const zt_char* title) {
  st.title = title ? title : ZT_T("");
  st.styles = dbft_new();
  st.arrows = dbft_new();
  int rc = RTERROR;
  if (st.styles && st.arrows) rc = run();
  st.styles = dbft_free(st.styles);
  st.arrows = dbft_free(st.arrows);
  return rc;
}
