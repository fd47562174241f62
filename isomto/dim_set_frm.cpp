// The dialog "iso_dim_frm": per component class (the first 14 rows of the
// class table) which points get dimensions, as three columns of toggles
// with a popup each, and the switches of overall dimensions, weld marks,
// pipe-class change marks and insulation bands.
//
// The flag strings hold one digit per class. In the dialog a digit d of 1
// or more is the toggle on with popup index d - 1 (C1, C2: 1 each flanged
// or other end, 2 the centre; C3: 1 the centre, 2 to 5 connection 1 to 4).
#include "annotation/ann_setup.h"
#include "base/dbft.h"
#include "base/str.h"
#include "cadkit/dlg.h"
#include "cadkit/help.h"
#include "isomto/dim_pts.h"
#include "isomto/dim_set.h"
#include "records/cat_tab.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

const int k_pos = 14;    // classes in the dialog
const int k_len = 15;    // a flag string as stored
const int k_num = 8;     // a switch text

struct frm_state {
  dlg_def d;
  zt_char tog[3][k_len + 1], idx[3][k_len + 1];
  zt_char tot[k_num], wld[k_num], pcla[k_num], ins[k_num];
  zt_char cls[k_pos][7], des[k_pos][DLG_ROW_CAP];
};
frm_state st;

const zt_char k_col[3] = {ZT_T('f'), ZT_T('n'), ZT_T('d')};

void read_flags() {
  for (int k = 0; k < 3; k++) {
    const zt_char* s = iso_def.dim_c[k];
    size_t n = zt_strlen(s);
    for (int i = 0; i < k_len; i++) {
      zt_char c = i < (int)n ? s[i] : ZT_T('0');
      bool on = c != ZT_T('0') && c >= ZT_T('1') && c <= ZT_T('9');
      st.tog[k][i] = on ? ZT_T('1') : ZT_T('0');
      st.idx[k][i] = on ? (zt_char)(c - 1) : ZT_T('0');
    }
    st.tog[k][k_len] = st.idx[k][k_len] = 0;
  }
}

void write_flags() {
  for (int k = 0; k < 3; k++) {
    zt_char out[k_len + 1];
    for (int i = 0; i < k_len; i++) {
      zt_char t = st.tog[k][i], x = st.idx[k][i];
      if (i >= k_pos || t == ZT_T('0')) out[i] = ZT_T('0');
      else if (k < 2) out[i] = x == ZT_T('1') ? ZT_T('2') : ZT_T('1');
      else out[i] = x >= ZT_T('0') && x <= ZT_T('4') ? (zt_char)(x + 1) : ZT_T('1');
    }
    out[k_len] = 0;
    zt_strcpy_s(iso_def.dim_c[k], 33, out);
  }
}

// The first 14 classes and their descriptions; RTERROR for a shorter table.
int classes_read() {
  if (!tcls) return RTERROR;
  int cp = dbft_field_pos(tcls, ZT_T("CLS")), dp = dbft_field_pos(tcls, gen_def.des_col);
  if (cp <= 0) return RTERROR;
  txt_node* r = tcls->head;
  for (int i = 0; i < k_pos; i++, r = r->next) {
    if (!r) return RTERROR;
    txt_node* c = dbft_value_node(r, cp);
    txt_node* d = dp > 0 ? dbft_value_node(r, dp) : nullptr;
    dim_cut(st.cls[i], 7, c && c->txt ? c->txt : ZT_T(""), 6);
    zt_strcpy_s(st.des[i], DLG_ROW_CAP, d && d->txt ? d->txt : ZT_T(""));
    rtrim(st.des[i]);
  }
  return RTNORM;
}

void setup(ads_hdlg h, dlg_def* d, void*) {
  dlg_set_tile(h, ZT_T("iso_dim_frm"), msg_text(696));
  const zt_char* titles[] = {ZT_T("title_1"), ZT_T("title_2"), ZT_T("title_3"), ZT_T("title_4")};
  for (int i = 0; i < 4; i++) dlg_set_tile(h, titles[i], msg_text(480 + i));
  struct sw {
    const zt_char* key;
    const zt_char* label;
    int msg;
    zt_char* text;
  } sws[] = {{ZT_T("tot"), ZT_T("tot_t"), 1187, st.tot},
             {ZT_T("wld"), ZT_T("wld_t"), 605, st.wld},
             {ZT_T("pcla"), ZT_T("pcla_t"), 1192, st.pcla},
             {ZT_T("ins"), ZT_T("ins_t"), 1200, st.ins}};
  for (const sw& s : sws) {
    dlg_set_tile(h, s.label, msg_text(s.msg));
    dlg_set_tile(h, s.key, s.text);
    ads_client_data_tile(h, s.key, s.text);
    ads_action_tile(h, s.key, iso_dim_frm_action);
  }
  for (int i = 0; i < k_pos; i++) {
    int r = 11 + i;
    zt_char key[DLG_KEY_CAP];
    zt_snprintf(key, DLG_KEY_CAP, ZT_T("%d_t"), r);
    dlg_set_tile(h, key, st.des[i]);
    for (int k = 0; k < 3; k++) {
      zt_char one[2] = {st.tog[k][i], 0}, ix[2] = {st.idx[k][i], 0};
      zt_snprintf(key, DLG_KEY_CAP, ZT_T("%c%2d"), k_col[k], r);
      dlg_set_tile(h, key, one);
      ads_client_data_tile(h, key, st.tog[k]);
      ads_action_tile(h, key, iso_dim_frm_action);
      zt_snprintf(key, DLG_KEY_CAP, ZT_T("%c%2d_pop"), k_col[k], r);
      int msg = k == 2 ? 485 : zt_strcmp(st.cls[i], ZT_T("FLANGE")) == 0 ? 486 : 487;
      def_list_str(h, key, msg_text(msg), ix);
      ads_mode_tile(h, key, one[0] == ZT_T('0') ? MODE_DISABLE : MODE_ENABLE);
      ads_client_data_tile(h, key, st.idx[k]);
      ads_action_tile(h, key, iso_dim_frm_action);
    }
  }
  ads_client_data_tile(h, ZT_T("help"), d);
  ads_action_tile(h, ZT_T("help"), iso_dim_frm_action);
}

short num(const zt_char* s) { return (short)zt_strtol(s, nullptr, 10); }

}  // namespace

void iso_dim_frm_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (!cpkt || dlg_cb_key(cpkt, key) != RTNORM) return;
  const zt_char* v = cpkt->value ? cpkt->value : ZT_T("");
  auto* buf = (zt_char*)cpkt->client_data;
  size_t n = zt_strlen(key);
  if (zt_strcmp(key, ZT_T("help")) == 0) {
    auto* d = (dlg_def*)cpkt->client_data;
    if (d) win_help_v(d->help_key, d->title, d->tut_page, d->vid_page);
  } else if (zt_strcmp(key, ZT_T("wld")) == 0 || zt_strcmp(key, ZT_T("tot")) == 0 ||
             zt_strcmp(key, ZT_T("ins")) == 0 || zt_strcmp(key, ZT_T("pcla")) == 0) {
    if (buf) zt_strcpy_s(buf, k_num, v);
  } else if (n == 3 || n == 7) {
    int pos = (int)zt_strtol(key + 1, nullptr, 10) - 11;
    if (!buf || pos < 0 || pos >= k_pos || !v[0]) return;
    buf[pos] = v[0];
    if (n == 3) {
      zt_char pop[DLG_KEY_CAP];
      zt_snprintf(pop, DLG_KEY_CAP, ZT_T("%s_pop"), key);
      ads_mode_tile(cpkt->dialog, pop, v[0] == ZT_T('0') ? MODE_DISABLE : MODE_ENABLE);
    }
  }
}

int dlg_iso_dim_frm() {
  dlg_def* d = &st.d;
  dlg_rec_reset(d);
  dlg_put(d->name, ZT_T("iso_dim_frm"));
  dlg_put(d->title, msg_text(696));
  dlg_put(d->help_key, ZT_T("isod_frm"));
  dlg_put(d->tut_page, ZT_T("_c09"));
  dlg_put(d->vid_page, ZT_T("_09_06"));
  if (classes_read() != RTNORM) return RTERROR;
  read_flags();
  zt_snprintf(st.tot, k_num, ZT_T("%d"), (int)iso_def.dim_df_n);
  zt_snprintf(st.wld, k_num, ZT_T("%d"), (int)iso_def.dim_fw);
  zt_snprintf(st.pcla, k_num, ZT_T("%d"), (int)iso_def.dim_sp_n);
  zt_snprintf(st.ins, k_num, ZT_T("%d"), (int)iso_def.dim_in_n);
  int status = DLGCANCEL;
  if (dlg_run(dcl_id, d, nullptr, DLG_MISSING_MSG, setup, nullptr, nullptr, &status) != RTNORM) return RTERROR;
  if (status != DLGOK) return RTERROR;
  write_flags();
  iso_def.dim_df_n = num(st.tot);
  iso_def.dim_fw = num(st.wld);
  iso_def.dim_sp_n = num(st.pcla);
  iso_def.dim_in_n = num(st.ins);
  const ann_set_row rows[] = {
      {ZT_T("ISO_DIM_C1"), iso_def.dim_c[0], 0, 0, 0, 0},
      {ZT_T("ISO_DIM_C2"), iso_def.dim_c[1], 0, 0, 0, 0},
      {ZT_T("ISO_DIM_C3"), iso_def.dim_c[2], 0, 0, 0, 0},
      {ZT_T("ISO_DIM_DF"), nullptr, 1, iso_def.dim_df_n, 0, 0},
      {ZT_T("ISO_DIM_SP"), nullptr, 1, iso_def.dim_sp_n, 0, 0},
      {ZT_T("ISO_DIM_IN"), nullptr, 1, iso_def.dim_in_n, 0, 0},
      {ZT_T("ISO_DIM_FW"), nullptr, 1, iso_def.dim_fw, 0, 0},
  };
  return ann_set_write(ZT_T("ISO_DIM_"), rows, (int)(sizeof rows / sizeof rows[0]));
}
