// The formats of the 3D annotation definitions: the list "iso_a_frm1" of
// the offered definitions and the format dialog of one ("iso_a_frm2", or
// "iso_a_frm3" for the symbols), whose change is kept in the definitions
// and written into their X and Y rows (or the single row) of the project
// settings.
#include "annotation/ann_setup.h"
#include "base/dbft.h"
#include "base/str.h"
#include "cadkit/dlg.h"
#include "cadkit/help.h"
#include "records/ann3d.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

bool is(const zt_char* a, const zt_char* b) { return zt_strcmp(a, b) == 0; }

// ---- The list --------------------------------------------------------------------

struct list_state {
  dlg_def d;
  dbft* t;
};
list_state ls;

void list_setup(ads_hdlg h, dlg_def* d, void*) {
  dlg_set_tile(h, ZT_T("iso_a_frm1"), msg_text(330));
  dlg_set_tile(h, ZT_T("desc_t"), msg_text(200));
  def_popup(h, ls.t, ZT_T("DESC"), ZT_T("desc"), d->idx, msg_text(390));
  ads_client_data_tile(h, ZT_T("desc"), d);
  ads_action_tile(h, ZT_T("desc"), d3_a_frm1_action);
  ads_action_tile(h, ZT_T("help"), d3_a_frm1_action);
}

int list_work(int status, dlg_def* d, void*) {
  if (status == 5) dlg_d3_a_frm2((int)zt_strtol(d->idx, nullptr, 10) + 1);
  return RTNORM;
}

// ---- The format of one definition --------------------------------------------------

struct frm_state {
  dlg_def d;
  int n;          // the definition
  short cls;      // its text class
  ann_frm_texts t;
  zt_char elev[4], pop[DLG_IDX_CAP];
  zt_char help[DLG_HELP_CAP];
};
frm_state fs;

bool elev_def() { return fs.n == 1 || fs.n == 2; }

const zt_char* blc_label() {
  const ann_kind& k = ann3d_tab[fs.n];
  if (fs.cls == 1) return msg_text(is(fs.t.radio, ZT_T("rb_1")) ? 167 : 168);
  if (fs.cls == 3 && is(k.code, ZT_T("CMP"))) return msg_text(775);
  return msg_text(168);
}

void frm_setup(ads_hdlg h, dlg_def* d, void*) {
  const ann_kind& k = ann3d_tab[fs.n];
  dlg_set_tile(h, d->name, d->title);
  dlg_set_tile(h, ZT_T("txt_blc_t"), blc_label());
  ann_frm_labels(h, 0);
  dlg_set_tile(h, ZT_T("txt_blc_ro"), fs.t.radio);
  dlg_set_tile(h, ZT_T("txt_blc"), fs.t.text);
  dlg_set_tile(h, ZT_T("tog_line"), fs.t.line);
  dlg_set_tile(h, ZT_T("tog_ucs"), fs.t.ucs);
  dlg_set_tile(h, ZT_T("dx"), fs.t.dx);
  dlg_set_tile(h, ZT_T("dy"), fs.t.dy);
  if (elev_def()) {
    dlg_set_tile(h, ZT_T("tog_elev_t"), msg_text(70));
    dlg_set_tile(h, ZT_T("tog_elev"), is(fs.elev, ZT_T("0")) ? ZT_T("0") : ZT_T("1"));
    def_list_str(h, ZT_T("pop_elev"), msg_text(991), fs.pop);
    if (is(fs.elev, ZT_T("0"))) ads_mode_tile(h, ZT_T("pop_elev"), 1);
  } else {
    ads_mode_tile(h, ZT_T("tog_elev"), 1);
    ads_mode_tile(h, ZT_T("pop_elev"), 1);
  }
  ann_frm_locks(h, k);
  const struct {
    const zt_char* key;
    zt_char* text;
  } values[] = {{ZT_T("txt_blc_ro"), fs.t.radio}, {ZT_T("txt_blc"), fs.t.text}, {ZT_T("tog_line"), fs.t.line},
                {ZT_T("tog_ucs"), fs.t.ucs},      {ZT_T("tog_elev"), fs.elev}, {ZT_T("pop_elev"), fs.pop},
                {ZT_T("dx"), fs.t.dx},            {ZT_T("dy"), fs.t.dy}};
  for (const auto& v : values) {
    ads_client_data_tile(h, v.key, v.text);
    ads_action_tile(h, v.key, d3_a_frm2_action);
  }
  ads_client_data_tile(h, ZT_T("help"), fs.help);
  ads_action_tile(h, ZT_T("help"), d3_a_frm2_action);
}

void frm_apply() {
  ann_kind& k = ann3d_tab[fs.n];
  ann_frm_text_take(&k, fs.t);
  if (fs.cls == 2) return;
  ann_frm_place_take(&k, fs.t);
  k.leader = is(fs.t.line, ZT_T("0")) ? 0 : 1;
  k.ucs = is(fs.t.ucs, ZT_T("0")) ? 0 : 1;
  k.elev = elev_def() && !is(fs.elev, ZT_T("0")) ? (short)(zt_strtol(fs.pop, nullptr, 10) + 1) : 0;
}

int frm_write() {
  const ann_kind& k = ann3d_tab[fs.n];
  if (fs.cls == 2) return ann_frm_write(ZT_T("3D_A_"), k, nullptr);
  zt_char c[20];
  zt_snprintf(c, 20, ZT_T("%d%d%d%d"), (int)k.pos, (int)k.leader, (int)k.ucs, (int)k.elev);
  return ann_frm_write(ZT_T("3D_A_"), k, c);
}

}  // namespace

void d3_a_frm1_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (dlg_cb_key(cpkt, key) != RTNORM) return;
  if (is(key, ZT_T("help"))) {
    win_help(ZT_T("d3a_frm"), msg_text(330));
  } else if (is(key, ZT_T("desc")) && cpkt->client_data) {
    auto* d = (dlg_def*)cpkt->client_data;
    zt_strcpy_s(d->idx, DLG_IDX_CAP, cpkt->value ? cpkt->value : ZT_T("0"));
    ads_done_dialog(cpkt->dialog, 5);
  }
}

int dlg_d3_a_frm1() {
  dlg_def* d = &ls.d;
  dlg_rec_reset(d);
  dlg_put(d->name, ZT_T("iso_a_frm1"));
  dlg_put(d->idx, ZT_T("0"));
  ls.t = dbft_new();
  int rc = ann_kind_list(ls.t, ann3d_tab, ann3d_offered < ANN3D_KINDS ? ann3d_offered : ANN3D_KINDS);
  int status = DLGCANCEL;
  if (rc == RTNORM) rc = dlg_run(dcl_id, d, nullptr, DLG_MISSING_MSG, list_setup, list_work, nullptr, &status);
  ls.t = dbft_free(ls.t);
  return rc;
}

void d3_a_frm2_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (dlg_cb_key(cpkt, key) != RTNORM) return;
  if (is(key, ZT_T("help"))) {
    win_help(cpkt->client_data ? (const zt_char*)cpkt->client_data : fs.help, msg_text(330));
    return;
  }
  auto* out = (zt_char*)cpkt->client_data;
  if (!out) return;
  const zt_char* v = cpkt->value ? cpkt->value : ZT_T("");
  if (is(key, ZT_T("txt_blc_ro"))) {
    zt_strcpy_s(out, 8, v);
    ads_set_tile(cpkt->dialog, ZT_T("txt_blc_t"), blc_label());
  } else if (is(key, ZT_T("txt_blc"))) {
    zt_strcpy_s(out, ANN_FRM_TEXT_CAP, v);
  } else if (is(key, ZT_T("tog_line")) || is(key, ZT_T("tog_ucs"))) {
    zt_strcpy_s(out, 4, v);
  } else if (is(key, ZT_T("pop_elev"))) {
    zt_strcpy_s(out, DLG_IDX_CAP, v);
  } else if (is(key, ZT_T("tog_elev"))) {
    zt_strcpy_s(out, 4, v);
    ads_mode_tile(cpkt->dialog, ZT_T("pop_elev"), is(v, ZT_T("0")) ? 1 : 0);
  } else if (is(key, ZT_T("dx")) || is(key, ZT_T("dy"))) {
    ann_offset_tile(cpkt, key, out, ANN_FRM_NUM_CAP);
  }
}

int dlg_d3_a_frm2(int n) {
  if (n < 1 || n > ann3d_offered || n > ANN3D_KINDS) return RTERROR;
  const ann_kind& k = ann3d_tab[n];
  dlg_def* d = &fs.d;
  dlg_rec_reset(d);
  fs.n = n;
  fs.cls = k.form;
  if (fs.cls == 1) {
    dlg_put(d->name, ZT_T("iso_a_frm2"));
    dlg_put(fs.help, ZT_T("d3a_frs2"));
  } else if (fs.cls == 2) {
    dlg_put(d->name, ZT_T("iso_a_frm3"));
    dlg_put(fs.help, ZT_T("d3a_frs3"));
  } else if (fs.cls == 3) {
    dlg_put(d->name, ZT_T("iso_a_frm2"));
    dlg_put(fs.help, is(k.code, ZT_T("CMP")) ? ZT_T("d3a_frs4") : is(k.code, ZT_T("PAR")) ? ZT_T("d3a_frs5")
                                                                                            : ZT_T("d3a_frs2"));
  } else {
    return RTERROR;
  }
  dlg_put(d->help_key, fs.help);
  zt_snprintf(d->title, DLG_NAME_CAP, ZT_T("%s %s"), msg_text(166), k.label);
  ann_frm_texts_fill(k, &fs.t);
  zt_snprintf(fs.elev, 4, ZT_T("%d"), (int)k.elev);
  if (k.elev != 0) zt_snprintf(fs.pop, DLG_IDX_CAP, ZT_T("%d"), (int)k.elev - 1);
  else zt_strcpy_s(fs.pop, DLG_IDX_CAP, ZT_T("0"));
  int status = DLGCANCEL;
  if (dlg_run(dcl_id, d, nullptr, DLG_MISSING_MSG, frm_setup, nullptr, nullptr, &status) != RTNORM) return RTERROR;
  if (status != DLGOK) return RTNORM;
  frm_apply();
  return frm_write();
}
