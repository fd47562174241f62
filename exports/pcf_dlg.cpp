// The PCF export's dialog "pcf_ext" and its callback.
#include "exports/pcf_dlg.h"

#include "cadkit/dlg.h"
#include "isometric/isometric.h"
#include "isometric/line_sel_dlg.h"
#include "records/msg_table.h"

namespace {

bool is(const zt_char* a, const zt_char* b) { return zt_strcmp(a, b) == 0; }
bool starts(const zt_char* a, const zt_char* p) { return zt_strncmp(a, p, zt_strlen(p)) == 0; }

struct pcf_ext_state {
  dlg_def d;
  pcf_line_sel* sel;
  zt_char int_tog[2], log_tog[2], supp_tog[2];
};

void bind(ads_hdlg h, const zt_char* key, void* data) { line_sel_bind(h, key, pcf_ext_action, data); }

void setup(ads_hdlg h, dlg_def*, void* data) {
  auto* s = (pcf_ext_state*)data;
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

// Status 6: the frame-set chooser of the sheet settings; the dialog opens
// again after it, as after any other status.
int work(int st, dlg_def*, void*) {
  if (st == 6) dlg_iso_fr2();
  return RTNORM;
}

}  // namespace

void pcf_ext_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (!cpkt || dlg_cb_key(cpkt, key) != RTNORM) return;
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
    line_sel_tog_copy(cpkt);
  } else if (is(key, ZT_T("frm_set"))) {
    // The frame-set chooser of the sheet settings; the dialog opens again.
    ads_done_dialog(cpkt->dialog, 6);
  } else if (is(key, ZT_T("help"))) {
    line_sel_help(cpkt);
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
  zt_strcpy_s(s->int_tog, 2, line_sel_tog_text(o->interactive));
  zt_strcpy_s(s->log_tog, 2, line_sel_tog_text(o->log));
  zt_strcpy_s(s->supp_tog, 2, line_sel_tog_text(o->supp));
  int st = DLGCANCEL;
  int rc = line_sel_run(&s->d, setup, work, s, sel->key, &sel->sel, &st);
  if (rc == RTNORM && st == DLGOK) {
    o->mode = (short)(sel->key[2] - ZT_T('0'));
    o->interactive = line_sel_tog_value(s->int_tog);
    o->log = line_sel_tog_value(s->log_tog);
    o->supp = line_sel_tog_value(s->supp_tog);
  } else {
    rc = RTERROR;
  }
  delete s;
  return rc;
}
