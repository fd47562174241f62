// The extraction dialog "iso_ext": lines, sheet kinds, switches and the
// settings menus.
#include "base/str.h"
#include "cadkit/dlg.h"
#include "cadkit/help.h"
#include "cadkit/msgbox.h"
#include "isometric/iso_ext.h"
#include "isometric/iso_ext_action.h"
#include "isometric/isometric.h"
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

const zt_char* bit(short v) { return v ? ZT_T("1") : ZT_T("0"); }

void bind(ads_hdlg h, const zt_char* key, void* data) {
  ads_action_tile(h, key, iso_ext_action);
  ads_client_data_tile(h, key, data);
}

void setup(ads_hdlg h, iso_ext_state* s) {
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

// The settings menus of statuses 6 to 10.
void menu(int st) {
  switch (st) {
    case 6: dlg_iso_fr2(); break;
    case 7: dlg_iso_mto3(); break;
    case 8: dlg_iso_dim3(); break;
    case 9: iso_crt(); break;
    case 10: dlg_iso_ann3(); break;
    default: break;
  }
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
  zt_strcpy_s(s->int_tog, 2, bit(f->msg));
  zt_strcpy_s(s->mto_tog, 2, bit(f->mto));
  zt_strcpy_s(s->dim_tog, 2, bit(f->dim));
  zt_strcpy_s(s->ann_tog, 2, bit(f->ann));
  zt_strcpy_s(s->log_tog, 2, bit(f->log));
  int st = 4;
  while (st > 1) {
    ads_hdlg h = nullptr;
    if (dlg_open(dcl_id, &s->d, 0, DLG_MISSING_MSG, nullptr, &h) != RTNORM) {
      delete s;
      return RTERROR;
    }
    setup(h, s);
    st = DLGCANCEL;
    if (ads_start_dialog(h, &st) != RTNORM) st = DLGCANCEL;
    if (st >= 6 && st <= 10) {
      menu(st);
      st = 4;
    } else if (st == DLGOK && !is(sel->key, ZT_T("rb1")) && !sel->sel.chosen) {
      ok_1(dcl_id, msg_text(448), msg_text(568));
      st = 4;
    }
  }
  int rc = RTERROR;
  if (st == DLGOK) {
    f->mode = (short)(sel->key[2] - ZT_T('0'));
    f->iso = (is(s->radio, ZT_T("rr_iso1")) || is(s->radio, ZT_T("rr_iso2"))) ? 1 : 0;
    f->spool = (is(s->radio, ZT_T("rr_iso2")) || is(s->radio, ZT_T("rr_iso3"))) ? 1 : 0;
    f->msg = is(s->int_tog, ZT_T("0")) ? 0 : 1;
    f->mto = is(s->mto_tog, ZT_T("0")) ? 0 : 1;
    f->dim = is(s->dim_tog, ZT_T("0")) ? 0 : 1;
    f->ann = is(s->ann_tog, ZT_T("0")) ? 0 : 1;
    f->log = is(s->log_tog, ZT_T("0")) ? 0 : 1;
    rc = RTNORM;
  }
  delete s;
  return rc;
}
