// The dialog "set_txt" for the material lists of one sheet kind: the layer
// with its colour and line weight (and the erasure of what already lies on
// a layer typed in), the tag drawing, the text style, height, width factor,
// TI value and row distance; kept in the settings record and, when the
// project allows it and the user agrees, in the project settings table.
#include "annotation/ann_setup.h"
#include "base/dbft.h"
#include "base/str.h"
#include "cadkit/dlg.h"
#include "cadkit/help.h"
#include "cadkit/layer.h"
#include "cadkit/msgbox.h"
#include "cadkit/set_txt.h"
#include "cadkit/tstyle.h"
#include "isomto/mto.h"
#include "records/cat_tab.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

const size_t k_num_cap = 41;
const size_t k_msg_cap = ZT_PATH_CAP + 100;

// What the dialog holds between its openings. The layer descriptor keeps
// the layer entry (s1) and the layer last erased from the dialog (s3); the
// tag descriptor the index of the tag drawing (idx).
struct txt_dlg {
  dlg_def d, tag;
  dbft* styles;
  dbft* tags;
  zt_char co[DLG_IDX_CAP], lw[DLG_IDX_CAP], ts[k_num_cap];
  zt_char th[k_num_cap], tw[k_num_cap], ti[k_num_cap], ds[k_num_cap];
  set_txt_buf lw_buf;
  zt_char title[DLG_NAME_CAP];
};
txt_dlg td;

bool is(const zt_char* a, const zt_char* b) { return zt_strcmp(a, b) == 0; }

void setup(ads_hdlg h, dlg_def* d, void*) {
  dlg_set_tile(h, ZT_T("set_txt"), td.title);
  const struct {
    const zt_char* key;
    int msg;
  } labels[] = {{ZT_T("ly_t"), 598},  {ZT_T("co_t"), 599}, {ZT_T("lw_t"), 1494}, {ZT_T("arr_t"), 762},
                {ZT_T("text_t"), 600}, {ZT_T("ts_t"), 601}, {ZT_T("th_t"), 253}, {ZT_T("tw_t"), 602},
                {ZT_T("ti_t"), 603},  {ZT_T("ds_t"), 763}};
  for (const auto& l : labels) dlg_set_tile(h, l.key, msg_text(l.msg));
  dlg_set_tile(h, ZT_T("ly"), d->s1);
  def_popup(h, tcol, gen_def.des_col, ZT_T("co"), td.co, msg_text(390));
  def_list_str(h, ZT_T("lw"), msg_text(1493), td.lw);
  def_popup(h, td.tags, ZT_T("NAME"), ZT_T("arr"), td.tag.idx, msg_text(390));
  def_popup(h, td.styles, ZT_T("STYLE"), ZT_T("ts"), td.ts, msg_text(390));
  const struct {
    const zt_char* key;
    void* data;
  } bound[] = {{ZT_T("ly"), d},     {ZT_T("co"), td.co},  {ZT_T("arr"), &td.tag}, {ZT_T("ts"), td.ts},
               {ZT_T("th"), td.th}, {ZT_T("tw"), td.tw},  {ZT_T("ti"), td.ti},    {ZT_T("ds"), td.ds},
               {ZT_T("help"), td.title}};
  for (const auto& b : bound) {
    ads_client_data_tile(h, b.key, b.data);
    ads_action_tile(h, b.key, mto_txt_action);
  }
  dlg_set_tile(h, ZT_T("th"), td.th);
  dlg_set_tile(h, ZT_T("tw"), td.tw);
  dlg_set_tile(h, ZT_T("ti"), td.ti);
  dlg_set_tile(h, ZT_T("ds"), td.ds);
  ads_client_data_tile(h, ZT_T("lw"), &td.lw_buf);
  ads_action_tile(h, ZT_T("lw"), txt_set_action);
}

// Status 6: the confirmed entities of the typed layer erased; that layer is
// not offered again while the dialog runs.
int erase_work(int status, dlg_def* d, void*) {
  if (status != SET_TXT_LAYER_USED) return RTNORM;
  if (ss_confirm_erase(d->s1) != RTNORM) return RTERROR;
  zt_strcpy_s(d->s3, DLG_S_CAP, d->s1);
  return RTNORM;
}

// The chosen style's font, tested only when the style changed.
bool style_ok(const mto_def* set) {
  zt_char name[TSTYLE_NAME_CAP], font[FONT_FILE_CAP];
  if (popup_val(td.styles, td.ts, ZT_T("STYLE"), name) != RTNORM) return false;
  if (zt_stricmp(name, set->mto_ts) == 0) return true;
  if (popup_val(td.styles, td.ts, ZT_T("FONT"), font) != RTNORM) return false;
  short kind = 0;
  return font_file_check(font, FONT_FILE_CAP, 1, &kind, name) == RTNORM;
}

// The tag drawings MTO_T* of the isometric symbols, without the numbered
// variants (names ending in a digit).
int tags_read(const mto_def* set) {
  zt_char pattern[k_msg_cap];
  zt_snprintf(pattern, k_msg_cap, ZT_T("%s\\MTO_T*.DWG"), path_iso);
  td.tags = dbft_new();
  if (!td.tags || dbft_define(td.tags, ZT_T("NAME"), ZT_T("")) != RTNORM) return RTERROR;
  if (dir_to_table(pattern, td.tags, 0) != RTNORM) {
    zt_char text[k_msg_cap];
    zt_snprintf(text, k_msg_cap, ZT_T("%s %s"), msg_text(761), pattern);
    ok_1_n(dcl_id, msg_text(448), text, 80);
    return RTERROR;
  }
  for (td.tags->curr = td.tags->head; td.tags->curr;) {
    zt_char name[TSTYLE_NAME_CAP];
    if (dbft_field(ZT_T("NAME"), td.tags, name) != RTNORM) return RTERROR;
    size_t n = zt_strlen(name);
    if (n && name[n - 1] >= ZT_T('0') && name[n - 1] <= ZT_T('9')) {
      if (dbft_delete(td.tags) != RTNORM) return RTERROR;
    } else {
      td.tags->curr = td.tags->curr->next;
    }
  }
  zt_char want[40];
  zt_strcpy_s(want, 40, set->mto_gx_c);
  rtrim(want);
  popup_idx(td.tags, ZT_T("NAME"), want, td.tag.idx);
  return RTNORM;
}

void apply(mto_def* set) {
  zt_char v[DLG_S_CAP];
  zt_strcpy_s(v, 31, td.d.s1);  // the first 30 characters
  rtrim(v);
  zt_strcpy_s(set->mto_ly, 33, v);
  zt_char lw[DLG_LIST_TEXT + 1];
  if (is(td.lw, ZT_T("0")))
    set->mto_ly_r = LAYER_LW_DEFAULT;
  else if (list_str_val(msg_text(1493), td.lw, lw, DLG_LIST_TEXT + 1) == RTNORM)
    set->mto_ly_r = zt_strtod(lw, nullptr);
  zt_char name[TSTYLE_NAME_CAP];
  if (popup_val(td.styles, td.ts, ZT_T("STYLE"), name) == RTNORM) {
    rtrim(name);
    zt_strcpy_s(set->mto_ts, 33, name);
  }
  if (tcol && popup_val(tcol, td.co, ZT_T("COLOR_N"), v) == RTNORM) set->mto_ly_n = (int32_t)zt_strtol(v, nullptr, 10);
  if (popup_val(td.tags, td.tag.idx, ZT_T("NAME"), name) == RTNORM) {
    rtrim(name);
    zt_strcpy_s(set->mto_gx_c, 33, name);
  }
  set->mto_th = zt_strtod(td.th, nullptr);
  set->mto_tw = zt_strtod(td.tw, nullptr);
  set->mto_ti = zt_strtod(td.ti, nullptr);
  set->mto_tb_r = zt_strtod(td.ds, nullptr);
}

int write_rows(const zt_char* prefix, const mto_def* s) {
  const struct {
    const zt_char* suffix;
    const zt_char* c;
    short has_n;
    int32_t n;
    short has_r;
    double r;
  } parts[] = {{ZT_T("MTO_LY"), s->mto_ly, 1, s->mto_ly_n, 1, s->mto_ly_r},
               {ZT_T("MTO_GX"), s->mto_gx_c, 0, 0, 0, 0},
               {ZT_T("MTO_TS"), s->mto_ts, 0, 0, 0, 0},
               {ZT_T("MTO_TH"), nullptr, 0, 0, 1, s->mto_th},
               {ZT_T("MTO_TW"), nullptr, 0, 0, 1, s->mto_tw},
               {ZT_T("MTO_TI"), nullptr, 0, 0, 1, s->mto_ti},
               {ZT_T("MTO_TB"), nullptr, 0, 0, 1, s->mto_tb_r}};
  const int n = (int)(sizeof parts / sizeof parts[0]);
  zt_char codes[n][16];
  ann_set_row rows[n];
  for (int i = 0; i < n; i++) {
    zt_snprintf(codes[i], 16, ZT_T("%s%s"), prefix, parts[i].suffix);
    rows[i] = ann_set_row{codes[i], parts[i].c, parts[i].has_n, parts[i].n, parts[i].has_r, parts[i].r};
  }
  zt_char rows_prefix[16];
  zt_snprintf(rows_prefix, 16, ZT_T("%sMTO_"), prefix);
  return ann_set_write(rows_prefix, rows, n);
}

int run(short kind_code) {
  mto_def* set = mto_def_of(kind_code);
  dlg_rec_reset(&td.d);
  dlg_rec_reset(&td.tag);
  dlg_put(td.d.name, ZT_T("set_txt"));
  dlg_put(td.d.s1, set->mto_ly);
  dlg_put(td.d.s3, ZT_T("~~~~~~~~~~"));
  zt_snprintf(td.title, DLG_NAME_CAP, ZT_T("%s: %s"), msg_text(764), msg_text(kind_code == 1 ? 1017 : 1018));
  td.lw_buf = set_txt_buf{td.lw, DLG_IDX_CAP};
  td.styles = dbft_new();
  if (!td.styles || tstyle_load(td.styles) != RTNORM) return RTERROR;
  if (popup_idx(td.styles, ZT_T("STYLE"), set->mto_ts, td.ts, DLG_IDX_CAP) != RTNORM)
    zt_strcpy_s(td.ts, k_num_cap, ZT_T("0"));
  zt_char c[16];
  zt_snprintf(c, 16, ZT_T("%3d"), (int)set->mto_ly_n);
  if (!tcol || popup_idx(tcol, ZT_T("COLOR_N"), c, td.co) != RTNORM) zt_strcpy_s(td.co, DLG_IDX_CAP, ZT_T("0"));
  zt_snprintf(c, 16, ZT_T("%4.2f"), set->mto_ly_r);
  if (set->mto_ly_r == LAYER_LW_DEFAULT || list_str_idx(msg_text(1493), c, td.lw) != RTNORM)
    zt_strcpy_s(td.lw, DLG_IDX_CAP, ZT_T("0"));
  if (tags_read(set) != RTNORM) return RTERROR;
  const struct {
    zt_char* out;
    double v;
  } nums[] = {{td.th, set->mto_th}, {td.tw, set->mto_tw}, {td.ti, set->mto_ti}, {td.ds, set->mto_tb_r}};
  for (const auto& n : nums) zt_snprintf(n.out, k_num_cap, ZT_T("%5.2f"), n.v);
  int status = DLGCANCEL;
  for (;;) {
    if (dlg_run(dcl_id, &td.d, nullptr, DLG_MISSING_MSG, setup, erase_work, nullptr, &status) != RTNORM)
      return RTERROR;
    if (status != DLGOK || style_ok(set)) break;
  }
  td.styles = dbft_free(td.styles);
  if (status != DLGOK) return RTERROR;
  apply(set);
  return write_rows(kind_code == 1 ? ZT_T("ISO_") : ZT_T("SPL_"), set);
}

}  // namespace

int dlg_mto_txt(short kind_code) {
  if (kind_code != 1 && kind_code != 2) return RTERROR;
  td.styles = td.tags = nullptr;
  int rc = run(kind_code);
  td.styles = dbft_free(td.styles);
  td.tags = dbft_free(td.tags);
  return rc;
}

void mto_txt_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (!cpkt || !cpkt->client_data || dlg_cb_key(cpkt, key) != RTNORM) return;
  ads_hdlg h = cpkt->dialog;
  const zt_char* value = cpkt->value ? cpkt->value : ZT_T("");
  if (is(key, ZT_T("help"))) {
    win_help(ZT_T("set_txt_mt"), (const zt_char*)cpkt->client_data);
  } else if (is(key, ZT_T("ly"))) {
    auto* d = (dlg_def*)cpkt->client_data;
    zt_char name[DLG_S_CAP];
    zt_strcpy_s(name, DLG_S_CAP, value);
    ann_layer_clean(name);
    ads_set_tile(h, ZT_T("ly"), name);
    zt_strcpy_s(d->s1, DLG_S_CAP, name);
    if (!is(d->s1, d->s3) && ss_layer_confirm(d->s1, msg_text(325), msg_text(189), msg_text(326)) == RTNORM)
      ads_done_dialog(h, SET_TXT_LAYER_USED);
  } else if (is(key, ZT_T("co"))) {
    zt_strcpy_s((zt_char*)cpkt->client_data, DLG_IDX_CAP, value);
  } else if (is(key, ZT_T("arr"))) {
    zt_strcpy_s(((dlg_def*)cpkt->client_data)->idx, DLG_IDX_CAP, value);
  } else if (is(key, ZT_T("ts"))) {
    zt_char v[31];
    zt_strcpy_s(v, 31, value);
    ltrim(v);
    rtrim(v);
    zt_strupr(v);
    zt_strcpy_s((zt_char*)cpkt->client_data, k_num_cap, v);
  } else if (is(key, ZT_T("th")) || is(key, ZT_T("tw")) || is(key, ZT_T("ti")) || is(key, ZT_T("ds"))) {
    zt_char text[k_num_cap];
    zt_strcpy_s(text, k_num_cap, value);
    rtrim(text);
    double v = 0;
    if (tile_real(dcl_id, h, key, text, &v, msg_text(446), msg_text(402)) != RTNORM) return;
    auto* out = (zt_char*)cpkt->client_data;
    zt_snprintf(out, k_num_cap, ZT_T("%5.2f"), v);
    ads_set_tile(h, key, out);
  }
}
