// The PCF export's dialog "pcf_ext" and its callback.
#include "exports/pcf_dlg.h"

#include "base/list.h"
#include "cadkit/dlg.h"
#include "cadkit/help.h"
#include "cadkit/msgbox.h"
#include "isometric/isometric.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

bool is(const zt_char* a, const zt_char* b) { return zt_strcmp(a, b) == 0; }
bool starts(const zt_char* a, const zt_char* p) { return zt_strncmp(a, p, zt_strlen(p)) == 0; }
const zt_char* bit(short v) { return v ? ZT_T("1") : ZT_T("0"); }

struct pcf_ext_state {
  dlg_def d;
  pcf_line_sel* sel;
  zt_char int_tog[2], log_tog[2], supp_tog[2];
};

void bind(ads_hdlg h, const zt_char* key, void* data) {
  ads_action_tile(h, key, pcf_ext_action);
  ads_client_data_tile(h, key, data);
}

void setup(ads_hdlg h, pcf_ext_state* s) {
  ads_set_tile(h, ZT_T("pcf_ext"), s->d.title);
  const struct {
    const zt_char* key;
    int msg;
  } labels[] = {{ZT_T("rb1_t"), 564},     {ZT_T("rb2_t"), 566},     {ZT_T("rb3_t"), 567},
                {ZT_T("int_tog_t"), 680}, {ZT_T("log_tog_t"), 1328}, {ZT_T("supp_tog_t"), 1348}};
  for (const auto& l : labels) ads_set_tile(h, l.key, msg_text(l.msg));
  ads_set_tile(h, ZT_T("rb_sel"), s->sel->key);
  ads_set_tile(h, ZT_T("int_tog"), s->int_tog);
  ads_set_tile(h, ZT_T("log_tog"), s->log_tog);
  ads_set_tile(h, ZT_T("supp_tog"), s->supp_tog);
  if (!is(s->sel->key, ZT_T("rb3"))) ads_mode_tile(h, ZT_T("sel"), MODE_DISABLE);
  for (const zt_char* k : {ZT_T("rb1"), ZT_T("rb2"), ZT_T("rb3"), ZT_T("sel")}) bind(h, k, s->sel);
  bind(h, ZT_T("int_tog"), s->int_tog);
  bind(h, ZT_T("log_tog"), s->log_tog);
  bind(h, ZT_T("supp_tog"), s->supp_tog);
  bind(h, ZT_T("frm_set"), nullptr);
  bind(h, ZT_T("help"), &s->d);
}


}  // namespace

void pcf_ext_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (!cpkt || dlg_cb_key(cpkt, key) != RTNORM) return;
  const zt_char* v = cpkt->value ? cpkt->value : ZT_T("");
  if (starts(key, ZT_T("rb"))) {
    ads_mode_tile(cpkt->dialog, ZT_T("sel"), is(key, ZT_T("rb3")) ? MODE_ENABLE : MODE_DISABLE);
    auto* sel = (pcf_line_sel*)cpkt->client_data;
    if (!sel) return;
    if (is(key, ZT_T("rb2"))) win_sel_all(&sel->sel);
    zt_strcpy_s(sel->key, PCF_SEL_KEY_CAP, key);
  } else if (is(key, ZT_T("sel"))) {
    auto* sel = (pcf_line_sel*)cpkt->client_data;
    if (sel) win_sel(&sel->sel);
  } else if (is(key, ZT_T("supp_tog")) || is(key, ZT_T("int_tog")) || is(key, ZT_T("log_tog"))) {
    if (cpkt->client_data) zt_strcpy_s((zt_char*)cpkt->client_data, 2, v[0] == ZT_T('1') ? ZT_T("1") : ZT_T("0"));
  } else if (is(key, ZT_T("frm_set"))) {
    // The frame-set chooser of the sheet settings; the dialog opens again.
    ads_done_dialog(cpkt->dialog, 6);
  } else if (is(key, ZT_T("help"))) {
    auto* d = (dlg_def*)cpkt->client_data;
    if (d) win_help_v(d->help_key, d->title, d->tut_page, d->vid_page);
  }
}

int dlg_pcf_ext(pcf_ext_opts* o, pcf_line_sel* sel) {
  if (!o || !sel) return RTERROR;
  auto* s = new pcf_ext_state{};
  zt_strcpy_s(sel->key, PCF_SEL_KEY_CAP, ZT_T("rb1"));
  dlg_rec_reset(&s->d);
  dlg_put(s->d.name, ZT_T("pcf_ext"));
  dlg_put(s->d.title, msg_text(1256));
  dlg_put(s->d.help_key, ZT_T("pcf_ext_01"));
  dlg_put(s->d.tut_page, ZT_T("_c11"));
  dlg_put(s->d.vid_page, ZT_T("_11_03"));
  s->sel = sel;
  zt_strcpy_s(s->int_tog, 2, bit(o->interactive));
  zt_strcpy_s(s->log_tog, 2, bit(o->log));
  zt_strcpy_s(s->supp_tog, 2, bit(o->supp));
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
    if (st == 6) {
      dlg_iso_fr2();
      st = 4;
    } else if (st == DLGOK && !is(sel->key, ZT_T("rb1")) && !sel->sel.chosen) {
      ok_1(dcl_id, msg_text(448), msg_text(568));
      st = 4;
    }
  }
  int rc = RTERROR;
  if (st == DLGOK) {
    o->mode = (short)(sel->key[2] - ZT_T('0'));
    o->interactive = is(s->int_tog, ZT_T("0")) ? 0 : 1;
    o->log = is(s->log_tog, ZT_T("0")) ? 0 : 1;
    o->supp = is(s->supp_tog, ZT_T("0")) ? 0 : 1;
    rc = RTNORM;
  }
  delete s;
  return rc;
}
