// The dialog "iso_crt": the sheet settings shared by isometric and spool
// sheets (scale, shortest and longest drawn pipe, the sheet-cut mode, the
// colours and lineweights of the sheet layers), kept in iso_def and, when
// the project allows it and the user agrees, in the ISO_FRM_ rows of the
// project settings table.
#include "annotation/ann_setup.h"
#include "base/str.h"
#include "cadkit/dlg.h"
#include "cadkit/help.h"
#include "cadkit/layer.h"
#include "cadkit/msgbox.h"
#include "isometric/iso_set.h"
#include "isometric/isometric.h"
#include "records/cat_tab.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

// The dialog's descriptor, the group records of the colour popups and the
// cut choice, and the texts of the edit boxes and lineweight lists.
struct crt_dlg {
  dlg_def d, ly_co, nmto_co, rb_cut;
  zt_char scale[ISO_NUM_CAP], min[ISO_NUM_CAP], max[ISO_NUM_CAP], max_3d[ISO_NUM_CAP], max_c[ISO_NUM_CAP];
  zt_char lw[ISO_NUM_CAP], lw_no[ISO_NUM_CAP];
};
crt_dlg cd;

bool is(const zt_char* a, const zt_char* b) { return zt_strcmp(a, b) == 0; }

struct num_tile {
  const zt_char* key;
  zt_char* buf;
  int label;
  const zt_char* fmt;
};
const num_tile* num_tiles(size_t* n) {
  static const num_tile tiles[] = {{ZT_T("scale"), cd.scale, 687, ZT_T("%10.2f")},
                                   {ZT_T("min"), cd.min, 688, ZT_T("%10.0f")},
                                   {ZT_T("max"), cd.max, 689, ZT_T("%10.0f")},
                                   {ZT_T("max_3d"), cd.max_3d, 722, ZT_T("%10.0f")},
                                   {ZT_T("max_c"), cd.max_c, 723, ZT_T("%10.0f")}};
  *n = sizeof tiles / sizeof tiles[0];
  return tiles;
}

// The list index of a lineweight: "0" for the default, else its item of
// message 1493 ("0" when it is not there).
void lw_idx(double v, zt_char* out) {
  zt_char t[ISO_NUM_CAP];
  zt_snprintf(t, ISO_NUM_CAP, ZT_T("%4.2f"), v);
  if (v == LAYER_LW_DEFAULT || list_str_idx(msg_text(1493), t, out, ISO_NUM_CAP) != RTNORM)
    zt_strcpy_s(out, ISO_NUM_CAP, ZT_T("0"));
}
double lw_of(const zt_char* idx, double old) {
  if (is(idx, ZT_T("0"))) return LAYER_LW_DEFAULT;
  zt_char item[DLG_LIST_TEXT + 1];
  if (list_str_val(msg_text(1493), idx, item, DLG_LIST_TEXT + 1) != RTNORM) return old;
  return zt_strtod(item, nullptr);
}

void colour_idx(int32_t colour, zt_char* out) {
  zt_char c[16];
  zt_snprintf(c, 16, ZT_T("%3d"), (int)colour);
  if (!tcol || popup_idx(tcol, ZT_T("COLOR_N"), c, out, DLG_IDX_CAP) != RTNORM) zt_strcpy_s(out, DLG_IDX_CAP, ZT_T("0"));
}
int32_t colour_of(const zt_char* idx, int32_t old) {
  zt_char c[16];
  if (!tcol || popup_val(tcol, idx, ZT_T("COLOR_N"), c) != RTNORM) return old;
  return (int32_t)zt_strtol(c, nullptr, 10);
}

void fill() {
  zt_snprintf(cd.scale, ISO_NUM_CAP, ZT_T("%10.2f"), iso_def.frm_sc);
  zt_snprintf(cd.min, ISO_NUM_CAP, ZT_T("%10.0f"), iso_def.frm_mi);
  zt_snprintf(cd.max, ISO_NUM_CAP, ZT_T("%10.0f"), iso_def.frm_ma);
  zt_snprintf(cd.max_3d, ISO_NUM_CAP, ZT_T("%10.0f"), iso_def.frm_m3);
  zt_snprintf(cd.max_c, ISO_NUM_CAP, ZT_T("%10.0f"), iso_def.frm_m3_n);
  colour_idx(iso_def.frm_co, cd.ly_co.idx);
  colour_idx(iso_def.frm_nm, cd.nmto_co.idx);
  lw_idx(iso_def.frm_co_r, cd.lw);
  lw_idx(iso_def.frm_nm_r, cd.lw_no);
  zt_snprintf(cd.rb_cut.s1, DLG_S_CAP, ZT_T("cut_%d"), (int)iso_def.frm_ct + 1);
}

void setup(ads_hdlg h, dlg_def* d, void*) {
  dlg_set_tile(h, ZT_T("iso_crt"), d->title);
  const struct {
    const zt_char* key;
    int msg;
  } labels[] = {{ZT_T("scale_t"), 687}, {ZT_T("min_t"), 688},     {ZT_T("max_t"), 689},
                {ZT_T("max_3d_t"), 722}, {ZT_T("max_c_t"), 723},  {ZT_T("ly_co_t"), 725},
                {ZT_T("lw_t"), 1495},   {ZT_T("nmto_co_t"), 333}, {ZT_T("lw_no_t"), 1496},
                {ZT_T("cut_t"), 691}};
  for (const auto& l : labels) dlg_set_tile(h, l.key, msg_text(l.msg));
  size_t n = 0;
  const num_tile* tiles = num_tiles(&n);
  for (size_t i = 0; i < n; i++) {
    dlg_set_tile(h, tiles[i].key, tiles[i].buf);
    ads_client_data_tile(h, tiles[i].key, tiles[i].buf);
    ads_action_tile(h, tiles[i].key, iso_crt_action);
  }
  def_popup(h, tcol, gen_def.des_col, ZT_T("ly_co"), cd.ly_co.idx, msg_text(390));
  def_popup(h, tcol, gen_def.des_col, ZT_T("nmto_co"), cd.nmto_co.idx, msg_text(390));
  def_list_str(h, ZT_T("lw"), msg_text(1493), cd.lw);
  def_list_str(h, ZT_T("lw_no"), msg_text(1493), cd.lw_no);
  dlg_set_tile(h, ZT_T("rb_cut"), cd.rb_cut.s1);
  const struct {
    const zt_char* key;
    void* data;
  } bound[] = {{ZT_T("ly_co"), &cd.ly_co}, {ZT_T("nmto_co"), &cd.nmto_co}, {ZT_T("lw"), cd.lw},
               {ZT_T("lw_no"), cd.lw_no},  {ZT_T("rb_cut"), &cd.rb_cut},   {ZT_T("help"), d}};
  for (const auto& b : bound) {
    ads_client_data_tile(h, b.key, b.data);
    ads_action_tile(h, b.key, iso_crt_action);
  }
#if ZT_HOST_PLATFORM == 2
  for (const zt_char* k : {ZT_T("cut_1"), ZT_T("cut_2"), ZT_T("cut_3")}) {
    ads_client_data_tile(h, k, &cd.rb_cut);
    ads_action_tile(h, k, iso_crt_action);
  }
#endif
}

void store() {
  iso_def.frm_sc = zt_strtod(cd.scale, nullptr);
  iso_def.frm_mi = zt_strtod(cd.min, nullptr);
  iso_def.frm_ma = zt_strtod(cd.max, nullptr);
  iso_def.frm_m3 = zt_strtod(cd.max_3d, nullptr);
  iso_def.frm_m3_n = (double)(int32_t)zt_strtod(cd.max_c, nullptr);
  iso_def.frm_co = colour_of(cd.ly_co.idx, iso_def.frm_co);
  iso_def.frm_nm = colour_of(cd.nmto_co.idx, iso_def.frm_nm);
  const zt_char* cut = cd.rb_cut.s1;
  if (zt_strlen(cut) > 4 && cut[4] >= ZT_T('1') && cut[4] <= ZT_T('9')) iso_def.frm_ct = (short)(cut[4] - ZT_T('1'));
  iso_def.frm_co_r = lw_of(cd.lw, iso_def.frm_co_r);
  iso_def.frm_nm_r = lw_of(cd.lw_no, iso_def.frm_nm_r);
}

int write_rows() {
  const ann_set_row rows[] = {
      {ZT_T("ISO_FRM_SC"), nullptr, 0, 0, 1, iso_def.frm_sc},
      {ZT_T("ISO_FRM_MI"), nullptr, 0, 0, 1, iso_def.frm_mi},
      {ZT_T("ISO_FRM_MA"), nullptr, 0, 0, 1, iso_def.frm_ma},
      {ZT_T("ISO_FRM_M3"), nullptr, 1, (int32_t)iso_def.frm_m3_n, 1, iso_def.frm_m3},
      {ZT_T("ISO_FRM_CO"), nullptr, 1, iso_def.frm_co, 1, iso_def.frm_co_r},
      {ZT_T("ISO_FRM_NM"), nullptr, 1, iso_def.frm_nm, 1, iso_def.frm_nm_r},
      {ZT_T("ISO_FRM_CT"), nullptr, 1, iso_def.frm_ct, 0, 0}};
  return ann_set_write(ZT_T("ISO_FRM_"), rows, (int)(sizeof rows / sizeof rows[0]));
}

}  // namespace

int iso_number_tile(ads_callback_packet* cpkt, const zt_char* key, int label, const zt_char* fmt, zt_char* out) {
  if (!cpkt || !key || !fmt || !out) return RTERROR;
  zt_char v[201];
  zt_strcpy_s(v, 201, cpkt->value ? cpkt->value : ZT_T(""));
  ltrim(v);
  zt_char test[201];
  zt_strcpy_s(test, 201, v);
  if (!str_is_real(test)) {
    zt_char text[600];
    zt_snprintf(text, 600, ZT_T("%s %s %s"), msg_text(446), msg_text(label), msg_text(424));
    ok_1(dcl_id, msg_text(448), text);
    ads_mode_tile(cpkt->dialog, key, MODE_SETFOCUS);
    ads_mode_tile(cpkt->dialog, key, MODE_SETSEL);
  }
  zt_snprintf(out, ISO_NUM_CAP, fmt, zt_strtod(v, nullptr));
  ads_set_tile(cpkt->dialog, key, out);
  return RTNORM;
}

int iso_crt() {
  dlg_def* d = &cd.d;
  for (dlg_def* r : {&cd.d, &cd.ly_co, &cd.nmto_co, &cd.rb_cut}) dlg_rec_reset(r);
  dlg_put(d->name, ZT_T("iso_crt"));
  dlg_put(d->help_key, ZT_T("iso_crt"));
  dlg_put(d->title, msg_text(714));
  dlg_put(d->tut_page, ZT_T("_c09"));
  dlg_put(d->vid_page, ZT_T("_09_03"));
  fill();
  int status = DLGCANCEL;
  if (dlg_run(dcl_id, d, nullptr, DLG_MISSING_MSG, setup, nullptr, nullptr, &status) != RTNORM) return RTERROR;
  if (status != DLGOK) return RTERROR;
  store();
  return write_rows();
}

void iso_crt_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (!cpkt || !cpkt->client_data || dlg_cb_key(cpkt, key) != RTNORM) return;
  const zt_char* v = cpkt->value ? cpkt->value : ZT_T("");
  size_t n = 0;
  const num_tile* tiles = num_tiles(&n);
  for (size_t i = 0; i < n; i++)
    if (is(key, tiles[i].key)) {
      iso_number_tile(cpkt, key, tiles[i].label, tiles[i].fmt, (zt_char*)cpkt->client_data);
      return;
    }
  if (is(key, ZT_T("ly_co")) || is(key, ZT_T("nmto_co"))) {
    zt_strcpy_s(((dlg_def*)cpkt->client_data)->idx, DLG_IDX_CAP, v);
  } else if (is(key, ZT_T("lw")) || is(key, ZT_T("lw_no"))) {
    zt_strcpy_s((zt_char*)cpkt->client_data, ISO_NUM_CAP, v);
  } else if (is(key, ZT_T("rb_cut"))) {
    zt_strcpy_s(((dlg_def*)cpkt->client_data)->s1, DLG_S_CAP, v);
  } else if (is(key, ZT_T("cut_1")) || is(key, ZT_T("cut_2")) || is(key, ZT_T("cut_3"))) {
    // A radio button's own callback (ZWCAD hosts): its key is the choice.
    if (is(v, ZT_T("1"))) zt_strcpy_s(((dlg_def*)cpkt->client_data)->s1, DLG_S_CAP, key);
  } else if (is(key, ZT_T("help"))) {
    auto* d = (dlg_def*)cpkt->client_data;
    win_help_v(d->help_key, d->title, d->tut_page, d->vid_page);
  }
}
