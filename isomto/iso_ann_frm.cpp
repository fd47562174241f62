// The formats of the isometric annotation kinds: the list "iso_a_frm1" of
// the 18 kinds and the format dialog of one ("iso_a_frm2", or "iso_a_frm3"
// for the block name of INS), whose change is kept in the kind's record and
// written into its rows "ISO_A_<code>X" and "Y" (or "ISO_A_<code>").
#include "annotation/ann_setup.h"
#include "base/dbft.h"
#include "base/str.h"
#include "cadkit/dlg.h"
#include "cadkit/help.h"
#include "cadkit/msgbox.h"
#include "isomto/iso_ann.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

const size_t k_flag_cap = ANN_FRM_FLAG_CAP;

bool is(const zt_char* a, const zt_char* b) { return zt_strcmp(a, b) == 0; }

void pages(dlg_def* d) {
  dlg_put(d->tut_page, ZT_T("_c09"));
  dlg_put(d->vid_page, ZT_T("_09_07"));
}

// ---- The list ----------------------------------------------------------------------

struct list_state {
  dlg_def d;
  dbft* t;
};
list_state ls;

void list_setup(ads_hdlg h, dlg_def* d, void*) {
  dlg_set_tile(h, d->name, d->title);
  dlg_set_tile(h, ZT_T("desc_t"), msg_text(200));
  def_popup(h, ls.t, ZT_T("DESC"), ZT_T("desc"), d->idx, msg_text(390));
  ads_client_data_tile(h, ZT_T("desc"), d);
  ads_client_data_tile(h, ZT_T("help"), d);
  ads_action_tile(h, ZT_T("desc"), iso_a_frm1_action);
  ads_action_tile(h, ZT_T("help"), iso_a_frm1_action);
}

int list_work(int status, dlg_def* d, void*) {
  if (status >= 3) dlg_iso_a_frm2((int)zt_strtol(d->idx, nullptr, 10) + 1);
  return RTNORM;
}

// ---- The format of one kind -----------------------------------------------------------

struct frm_state {
  dlg_def d;
  int kind;
  short form;
  ann_frm_texts t;
  zt_char apos[k_flag_cap], elev[k_flag_cap];
  zt_char help[DLG_HELP_CAP];
};
frm_state fs;

const zt_char* blc_label() {
  const ann_kind& k = iso_ann_tab[fs.kind];
  if (fs.form == 1) return msg_text(is(fs.t.radio, ZT_T("rb_1")) ? 167 : 168);
  if (fs.form == 3 && (is(k.code, ZT_T("CMP")) || is(k.code, ZT_T("PAR")))) return msg_text(775);
  return msg_text(168);
}

void frm_setup(ads_hdlg h, dlg_def* d, void*) {
  const ann_kind& k = iso_ann_tab[fs.kind];
  dlg_set_tile(h, d->name, d->title);
  dlg_set_tile(h, ZT_T("txt_blc_t"), blc_label());
  ann_frm_labels(h, 1123);
  const struct {
    const zt_char* key;
    zt_char* text;
  } values[] = {{ZT_T("txt_blc_ro"), fs.t.radio}, {ZT_T("txt_blc"), fs.t.text}, {ZT_T("tog_line"), fs.t.line},
                {ZT_T("tog_ucs"), fs.t.ucs},      {ZT_T("tog_apos"), fs.apos}, {ZT_T("tog_elev"), fs.elev},
                {ZT_T("dx"), fs.t.dx},            {ZT_T("dy"), fs.t.dy}};
  for (const auto& v : values) {
    if (!is(v.key, ZT_T("tog_elev"))) dlg_set_tile(h, v.key, v.text);
    ads_client_data_tile(h, v.key, v.text);
    ads_action_tile(h, v.key, iso_a_frm2_action);
  }
  // The second text (the sheet number) belongs to the line of components
  // outside the sheet's list only.
  if (fs.kind == ISO_ANN_LIC) {
    ads_mode_tile(h, ZT_T("tog_elev"), MODE_ENABLE);
    dlg_set_tile(h, ZT_T("tog_elev_t"), msg_text(1195));
    dlg_set_tile(h, ZT_T("tog_elev"), fs.elev);
  } else {
    ads_mode_tile(h, ZT_T("tog_elev"), MODE_DISABLE);
  }
  ads_mode_tile(h, ZT_T("pop_elev"), MODE_DISABLE);
  ann_frm_locks(h, k);
#if ZT_HOST_PLATFORM == 2
  for (const zt_char* rb : {ZT_T("rb_1"), ZT_T("rb_2")}) {
    ads_client_data_tile(h, rb, fs.t.radio);
    ads_action_tile(h, rb, iso_a_frm2_action);
  }
#endif
  ads_client_data_tile(h, ZT_T("help"), fs.help);
  ads_action_tile(h, ZT_T("help"), iso_a_frm2_action);
}

short flag(const zt_char* v) { return is(v, ZT_T("0")) || v[0] == 0 ? 0 : 1; }

void frm_apply() {
  ann_kind& k = iso_ann_tab[fs.kind];
  ann_frm_text_take(&k, fs.t);
  if (fs.form == 2) return;
  ann_frm_place_take(&k, fs.t);
  k.leader = flag(fs.t.line);
  k.ucs = flag(fs.t.ucs);
  k.apos = flag(fs.apos);
  k.elev = flag(fs.elev);
}

int frm_write() {
  const ann_kind& k = iso_ann_tab[fs.kind];
  if (fs.form == 2) return ann_frm_write(ZT_T("ISO_A_"), k, nullptr);
  zt_char c[20];
  zt_snprintf(c, 20, ZT_T("%d%d%d%d%d"), (int)k.pos, (int)k.leader, (int)k.ucs, (int)k.elev, (int)k.apos);
  return ann_frm_write(ZT_T("ISO_A_"), k, c);
}

}  // namespace

void iso_a_frm1_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (!cpkt || dlg_cb_key(cpkt, key) != RTNORM || !cpkt->client_data) return;
  auto* d = (dlg_def*)cpkt->client_data;
  if (is(key, ZT_T("help"))) {
    win_help_v(d->help_key, d->title, d->tut_page, d->vid_page);
  } else if (is(key, ZT_T("desc"))) {
    zt_strcpy_s(d->idx, DLG_IDX_CAP, cpkt->value ? cpkt->value : ZT_T("0"));
    ads_done_dialog(cpkt->dialog, 5);
  }
}

int dlg_iso_a_frm1() {
  dlg_def* d = &ls.d;
  dlg_rec_reset(d);
  dlg_put(d->name, ZT_T("iso_a_frm1"));
  dlg_put(d->title, msg_text(163));
  dlg_put(d->help_key, ZT_T("isoa_frm"));
  pages(d);
  dlg_put(d->idx, ZT_T("0"));
  ls.t = dbft_new();
  int rc = ann_kind_list(ls.t, iso_ann_tab, ISO_ANN_KINDS);
  int status = DLGCANCEL;
  if (rc == RTNORM) rc = dlg_run(dcl_id, d, nullptr, DLG_MISSING_MSG, list_setup, list_work, nullptr, &status);
  ls.t = dbft_free(ls.t);
  return rc;
}

void iso_a_frm2_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (!cpkt || dlg_cb_key(cpkt, key) != RTNORM) return;
  if (is(key, ZT_T("help"))) {
    const zt_char* help = cpkt->client_data ? (const zt_char*)cpkt->client_data : fs.help;
    if (is(help, ZT_T("isoa_frs2_tag"))) {
      ok_help_1(dcl_id, msg_text(448), msg_text(1528), ZT_T("isoa_frs2t"));
      help = ZT_T("isoa_frs2");
    }
    win_help(help, msg_text(163));
    return;
  }
  auto* out = (zt_char*)cpkt->client_data;
  if (!out) return;
  const zt_char* v = cpkt->value ? cpkt->value : ZT_T("");
  // A radio button's own callback (ZWCAD hosts) reports "1": its key is the
  // choice.
  if (zt_strncmp(key, ZT_T("rb_"), 3) == 0) {
    if (!is(v, ZT_T("1"))) return;
    v = key;
    zt_strcpy_s(key, DLG_KEY_CAP, ZT_T("txt_blc_ro"));
  }
  if (is(key, ZT_T("txt_blc_ro"))) {
    zt_strcpy_s(out, 8, v);
    ads_set_tile(cpkt->dialog, ZT_T("txt_blc_t"), msg_text(is(v, ZT_T("rb_1")) ? 167 : 168));
  } else if (is(key, ZT_T("txt_blc"))) {
    zt_strcpy_s(out, ANN_FRM_TEXT_CAP, v);
  } else if (is(key, ZT_T("tog_line")) || is(key, ZT_T("tog_ucs")) || is(key, ZT_T("tog_apos")) ||
             is(key, ZT_T("tog_elev"))) {
    zt_strcpy_s(out, k_flag_cap, v);
  } else if (is(key, ZT_T("dx")) || is(key, ZT_T("dy"))) {
    ann_offset_tile(cpkt, key, out, ANN_FRM_NUM_CAP);
  }
}

int dlg_iso_a_frm2(int kind) {
  if (kind < 1 || kind > ISO_ANN_KINDS) return RTERROR;
  const ann_kind& k = iso_ann_tab[kind];
  dlg_def* d = &fs.d;
  dlg_rec_reset(d);
  fs.kind = kind;
  fs.form = k.form;
  if (fs.form == 1) {
    dlg_put(d->name, ZT_T("iso_a_frm2"));
    dlg_put(fs.help, kind == ISO_ANN_TAG ? ZT_T("isoa_frs2_tag") : ZT_T("isoa_frs2"));
  } else if (fs.form == 2) {
    dlg_put(d->name, ZT_T("iso_a_frm3"));
    dlg_put(fs.help, ZT_T("isoa_frs3"));
  } else if (fs.form == 3) {
    dlg_put(d->name, ZT_T("iso_a_frm2"));
    dlg_put(fs.help, kind == ISO_ANN_CMP ? ZT_T("isoa_frs4") : kind == ISO_ANN_PAR ? ZT_T("isoa_frs5")
                                                                                  : ZT_T("isoa_frs2"));
  } else {
    return RTERROR;
  }
  dlg_put(d->help_key, fs.help);
  zt_snprintf(d->title, DLG_NAME_CAP, ZT_T("%s %s"), msg_text(166), k.label);
  ann_frm_texts_fill(k, &fs.t);
  zt_snprintf(fs.apos, k_flag_cap, ZT_T("%d"), (int)k.apos);
  zt_snprintf(fs.elev, k_flag_cap, ZT_T("%d"), (int)k.elev);
  int status = DLGCANCEL;
  if (dlg_run(dcl_id, d, nullptr, DLG_MISSING_MSG, frm_setup, nullptr, nullptr, &status) != RTNORM) return RTERROR;
  if (status != DLGOK) return RTERROR;
  frm_apply();
  return frm_write();
}
