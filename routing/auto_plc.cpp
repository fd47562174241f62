// zt_cmd AUTO_PLC: the line and, for elbows, flanges and pipes, the switch
// and the code of the line's pipe class chosen in "auto_place"; then the
// three passes in the order elbows, flanges, pipes, and a summary of what
// each placed.
#include "base/dbf_typed.h"
#include "base/dbft.h"
#include "base/str.h"
#include "cadkit/dlg.h"
#include "cadkit/help.h"
#include "cadkit/layer.h"
#include "cadkit/msgbox.h"
#include "cadkit/sysvar.h"
#include "cadkit/undo_mark.h"
#include "catalogue/line.h"
#include "host/cmd.h"
#include "records/cat_tab.h"
#include "records/code_str.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/msg_table.h"
#include "routing/auto_place.h"
#include "routing/auto_pop.h"
#include "routing/routing.h"

namespace {

// The three kinds: their classes, tile keys, label messages and preset codes.
struct kind_def {
  const zt_char* cls;
  const zt_char* tog;
  const zt_char* pop;
  const zt_char* label_key;
  int label;
};
const kind_def k_kinds[3] = {{ZT_T("ELBOW "), ZT_T("tog_elb"), ZT_T("pop_elb"), ZT_T("elb_t"), 911},
                             {ZT_T("FLANGE"), ZT_T("tog_flg"), ZT_T("pop_flg"), ZT_T("flg_t"), 912},
                             {ZT_T("PIPE  "), ZT_T("tog_pip"), ZT_T("pop_pip"), ZT_T("pip_t"), 913}};

const zt_char* preset(int k) { return k == 0 ? gen_def.auto_elb : k == 1 ? gen_def.auto_flg : gen_def.auto_pip; }
int32_t* switch_of(auto_place_set* s, int k) { return k == 0 ? &s->fl_elb : k == 1 ? &s->fl_flg : &s->fl_pip; }

int name_w() { return gen_def.w.line > 0 ? gen_def.w.line : 35; }

// The dialog's working state; the callback reaches it through the client
// data of the tiles.
struct place_dlg {
  auto_pop pop[3];
  zt_char line_idx[DLG_IDX_CAP];
  line_ap_rec work;
};

// The popup index of the preset code among the codes of the pipe class.
void preset_index(auto_pop* p, int k) {
  zt_strcpy_s(p->idx, AUTO_POP_IDX_CAP, ZT_T("0"));
  zt_char want[AUTO_COD_CAP], cod[AUTO_COD_CAP];
  zt_strcpy_s(want, AUTO_COD_CAP, preset(k));
  rtrim(want);
  long i = 0;
  for (txt_node* r = p->pop_pcl ? p->pop_pcl->head : nullptr; r; r = r->next, i++) {
    p->pop_pcl->curr = r;
    if (dbft_field(ZT_T("COD"), p->pop_pcl, cod, AUTO_COD_CAP) != RTNORM) continue;
    rtrim(cod);
    if (zt_strcmp(cod, want) == 0) {
      zt_snprintf(p->idx, AUTO_POP_IDX_CAP, ZT_T("%ld"), i);
      return;
    }
  }
}

// The switches, the codes of the line's class and their preset rows again.
void reset_kinds(place_dlg* w, const auto_place_set* set) {
  for (int k = 0; k < 3; k++) {
    auto_pop* p = &w->pop[k];
    zt_snprintf(p->tog, AUTO_POP_TOG_CAP, ZT_T("%d"), (int)*switch_of((auto_place_set*)set, k));
    // A kind without catalogue codes has nothing to place.
    if (!p->pop_cls || !p->pop_cls->head) zt_strcpy_s(p->tog, AUTO_POP_TOG_CAP, ZT_T("0"));
    auto_pop_fill(p, w->work.pcla);
    preset_index(p, k);
  }
}

void line_index(place_dlg* w) {
  zt_char name[40];
  zt_strcpy_s(name, 40, w->work.line);
  rtrim(name);
  zt_strcpy_s(w->line_idx, DLG_IDX_CAP, ZT_T("0"));
  popup_idx_dbf_n(ldwg_curr->l_lin, ZT_T("LCC_1000"), name, w->line_idx);
}

struct work_ctx {
  place_dlg* w;
  const auto_place_set* set;
};

void place_setup(ads_hdlg h, dlg_def* d, void* data) {
  place_dlg* w = ((work_ctx*)data)->w;
  dlg_set_tile(h, ZT_T("auto_place"), d->title);
  dlg_set_tile(h, ZT_T("line_t"), msg_text(49));
  def_popup_dbf(h, ldwg_curr->l_lin, ZT_T("LCC_1000"), 1, name_w(), ZT_T("line"), w->line_idx, msg_text(498));
  ads_mode_tile(h, ZT_T("pick"), MODE_SETFOCUS);
  for (int k = 0; k < 3; k++) {
    auto_pop* p = &w->pop[k];
    dlg_set_tile(h, k_kinds[k].label_key, msg_text(k_kinds[k].label));
    ads_set_tile(h, k_kinds[k].tog, p->tog);
    if (zt_strcmp(p->tog, ZT_T("1")) != 0) ads_mode_tile(h, k_kinds[k].pop, MODE_DISABLE);
    else def_popup(h, p->pop_pcl, ZT_T("DES_POP"), k_kinds[k].pop, p->idx, msg_text(498));
    ads_client_data_tile(h, k_kinds[k].tog, p->tog);
    ads_client_data_tile(h, k_kinds[k].pop, p->idx);
  }
  ads_client_data_tile(h, ZT_T("line"), w->line_idx);
  ads_client_data_tile(h, ZT_T("help"), d);
  for (const zt_char* k : {ZT_T("pick"), ZT_T("line"), ZT_T("tog_elb"), ZT_T("pop_elb"), ZT_T("tog_flg"),
                           ZT_T("pop_flg"), ZT_T("tog_pip"), ZT_T("pop_pip"), ZT_T("help")})
    ads_action_tile(h, k, auto_place_action);
}

int place_work(int status, dlg_def*, void* data) {
  work_ctx* c = (work_ctx*)data;
  place_dlg* w = c->w;
  if (status == 6) {
    zt_char lylr[33], lycm[33];
    if (pick_line_layers(lylr, 33, lycm, 33) == RTNORM) {
      line_ap_rec l = w->work;
      if (line_def_get(lylr, 2, &l) == RTNORM) {
        w->work = l;
        line_index(w);
      }
    }
  } else if (status == 7) {
    zt_char lcc[LCC_LINE_LEN + 1];
    if (popup_val_dbf(ldwg_curr->l_lin, w->line_idx, ZT_T("LCC_1000"), lcc) == RTNORM) {
      line_ap_rec l = w->work;
      lcc_line_unpack35(lcc, &l);
      zt_char name[40];
      zt_strcpy_s(name, 40, l.line);
      rtrim(name);
      if (line_def_get(name, 1, &l) == RTNORM) w->work = l;
    }
  }
  reset_kinds(w, c->set);
  return RTNORM;
}

// The code and description of the chosen row of a kind.
int chosen(auto_pop* p, zt_char* cod, zt_char* des) {
  return popup_val(p->pop_pcl, p->idx, ZT_T("COD"), cod, AUTO_COD_CAP) == RTNORM &&
                 popup_val(p->pop_pcl, p->idx, ZT_T("DES"), des, AUTO_DES_CAP) == RTNORM
             ? RTNORM
             : RTERROR;
}

// ANG and DIA_N of the elbow code from the catalogue's code table.
int elbow_data(const zt_char* cod, auto_place_set* set) {
  if (!tcod) return RTERROR;
  zt_char c[AUTO_COD_CAP], v[64];
  for (txt_node* r = tcod->head; r; r = r->next) {
    tcod->curr = r;
    if (dbft_field(ZT_T("COD"), tcod, c, AUTO_COD_CAP) != RTNORM) return RTERROR;
    if (zt_strncmp(c, cod, 3) != 0) continue;
    if (dbft_field(ZT_T("ANG"), tcod, v, 64) != RTNORM) return RTERROR;
    set->ang_elb = zt_strtod(v, nullptr);
    if (dbft_field(ZT_T("DIA_N"), tcod, v, 64) != RTNORM) return RTERROR;
    set->dia_n_elb = (int32_t)zt_strtol(v, nullptr, 10);
    return RTNORM;
  }
  return RTERROR;
}

int take(place_dlg* w, line_ap_rec* line, auto_place_set* set) {
  dbf* l = ldwg_curr->l_lin;
  zt_char lcc[LCC_LINE_LEN + 1];
  if (popup_val_dbf(l, w->line_idx, ZT_T("LCC_1000"), lcc) != RTNORM) return RTERROR;
  list_cell* ly = dbf_field(ZT_T("8"), l);
  if (!ly || !ly->resval.rstring) return RTERROR;
  line_ap_rec out = *line;
  lcc_line_unpack35(lcc, &out);
  zt_char layer[33];
  zt_strcpy_s(layer, 33, ly->resval.rstring);
  rtrim(layer);
  zt_strcpy_s(out.lylr, 33, layer);
  zt_snprintf(out.lycm, 33, ZT_T("C%s"), layer);
  zt_char* cods[3] = {set->cod_elb, set->cod_flg, set->cod_pip};
  zt_char* dess[3] = {set->des_elb, set->des_flg, set->des_pip};
  for (int k = 0; k < 3; k++) {
    *switch_of(set, k) = (int32_t)zt_strtol(w->pop[k].tog, nullptr, 10);
    if (*switch_of(set, k) != 1) continue;
    if (chosen(&w->pop[k], cods[k], dess[k]) != RTNORM) return RTERROR;
    if (k == 0 && elbow_data(cods[0], set) != RTNORM) return RTERROR;
  }
  *line = out;
  return RTNORM;
}

}  // namespace

void auto_place_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (!cpkt || dlg_cb_key(cpkt, key) != RTNORM) return;
  ads_hdlg h = cpkt->dialog;
  const zt_char* value = cpkt->value ? cpkt->value : ZT_T("");
  if (zt_strcmp(key, ZT_T("pick")) == 0) {
    ads_done_dialog(h, 6);
  } else if (zt_strcmp(key, ZT_T("line")) == 0) {
    if (cpkt->client_data) zt_strcpy_s((zt_char*)cpkt->client_data, DLG_IDX_CAP, value);
    ads_done_dialog(h, 7);
  } else if (zt_strncmp(key, ZT_T("pop_"), 4) == 0) {
    if (cpkt->client_data) zt_strcpy_s((zt_char*)cpkt->client_data, AUTO_POP_IDX_CAP, value);
  } else if (zt_strncmp(key, ZT_T("tog_"), 4) == 0) {
    if (cpkt->client_data) zt_strcpy_s((zt_char*)cpkt->client_data, AUTO_POP_TOG_CAP, value);
    zt_char pop[DLG_KEY_CAP];
    zt_snprintf(pop, DLG_KEY_CAP, ZT_T("pop_%s"), key + 4);
    ads_mode_tile(h, pop, zt_strcmp(value, ZT_T("0")) == 0 ? MODE_DISABLE : MODE_ENABLE);
  } else if (zt_strcmp(key, ZT_T("help")) == 0) {
    auto* d = (dlg_def*)cpkt->client_data;
    if (d) win_help_v(d->help_key, d->title, d->tut_page, d->vid_page);
  }
}

int dlg_auto_place(line_ap_rec* line, const line_ap_rec* defaults, auto_place_set* set) {
  if (!line || !defaults || !set || !ldwg_curr) return RTERROR;
  dbf* l = ldwg_curr->l_lin;
  if (!l || !l->head) {
    ok_1(dcl_id, msg_text(448), msg_text(498));
    return RTERROR;
  }
  dlg_def d = {};
  dlg_put(d.name, ZT_T("auto_place"));
  dlg_put(d.title, msg_text(910));
  dlg_put(d.help_key, ZT_T("auto_place"));
  dlg_put(d.tut_page, ZT_T("_c07"));
  dlg_put(d.vid_page, ZT_T("_07_07"));
  place_dlg w{};
  zt_strcpy_s(w.work.line, 40, defaults->line);
  line_index(&w);
  {
    zt_char name[40];
    zt_strcpy_s(name, 40, defaults->line);
    rtrim(name);
    line_def_get(name, 1, &w.work);
  }
  int rc = RTNORM;
  for (int k = 0; k < 3 && rc == RTNORM; k++) {
    auto_pop* p = &w.pop[k];
    zt_snprintf(p->tog, AUTO_POP_TOG_CAP, ZT_T("%d"), (int)*switch_of(set, k));
    zt_strcpy_s(p->cls, AUTO_POP_CLS_CAP, k_kinds[k].cls);
    rc = auto_pop_init(p);
    if (rc == RTNORM) rc = auto_pop_fill(p, w.work.pcla);
    preset_index(p, k);
  }
  int status = 0;
  work_ctx ctx = {&w, set};
  if (rc == RTNORM) rc = dlg_run(dcl_id, &d, nullptr, DLG_MISSING_MSG, place_setup, place_work, &ctx, &status);
  if (rc == RTNORM) rc = status == DLGOK ? take(&w, line, set) : RTERROR;
  for (auto_pop& p : w.pop) auto_pop_free(&p);
  return rc;
}

int auto_plc_cmd() {
  if (!ldwg_curr || ldwg_curr->line_ok != 1) {
    ok_1(dcl_id, msg_text(448), msg_text(427));
    return RTERROR;
  }
  auto_place_set set = {};
  set.fl_elb = set.fl_flg = set.fl_pip = 1;
  line_ap_rec line = {};
  line_ap_rec& ap = ldwg_curr->line_ap;
  if (dlg_auto_place(&line, &ap, &set) != RTNORM) return RTERROR;
  zt_char date[CDATE_TEXT_CAP] = {};
  cdate_text(date, CDATE_TEXT_CAP);
  // An allocation that failed ends the command there (it was reported):
  // no later kind is placed, no summary is shown, and the drawing goes back
  // to how it stood before the command, what the passes placed undone.
  undo_mark undo;
  if (undo_mark_set(&undo) != RTNORM) return RTERROR;
  if (layer_set_cur(ZT_T("0")) != RTNORM ||
      acedCommandS(RTSTR, ZT_T("_-COLOR"), RTSTR, ZT_T("_BYLAYER"), RTNONE) != RTNORM) {
    undo_mark_end(&undo);
    return RTERROR;
  }
  int n_elb = 0, n_flg = 0, n_pip = 0;
  if (set.fl_elb == 1) {
    rtrim(set.cod_elb);
    zt_char pa[5], d1[7];
    zt_strcpy_s(pa, 5, ap.pa);
    zt_strcpy_s(d1, 7, line.d1);
    short line_diam = 0;
    const bool switched = zt_strcmp(ap.pa, ZT_T("A")) == 0;
    if (switched) {
      zt_strcpy_s(ap.pa, 5, ZT_T("L"));
      if (zt_strcmp(line.d1, ap.d1) != 0) {
        zt_char title[256], text1[256];
        zt_snprintf(title, 256, ZT_T("%s = %s"), msg_text(223), msg_text(80));
        zt_snprintf(text1, 256, ZT_T("%s: %s - %s %s"), msg_text(50), line.d1, msg_text(933), ap.d1);
        if (ok_can_hlp_2(dcl_id, title, text1, msg_text(934), ZT_T("cmp_gen_a1"), 1) != RTNORM) {
          zt_strcpy_s(line.d1, 7, ap.d1);
          line_diam = 1;
        }
      }
    }
    auto_plc_elbows(&line, set.cod_elb, set.ang_elb, date, &n_elb, line_diam);
    if (switched) {
      zt_strcpy_s(ap.pa, 5, pa);
      zt_strcpy_s(line.d1, 7, d1);
    }
  }
  if (undo_mark_failed(&undo)) return undo_mark_end(&undo);
  if (set.fl_flg == 1) {
    rtrim(set.cod_flg);
    auto_plc_flanges(&line, set.cod_flg, date, &n_flg);
  }
  if (undo_mark_failed(&undo)) return undo_mark_end(&undo);
  if (set.fl_pip == 1) {
    rtrim(set.cod_pip);
    auto_pip_line(&line, set.cod_pip, date, &n_pip, 0);
  }
  if (undo_mark_end(&undo) != RTNORM) return RTERROR;
  if (set.fl_elb != 1 && set.fl_flg != 1 && set.fl_pip != 1) return RTNORM;
  zt_char texts[3][AUTO_DES_CAP + 20];
  const zt_char* dess[3] = {set.des_elb, set.des_flg, set.des_pip};
  const zt_char* cods[3] = {set.cod_elb, set.cod_flg, set.cod_pip};
  const int counts[3] = {n_elb, n_flg, n_pip};
  for (int k = 0; k < 3; k++) {
    texts[k][0] = 0;
    if (*switch_of(&set, k) != 1) continue;
    zt_char des[AUTO_DES_CAP];
    zt_strcpy_s(des, AUTO_DES_CAP, dess[k]);
    rtrim(des);
    zt_snprintf(texts[k], AUTO_DES_CAP + 20, ZT_T("%s:  %d"), des, counts[k]);
  }
  ok_3(dcl_id, msg_text(930), texts[0], texts[1], texts[2]);
  acutPrintf(ZT_T("\n\n%s - %s %s"), msg_text(930), msg_text(66), line.line);
  for (int k = 0; k < 3; k++) acutPrintf(ZT_T("\n%s %s"), cods[k], texts[k]);
  return RTNORM;
}
