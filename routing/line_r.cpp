// zt_cmd LINE_R: where the route starts (anywhere, on a route line, at a
// component's connection or centre), which line it belongs to, and the
// start dialog "sel_lr1".
#include "base/dbf_typed.h"
#include "base/list.h"
#include "base/str.h"
#include "cadkit/dlg.h"
#include "cadkit/help.h"
#include "cadkit/msgbox.h"
#include "cadkit/trans.h"
#include "catalogue/cmp_line.h"
#include "catalogue/cmp_rec.h"
#include "host/input.h"
#include "records/code_str.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/msg_table.h"
#include "routing/route_line.h"
#include "routing/routing.h"
#include "routing/sel_mode.h"

namespace {

#define RB_CAP 11  // a radio key: 10 characters

// The radio choice of "sel_lr1", the client data of "rb_col".
zt_char g_lr1_rb[RB_CAP];

int name_w() { return gen_def.w.line > 0 ? gen_def.w.line : 35; }

void lr1_setup(ads_hdlg h, dlg_def* d, void*) {
  dbf* l = ldwg_curr ? ldwg_curr->l_lin : nullptr;
  const bool has_lines = l && l->head;
  dlg_set_tile(h, ZT_T("sel_lr1"), d->title);
  for (int i = 0; i < 4; i++) {
    zt_char key[8];
    zt_snprintf(key, 8, ZT_T("rb%d_t"), i + 1);
    dlg_set_tile(h, key, msg_text(881 + i));
  }
  dlg_set_tile(h, ZT_T("tog_t"), msg_text(941));
  dlg_set_tile(h, ZT_T("tog"), d->s1);
  if (!has_lines) ads_mode_tile(h, ZT_T("tog"), MODE_DISABLE);
  if (has_lines) def_popup_dbf(h, l, ZT_T("LCC_1000"), 1, name_w(), ZT_T("line"), d->idx, msg_text(498));
  if (zt_strcmp(d->s1, ZT_T("0")) == 0) ads_mode_tile(h, ZT_T("line"), MODE_DISABLE);
  dlg_set_tile(h, ZT_T("rb_col"), g_lr1_rb);
  ads_client_data_tile(h, ZT_T("rb_col"), g_lr1_rb);
  for (const zt_char* k : {ZT_T("tog"), ZT_T("line"), ZT_T("help")}) ads_client_data_tile(h, k, d);
  for (const zt_char* k : {ZT_T("rb_col"), ZT_T("tog"), ZT_T("line"), ZT_T("help")}) ads_action_tile(h, k, sel_lr1_action);
#if ZT_HOST_PLATFORM == 2
  for (const zt_char* k : {ZT_T("rb1"), ZT_T("rb2"), ZT_T("rb3"), ZT_T("rb4")}) ads_client_data_tile(h, k, g_lr1_rb);
#endif
}

// The confirmation of the route's line; RTNORM when accepted.
int confirm(const cmp_p& r, const zt_char* text2, const zt_char* help) {
  zt_char t1[256];
  zt_snprintf(t1, 256, ZT_T("%s %s"), msg_text(66), r.line);
  return ok_can_hlp_2(dcl_id, msg_text(2), t1, text2, help, 1);
}

// The chosen line into the route's record.
void take_line(cmp_p* r, const line_ap_rec& l) {
  zt_strcpy_s(r->lylr, 33, l.lylr);
  zt_strcpy_s(r->diam[1], 20, l.d1);
  zt_strcpy_s(r->line, 40, l.line);
}

void copy_pt(ads_real* to, const ads_real* from) {
  for (int k = 0; k < 3; k++) to[k] = from[k];
}

}  // namespace

void sel_lr1_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (!cpkt || dlg_cb_key(cpkt, key) != RTNORM) return;
  const zt_char* value = cpkt->value ? cpkt->value : ZT_T("");
  if (zt_strcmp(key, ZT_T("rb_col")) == 0) {
    auto* rb = (zt_char*)cpkt->client_data;
    if (rb) zt_strcpy_s(rb, RB_CAP, value);
    return;
  }
  auto* d = (dlg_def*)cpkt->client_data;
  if (!d) return;
  if (zt_strcmp(key, ZT_T("tog")) == 0) {
    dlg_put(d->s1, value);
    ads_mode_tile(cpkt->dialog, ZT_T("line"), zt_strcmp(value, ZT_T("0")) == 0 ? MODE_DISABLE : MODE_ENABLE);
  } else if (zt_strcmp(key, ZT_T("line")) == 0) {
    dlg_put(d->idx, value);
  } else if (zt_strcmp(key, ZT_T("help")) == 0) {
    win_help_v(d->help_key, d->title, d->tut_page, d->vid_page);
  }
}

int dlg_sel_lr1(zt_char* kind, size_t cap, int* tog, line_ap_rec* line) {
  if (!kind || !tog || !line || !ldwg_curr) return RTERROR;
  dlg_def d = {};
  dlg_put(d.name, ZT_T("sel_lr1"));
  dlg_put(d.title, msg_text(880));
  dlg_put(d.help_key, ZT_T("sel_lr1"));
  dlg_put(d.tut_page, ZT_T("_c06"));
  dlg_put(d.vid_page, ZT_T("_06_02"));
  zt_snprintf(d.s1, DLG_S_CAP, ZT_T("%d"), *tog);
  zt_strcpy_s(g_lr1_rb, RB_CAP, ZT_T("rb1"));
  dbf* l = ldwg_curr->l_lin;
  zt_strcpy_s(d.idx, DLG_IDX_CAP, ZT_T("0"));
  if (l && l->head) {
    zt_char name[40];
    zt_strcpy_s(name, 40, line->line);
    rtrim(name);
    popup_idx_dbf_n(l, ZT_T("LCC_1000"), name, d.idx);
  }
  int status = 0;
  if (dlg_run(dcl_id, &d, nullptr, DLG_MISSING_MSG, lr1_setup, nullptr, nullptr, &status) != RTNORM) return RTERROR;
  if (status == DLGCANCEL) return RTERROR;
  const zt_char* kinds[] = {ZT_T("NEW"), ZT_T("LR"), ZT_T("CMP_END"), ZT_T("CMP_CEN")};
  int k = 0;
  if (zt_strlen(g_lr1_rb) == 3 && g_lr1_rb[2] >= ZT_T('1') && g_lr1_rb[2] <= ZT_T('4')) k = g_lr1_rb[2] - ZT_T('1');
  if (zt_strcpy_s(kind, cap, kinds[k]) != 0) return RTERROR;
  if (zt_strcmp(d.s1, ZT_T("0")) != 0) {
    zt_char lcc[LCC_LINE_LEN + 1];
    if (!l || popup_val_dbf(l, d.idx, ZT_T("LCC_1000"), lcc) != RTNORM) return RTERROR;
    list_cell* ly = dbf_field(ZT_T("8"), l);
    if (!ly || !ly->resval.rstring) return RTERROR;
    *tog = (int)zt_strtol(d.s1, nullptr, 10);
    lcc_line_unpack35(lcc, line);
    zt_strcpy_s(line->lylr, 33, ly->resval.rstring);
    rtrim(line->lylr);
  }
  return RTNORM;
}

int line_r_cmd() {
  if (!ldwg_curr || ldwg_curr->line_ok != 1) {
    ok_1(dcl_id, msg_text(448), msg_text(427));
    return RTERROR;
  }
  zt_char kind[ROUTE_KIND_CAP] = {};
  int tog = 0;
  line_ap_rec chosen = {};
  if (dlg_sel_lr1(kind, ROUTE_KIND_CAP, &tog, &chosen) != RTNORM) return RTERROR;

  cmp_p r1, r2;
  cnpt_rec cp;
  cmp_init(&r1);
  cmp_init(&r2);
  cnpt_init(&cp);
  cp.msg_mode = 2;
  ads_point pt = {0, 0, 0};

  if (zt_strcmp(kind, ZT_T("NEW")) == 0) {
    const zt_char* text2;
    const zt_char* help;
    if (tog) {
      take_line(&r1, chosen);
      text2 = msg_text(942);
      help = ZT_T("line_r_sem");
    } else {
      if (cmp_line_from_ap(&r1) != RTNORM) return RTERROR;
      text2 = msg_text(65);
      help = ZT_T("line_r_ap");
    }
    if (confirm(r1, text2, help) != RTNORM) return RTERROR;
    acedInitGet(RSG_NONULL, nullptr);
    if (acedGetPoint(nullptr, msg_text(69), pt) != RTNORM) return RTERROR;
    return line_r_dcl(pt, r1.lylr, r1.diam[1]) == RTNORM ? RTNORM : RTERROR;
  }

  if (zt_strcmp(kind, ZT_T("LR")) == 0) {
    ads_point w, dir;
    if (route_pt_pick(&r1, w, dir) != RTNORM) return RTERROR;
    const zt_char* text2 = msg_text(885);
    const zt_char* help = ZT_T("line_r_sel");
    if (tog) {
      take_line(&r1, chosen);
      text2 = msg_text(942);
      help = ZT_T("line_r_sem");
    }
    if (confirm(r1, text2, help) != RTNORM) return RTERROR;
    if (trans_pt(w, 0, 1, pt) != RTNORM) return RTERROR;
    return line_r_dcl(pt, r1.lylr, r1.diam[1]) == RTNORM ? RTNORM : RTERROR;
  }

  if (zt_strncmp(kind, ZT_T("CMP_"), 4) == 0) {
    zt_strcpy_s(r1.cod, 8, ZT_T("PIP"));
    zt_strcpy_s(r1.ord, 3, ZT_T("1"));
    const bool end = zt_strcmp(kind, ZT_T("CMP_END")) == 0;
    if (snap_cnpt(end ? ZT_T("N1") : ZT_T("C"), msg_text(end ? 224 : 225), &r1, &r2, &cp, 1) != RTNORM)
      return RTERROR;
    ads_point w;
    copy_pt(w, end ? cp.pt_cn : cp.pt_ins);
    if (trans_pt(w, 0, 1, pt) != RTNORM) return RTERROR;
    zt_char text2[256];
    const zt_char* help;
    if (tog) {
      take_line(&r1, chosen);
      zt_strcpy_s(text2, 256, msg_text(942));
      help = ZT_T("line_r_sem");
    } else if (cp.nested != 1) {
      zt_strcpy_s(text2, 256, msg_text(885));
      help = ZT_T("line_r_sel");
      zt_strcpy_s(r1.diam[1], 20, cp.diam);
    } else {
      if (cmp_line_from_ap(&r1) != RTNORM) return RTERROR;
      zt_snprintf(text2, 256, ZT_T("%s: %s"), msg_text(65), msg_text(943));
      help = ZT_T("line_r_xrf");
    }
    if (confirm(r1, text2, help) != RTNORM) return RTERROR;
    return line_r_dcl(pt, r1.lylr, r1.diam[1]) == RTNORM ? RTNORM : RTERROR;
  }
  return RTNORM;
}
