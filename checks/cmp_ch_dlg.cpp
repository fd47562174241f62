// "cmp_ch": the options of LIN_CMP_DEF.
#include "cadkit/dlg.h"
#include "cadkit/help.h"
#include "checks/spec_check.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

#define OPT_CAP 41

bool is(const zt_char* a, const zt_char* b) { return zt_strcmp(a, b) == 0; }

struct cmp_ch_state {
  dlg_def* d;
  zt_char el_row[OPT_CAP], gra[OPT_CAP], mod[OPT_CAP], del[OPT_CAP], reb[OPT_CAP], alt[OPT_CAP], layer[OPT_CAP],
      pcla[OPT_CAP], icla[OPT_CAP], diam[OPT_CAP], win[OPT_CAP];
};

void put(zt_char* dst, const zt_char* v) { check_copy(dst, OPT_CAP, v ? v : ZT_T("")); }
void flag_text(zt_char* dst, int16_t v) { zt_snprintf(dst, OPT_CAP, ZT_T("%d"), (int)v); }
int16_t flag_of(const zt_char* t) { return (int16_t)zt_strtol(t, nullptr, 10); }

// The value texts by tile key (the toggles and the radio row).
zt_char* value_of(cmp_ch_state* s, const zt_char* key) {
  struct slot {
    const zt_char* key;
    zt_char* v;
  };
  const slot slots[] = {{ZT_T("el_row"), s->el_row}, {ZT_T("gra"), s->gra},     {ZT_T("mod"), s->mod},
                        {ZT_T("del"), s->del},       {ZT_T("alt"), s->alt},     {ZT_T("layer"), s->layer},
                        {ZT_T("pcla"), s->pcla},     {ZT_T("icla"), s->icla},   {ZT_T("diam"), s->diam}};
  for (const slot& x : slots)
    if (is(x.key, key)) return x.v;
  return nullptr;
}

void setup(ads_hdlg h, dlg_def* d, void* data) {
  auto* s = (cmp_ch_state*)data;
  struct label {
    const zt_char* key;
    int msg;
  };
  static const label labels[] = {{ZT_T("gra_t"), 351},   {ZT_T("mod_t"), 407},  {ZT_T("del_t"), 413},
                                 {ZT_T("reb_t"), 408},   {ZT_T("alt_t"), 1345}, {ZT_T("param_t"), 1338},
                                 {ZT_T("layer_t"), 1342}, {ZT_T("pcla_t"), 111}, {ZT_T("icla_t"), 112},
                                 {ZT_T("diam_t"), 50},   {ZT_T("log_t"), 347},  {ZT_T("win_t"), 364}};
  for (const label& l : labels) ads_set_tile(h, l.key, msg_text(l.msg));
  ads_set_tile(h, ZT_T("log_name_t"), d->s1);
  ads_set_tile(h, ZT_T("cmp_ch"), d->title);
  ads_set_tile(h, ZT_T("win"), s->win);
  for (const zt_char* k : {ZT_T("el_row"), ZT_T("gra"), ZT_T("mod"), ZT_T("del"), ZT_T("alt"), ZT_T("layer"),
                           ZT_T("pcla"), ZT_T("icla"), ZT_T("diam")})
    ads_set_tile(h, k, value_of(s, k));
  ads_set_tile(h, ZT_T("reb"), s->reb);
  ads_mode_tile(h, ZT_T("alt"), is(s->reb, ZT_T("0")) ? MODE_DISABLE : MODE_ENABLE);
  for (const zt_char* k : {ZT_T("el_row"), ZT_T("gra"), ZT_T("mod"), ZT_T("del"), ZT_T("reb"), ZT_T("alt"),
                           ZT_T("layer"), ZT_T("pcla"), ZT_T("icla"), ZT_T("diam"), ZT_T("win"), ZT_T("help")}) {
    ads_action_tile(h, k, cmp_ch_action);
    ads_client_data_tile(h, k, s);
  }
}

}  // namespace

void cmp_ch_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (!cpkt || dlg_cb_key(cpkt, key) != RTNORM) return;
  auto* s = (cmp_ch_state*)cpkt->client_data;
  if (!s) return;
  if (zt_char* v = value_of(s, key)) {
    put(v, cpkt->value);
  } else if (is(key, ZT_T("reb"))) {
    put(s->reb, cpkt->value);
    ads_set_tile(cpkt->dialog, ZT_T("reb"), s->reb);
    if (is(s->reb, ZT_T("0"))) {
      put(s->alt, ZT_T("0"));
      ads_set_tile(cpkt->dialog, ZT_T("alt"), s->alt);
      ads_mode_tile(cpkt->dialog, ZT_T("alt"), MODE_DISABLE);
    } else {
      ads_mode_tile(cpkt->dialog, ZT_T("alt"), MODE_ENABLE);
    }
  } else if (is(key, ZT_T("win"))) {
    check_win_tile(cpkt, s->win, OPT_CAP);
  } else if (is(key, ZT_T("help")) && s->d) {
    win_help_v(s->d->help_key, s->d->title, s->d->tut_page, s->d->vid_page);
  }
}

int dlg_cmp_ch(lcd_opts* o, const zt_char* log) {
  dlg_def d{};
  dlg_rec_reset(&d);
  dlg_put(d.name, ZT_T("cmp_ch"));
  dlg_put(d.title, msg_text(1337));
  dlg_put(d.help_key, ZT_T("cmp_ch"));
  dlg_put(d.tut_page, ZT_T("_c07"));
  dlg_put(d.vid_page, ZT_T("_07_15"));
  check_copy(d.s1, DLG_S_CAP, log);
  cmp_ch_state s;
  s.d = &d;
  put(s.el_row, o->all ? ZT_T("rb_all") : ZT_T("rb_sel"));
  flag_text(s.gra, o->gra);
  flag_text(s.mod, o->mod);
  flag_text(s.del, o->del);
  flag_text(s.reb, o->reb);
  flag_text(s.alt, o->alt);
  flag_text(s.layer, o->layer);
  flag_text(s.pcla, o->pcla);
  flag_text(s.icla, o->icla);
  flag_text(s.diam, o->diam);
  zt_snprintf(s.win, OPT_CAP, ZT_T("%.0f"), o->win);
  int status = 0;
  if (dlg_run(dcl_id, &d, nullptr, DLG_MISSING_MSG, setup, nullptr, &s, &status) != RTNORM) return RTERROR;
  if (status != DLGOK) return RTERROR;
  o->all = is(s.el_row, ZT_T("rb_all")) ? 1 : 0;
  o->gra = flag_of(s.gra);
  o->mod = flag_of(s.mod);
  o->del = flag_of(s.del);
  o->reb = flag_of(s.reb);
  o->alt = o->reb ? flag_of(s.alt) : 0;
  o->layer = flag_of(s.layer);
  o->pcla = flag_of(s.pcla);
  o->icla = flag_of(s.icla);
  o->diam = flag_of(s.diam);
  o->win = zt_strtod(s.win, nullptr);
  return RTNORM;
}
