// The extraction dialog "iso_ext": lines, sheet kinds, switches and the
// settings menus.
#include "base/str.h"
#include "cadkit/dlg.h"
#include "isometric/iso_ext.h"
#include "isometric/iso_ext_action.h"
#include "isometric/isometric.h"
#include "isometric/line_sel_dlg.h"
#include "isomto/mto_sheet.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

bool is(const zt_char* a, const zt_char* b) { return zt_strcmp(a, b) == 0; }

// The texts the tiles hold while the dialog is open.
struct iso_ext_state {
  dlg_def d;
  iso_line_sel* sel;
  zt_char radio[ISO_SEL_KEY_CAP];
  zt_char int_tog[2], mto_tog[2], dim_tog[2], ann_tog[2], log_tog[2];
};

void bind(ads_hdlg h, const zt_char* key, void* data) { line_sel_bind(h, key, iso_ext_action, data); }

void setup(ads_hdlg h, dlg_def*, void* data) {
  auto* s = (iso_ext_state*)data;
  ads_set_tile(h, ZT_T("iso_ext"), s->d.title);
  const struct {
    const zt_char* key;
    int msg;
  } labels[] = {{ZT_T("rb1_t"), 564},     {ZT_T("rb3_t"), 566},     {ZT_T("rb4_t"), 567},    {ZT_T("int_tog_t"), 680},
                {ZT_T("mto_tog_t"), 681}, {ZT_T("dim_tog_t"), 682}, {ZT_T("ann_tog_t"), 683}, {ZT_T("log_tog_t"), 1328}};
  for (const auto& l : labels) ads_set_tile(h, l.key, msg_text(l.msg));
  ads_set_tile(h, ZT_T("rb_sel"), s->sel->key);
  ads_set_tile(h, ZT_T("rr_iso_spl"), s->radio);
  zt_char* const togs[] = {s->int_tog, s->mto_tog, s->dim_tog, s->ann_tog, s->log_tog};
  const zt_char* const tog_keys[] = {ZT_T("int_tog"), ZT_T("mto_tog"), ZT_T("dim_tog"), ZT_T("ann_tog"),
                                     ZT_T("log_tog")};
  for (int i = 0; i < 5; i++) ads_set_tile(h, tog_keys[i], togs[i]);
  if (!is(s->sel->key, ZT_T("rb4"))) ads_mode_tile(h, ZT_T("sel"), MODE_DISABLE);
  if (gen_def.fl_spool != 1) {
    ads_mode_tile(h, ZT_T("rr_iso2"), MODE_DISABLE);
    ads_mode_tile(h, ZT_T("rr_iso3"), MODE_DISABLE);
  }
  ads_mode_tile(h, ZT_T("mto_set"), is(s->mto_tog, ZT_T("0")) ? MODE_DISABLE : MODE_ENABLE);
  ads_mode_tile(h, ZT_T("dim_set"), is(s->dim_tog, ZT_T("0")) ? MODE_DISABLE : MODE_ENABLE);
  ads_mode_tile(h, ZT_T("ann_set"), is(s->ann_tog, ZT_T("0")) ? MODE_DISABLE : MODE_ENABLE);
  for (const zt_char* k : {ZT_T("rb1"), ZT_T("rb2"), ZT_T("rb3"), ZT_T("rb4"), ZT_T("sel")}) bind(h, k, s->sel);
  for (const zt_char* k : {ZT_T("rr_iso1"), ZT_T("rr_iso2"), ZT_T("rr_iso3")}) bind(h, k, s->radio);
  for (int i = 0; i < 5; i++) bind(h, tog_keys[i], togs[i]);
  for (const zt_char* k : {ZT_T("frm_set"), ZT_T("crt_set"), ZT_T("mto_set"), ZT_T("dim_set"), ZT_T("ann_set")})
    bind(h, k, nullptr);
  bind(h, ZT_T("help"), &s->d);
}

// The settings menus of statuses 6 to 10; the dialog opens again after
// them, as after any other status.
int menu(int st, dlg_def*, void*) {
  switch (st) {
    case 6: dlg_iso_fr2(); break;
    case 7: dlg_iso_mto3(); break;
    case 8: dlg_iso_dim3(); break;
    case 9: iso_crt(); break;
    case 10: dlg_iso_ann3(); break;
    default: break;
  }
  return RTNORM;
}

}  // namespace

int dlg_iso_ext(iso_ext_flags* f, iso_line_sel* sel) {
  if (!f || !sel) return RTERROR;
  auto* s = new iso_ext_state{};
  dlg_rec_reset(&s->d);
  dlg_put(s->d.name, ZT_T("iso_ext"));
  dlg_put(s->d.title, msg_text(171));
  dlg_put(s->d.help_key, ZT_T("iso_ext"));
  dlg_put(s->d.tut_page, ZT_T("_c09"));
  dlg_put(s->d.vid_page, ZT_T("_09_01"));
  s->sel = sel;
  if (f->iso && !f->spool) zt_strcpy_s(s->radio, ISO_SEL_KEY_CAP, ZT_T("rr_iso1"));
  else if (f->iso && f->spool) zt_strcpy_s(s->radio, ISO_SEL_KEY_CAP, ZT_T("rr_iso2"));
  else if (f->spool) zt_strcpy_s(s->radio, ISO_SEL_KEY_CAP, ZT_T("rr_iso3"));
  else {
    delete s;
    return RTERROR;
  }
  zt_strcpy_s(sel->key, ISO_SEL_KEY_CAP, ZT_T("rb1"));
  zt_strcpy_s(s->int_tog, 2, line_sel_tog_text(f->msg));
  zt_strcpy_s(s->mto_tog, 2, line_sel_tog_text(f->mto));
  zt_strcpy_s(s->dim_tog, 2, line_sel_tog_text(f->dim));
  zt_strcpy_s(s->ann_tog, 2, line_sel_tog_text(f->ann));
  zt_strcpy_s(s->log_tog, 2, line_sel_tog_text(f->log));
  int st = DLGCANCEL;
  int rc = line_sel_run(&s->d, setup, menu, s, sel->key, &sel->sel, &st);
  if (rc == RTNORM && st == DLGOK) {
    f->mode = (short)(sel->key[2] - ZT_T('0'));
    f->iso = (is(s->radio, ZT_T("rr_iso1")) || is(s->radio, ZT_T("rr_iso2"))) ? 1 : 0;
    f->spool = (is(s->radio, ZT_T("rr_iso2")) || is(s->radio, ZT_T("rr_iso3"))) ? 1 : 0;
    f->msg = line_sel_tog_value(s->int_tog);
    f->mto = line_sel_tog_value(s->mto_tog);
    f->dim = line_sel_tog_value(s->dim_tog);
    f->ann = line_sel_tog_value(s->ann_tog);
    f->log = line_sel_tog_value(s->log_tog);
  } else {
    rc = RTERROR;
  }
  delete s;
  return rc;
}
