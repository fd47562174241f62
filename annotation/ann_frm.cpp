// The formats of the 3D annotation definitions: the list "iso_a_frm1" of
// the offered definitions and the format dialog of one ("iso_a_frm2", or
// "iso_a_frm3" for the symbols), whose change is kept in the definitions
// and written into their X and Y rows (or the single row) of the project
// settings.
#include <cmath>

#include "annotation/ann_setup.h"
#include "base/dbft.h"
#include "base/str.h"
#include "cadkit/dlg.h"
#include "cadkit/help.h"
#include "cadkit/msgbox.h"
#include "records/ann3d.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

const size_t k_num_cap = 41;
const size_t k_text_cap = 101;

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

int list_table() {
  if (!ls.t || dbft_define(ls.t, ZT_T("DESC"), ZT_T("CODE"), ZT_T("")) != RTNORM) return RTERROR;
  zt_strcpy_s(ls.t->name, DBF_PATH_CAP, ZT_T("cat_popup"));
  for (int i = 1; i <= ann3d_offered && i <= ANN3D_KINDS; i++)
    if (dbft_append_blank(ls.t) != RTNORM || dbft_replace(ZT_T("DESC"), ann3d_tab[i].label, ls.t) != RTNORM ||
        dbft_replace(ZT_T("CODE"), ann3d_tab[i].code, ls.t) != RTNORM)
      return RTERROR;
  ls.t->curr = ls.t->head;
  return RTNORM;
}

// ---- The format of one definition --------------------------------------------------

struct frm_state {
  dlg_def d;
  int n;          // the definition
  short cls;      // its text class
  zt_char radio[8], text[k_text_cap], line[4], ucs[4], elev[4], pop[DLG_IDX_CAP];
  zt_char dx[k_num_cap], dy[k_num_cap];
  zt_char help[DLG_HELP_CAP];
};
frm_state fs;

bool elev_def() { return fs.n == 1 || fs.n == 2; }

const zt_char* blc_label() {
  const ann_kind& k = ann3d_tab[fs.n];
  if (fs.cls == 1) return msg_text(is(fs.radio, ZT_T("rb_1")) ? 167 : 168);
  if (fs.cls == 3 && is(k.code, ZT_T("CMP"))) return msg_text(775);
  return msg_text(168);
}

void frm_setup(ads_hdlg h, dlg_def* d, void*) {
  const ann_kind& k = ann3d_tab[fs.n];
  dlg_set_tile(h, d->name, d->title);
  dlg_set_tile(h, ZT_T("txt_blc_t"), blc_label());
  dlg_set_tile(h, ZT_T("tog_line_t"), msg_text(169));
  dlg_set_tile(h, ZT_T("tog_ucs_t"), msg_text(170));
  dlg_set_tile(h, ZT_T("delta_t"), msg_text(1099));
  dlg_set_tile(h, ZT_T("txt_blc_ro"), fs.radio);
  dlg_set_tile(h, ZT_T("txt_blc"), fs.text);
  dlg_set_tile(h, ZT_T("tog_line"), fs.line);
  dlg_set_tile(h, ZT_T("tog_ucs"), fs.ucs);
  dlg_set_tile(h, ZT_T("dx"), fs.dx);
  dlg_set_tile(h, ZT_T("dy"), fs.dy);
  if (elev_def()) {
    dlg_set_tile(h, ZT_T("tog_elev_t"), msg_text(70));
    dlg_set_tile(h, ZT_T("tog_elev"), is(fs.elev, ZT_T("0")) ? ZT_T("0") : ZT_T("1"));
    def_list_str(h, ZT_T("pop_elev"), msg_text(991), fs.pop);
    if (is(fs.elev, ZT_T("0"))) ads_mode_tile(h, ZT_T("pop_elev"), 1);
  } else {
    ads_mode_tile(h, ZT_T("tog_elev"), 1);
    ads_mode_tile(h, ZT_T("pop_elev"), 1);
  }
  if (k.lock_pos1) ads_mode_tile(h, ZT_T("rb_1"), 1);
  if (k.lock_pos2) ads_mode_tile(h, ZT_T("rb_2"), 1);
  if (k.lock_ucs) ads_mode_tile(h, ZT_T("tog_ucs"), 1);
  if (k.lock_apos) ads_mode_tile(h, ZT_T("tog_apos"), 1);
  if (k.lock_off) {
    ads_mode_tile(h, ZT_T("dx"), 1);
    ads_mode_tile(h, ZT_T("dy"), 1);
  }
  const struct {
    const zt_char* key;
    zt_char* text;
  } values[] = {{ZT_T("txt_blc_ro"), fs.radio}, {ZT_T("txt_blc"), fs.text}, {ZT_T("tog_line"), fs.line},
                {ZT_T("tog_ucs"), fs.ucs},      {ZT_T("tog_elev"), fs.elev}, {ZT_T("pop_elev"), fs.pop},
                {ZT_T("dx"), fs.dx},            {ZT_T("dy"), fs.dy}};
  for (const auto& v : values) {
    ads_client_data_tile(h, v.key, v.text);
    ads_action_tile(h, v.key, d3_a_frm2_action);
  }
  ads_client_data_tile(h, ZT_T("help"), fs.help);
  ads_action_tile(h, ZT_T("help"), d3_a_frm2_action);
}

// The number a text begins with (0 when none), as the offset tiles show it.
void offset_text(const zt_char* text, zt_char* out) {
  zt_char* end = nullptr;
  double v = zt_strtod(text, &end);
  if (end == text || !std::isfinite(v)) v = 0;
  zt_snprintf(out, k_num_cap, ZT_T("%5.0f"), v);
}

void frm_apply() {
  ann_kind& k = ann3d_tab[fs.n];
  zt_char text[k_text_cap];
  zt_strcpy_s(text, k_text_cap, fs.text);
  rtrim(text);
  zt_strcpy_s(k.text, sizeof k.text / sizeof k.text[0], text);
  if (fs.cls == 2) return;
  if (zt_strlen(fs.radio) >= 4 && fs.radio[3] >= ZT_T('0') && fs.radio[3] <= ZT_T('9'))
    k.pos = (short)(fs.radio[3] - ZT_T('0'));
  k.leader = is(fs.line, ZT_T("0")) ? 0 : 1;
  k.ucs = is(fs.ucs, ZT_T("0")) ? 0 : 1;
  k.dx = zt_strtod(fs.dx, nullptr);
  k.dy = zt_strtod(fs.dy, nullptr);
  k.elev = elev_def() && !is(fs.elev, ZT_T("0")) ? (short)(zt_strtol(fs.pop, nullptr, 10) + 1) : 0;
}

int frm_write() {
  const ann_kind& k = ann3d_tab[fs.n];
  zt_char x[20], y[20], c[20];
  if (fs.cls == 2) {
    zt_snprintf(x, 20, ZT_T("3D_A_%s"), k.code);
    const ann_set_row rows[] = {{x, k.text, 0, 0, 0, 0}};
    return ann_set_write(ZT_T("3D_A_"), rows, 1);
  }
  zt_snprintf(x, 20, ZT_T("3D_A_%sX"), k.code);
  zt_snprintf(y, 20, ZT_T("3D_A_%sY"), k.code);
  zt_snprintf(c, 20, ZT_T("%d%d%d%d"), (int)k.pos, (int)k.leader, (int)k.ucs, (int)k.elev);
  const ann_set_row rows[] = {{x, k.text, 0, 0, 1, k.dx}, {y, c, 0, 0, 1, k.dy}};
  return ann_set_write(ZT_T("3D_A_"), rows, 2);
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
  int rc = list_table();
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
    zt_strcpy_s(out, k_text_cap, v);
  } else if (is(key, ZT_T("tog_line")) || is(key, ZT_T("tog_ucs"))) {
    zt_strcpy_s(out, 4, v);
  } else if (is(key, ZT_T("pop_elev"))) {
    zt_strcpy_s(out, DLG_IDX_CAP, v);
  } else if (is(key, ZT_T("tog_elev"))) {
    zt_strcpy_s(out, 4, v);
    ads_mode_tile(cpkt->dialog, ZT_T("pop_elev"), is(v, ZT_T("0")) ? 1 : 0);
  } else if (is(key, ZT_T("dx")) || is(key, ZT_T("dy"))) {
    ann_offset_tile(cpkt, key, out, k_num_cap);
  }
}

void ann_offset_tile(ads_callback_packet* cpkt, const zt_char* key, zt_char* out, size_t cap) {
  if (!cpkt || !key || !out) return;
  zt_char text[k_num_cap];
  zt_strcpy_s(text, k_num_cap, cpkt->value ? cpkt->value : ZT_T(""));
  ltrim(text);
  zt_char check[k_num_cap];
  zt_strcpy_s(check, k_num_cap, text);
  if (!str_is_real(check)) {
    zt_char label[101] = ZT_T(""), msg[400];
    ads_get_attr_string(cpkt->tile, ZT_T("label"), label, 101);
    zt_snprintf(msg, 400, ZT_T("%s %s %s"), msg_text(446), label, msg_text(424));
    ok_1(dcl_id, msg_text(448), msg);
    ads_mode_tile(cpkt->dialog, key, 2);
    ads_mode_tile(cpkt->dialog, key, 3);
  }
  zt_char shown[k_num_cap];
  offset_text(text, shown);
  zt_strcpy_s(out, cap, shown);
  ads_set_tile(cpkt->dialog, key, shown);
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
  zt_snprintf(fs.radio, 8, ZT_T("rb_%d"), (int)k.pos);
  zt_strcpy_s(fs.text, k_text_cap, k.text);
  zt_snprintf(fs.line, 4, ZT_T("%d"), (int)k.leader);
  zt_snprintf(fs.ucs, 4, ZT_T("%d"), (int)k.ucs);
  zt_snprintf(fs.elev, 4, ZT_T("%d"), (int)k.elev);
  if (k.elev != 0) zt_snprintf(fs.pop, DLG_IDX_CAP, ZT_T("%d"), (int)k.elev - 1);
  else zt_strcpy_s(fs.pop, DLG_IDX_CAP, ZT_T("0"));
  zt_snprintf(fs.dx, k_num_cap, ZT_T("%5.0f"), k.dx);
  zt_snprintf(fs.dy, k_num_cap, ZT_T("%5.0f"), k.dy);
  int status = DLGCANCEL;
  if (dlg_run(dcl_id, d, nullptr, DLG_MISSING_MSG, frm_setup, nullptr, nullptr, &status) != RTNORM) return RTERROR;
  if (status != DLGOK) return RTNORM;
  frm_apply();
  return frm_write();
}
