// CYL_CUT: cutting cylinders across pipes of the attached 3D drawings, on
// the cut layer "<view>_cut" of the chosen view; the solid-profile
// extraction of that view takes them as its cut. The user chooses the view
// and the cut size in "cyl_cut_dcl" and then picks pipes until a pick fails.
#include <cmath>

#include "base/dbf_sort.h"
#include "base/dbf_typed.h"
#include "base/dbft.h"
#include "base/str.h"
#include "cadkit/dlg.h"
#include "cadkit/ent.h"
#include "cadkit/hcmd.h"
#include "cadkit/help.h"
#include "cadkit/msgbox.h"
#include "cadkit/ucs.h"
#include "cadkit/xdata.h"
#include "catalogue/cat_lookup.h"
#include "catalogue/cmp_rec.h"
#include "host/input.h"
#include "host/docs.h"
#include "plans/plans.h"
#include "plans/view.h"
#include "records/code_str.h"
#include "records/globals.h"
#include "records/msg_table.h"
#include "routing/pick.h"

void cyl_cut_action(ads_callback_packet* cpkt);
int cut_cyl_draw(const zt_char* layer, double size);

namespace {

#define CC_TEXT_CAP 401

bool is(const zt_char* a, const zt_char* b) { return zt_strcmp(a, b) == 0; }

// What the dialog and its callback share.
struct cc_state {
  dlg_def d;  // idx: the chosen view, s1: the cut size as "%8.0f"
  dbf* views;
};

void size_text(zt_char* out, double v) { zt_snprintf(out, DLG_S_CAP, ZT_T("%8.0f"), v); }

void box_448(int text, const zt_char* help) { ok_help_1(dcl_id, msg_text(448), msg_text(text), help); }

// The pipe's connection point of the group ("D1", "D2").
int conn_pt(const ads_name e, const zt_char* grp, ads_point out) {
  return xdata_get_pt(e, app_zt, grp, 1011, out);
}

// The outside diameter of the pipe's first connection, from the pipe table
// of its standard.
int pipe_od(const ads_name e, const cmp_p* c, double* od) {
  zt_char code[CC_TEXT_CAP];
  if (xdata_get(e, app_zt, ZT_T("D1"), 1000, code, CC_TEXT_CAP) != RTNORM) return RTERROR;
  zt_char diam[20], end[16], pcla[32], jl[8], jn[16];
  double num = 0;
  if (dn_unpack(diam, 20, end, 16, pcla, 32, jl, 8, jn, 16, &num, code) != RTNORM) return RTERROR;
  zt_char std[64];
  zt_strcpy_s(std, 64, c->std[0] ? c->std : gen_def.std);
  rtrim(std);
  if (!std[0]) zt_strcpy_s(std, 64, gen_def.std);
  rtrim(std);
  return pip_val_std(std, diam, od);
}

}  // namespace

void cyl_cut_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (!cpkt || dlg_cb_key(cpkt, key) != RTNORM) return;
  if (is(key, ZT_T("help"))) {
    win_help(ZT_T("cyl_cut0"), msg_text(1515));
    return;
  }
  auto* s = (cc_state*)cpkt->client_data;
  if (!s) return;
  if (is(key, ZT_T("view"))) {
    zt_char v[VIEW_TXT_CAP];
    const zt_char* idx = cpkt->value ? cpkt->value : ZT_T("0");
    if (popup_val_dbf(s->views, idx, ZT_T("VIEW"), v) == RTNORM) dlg_put(s->d.idx, idx);
  } else if (is(key, ZT_T("len"))) {
    zt_char t[DLG_S_CAP];
    zt_strcpy_s(t, DLG_S_CAP, cpkt->value ? cpkt->value : ZT_T(""));
    rtrim(t);
    double v = 0;
    if (tile_real(dcl_id, cpkt->dialog, ZT_T("len"), t, &v, msg_text(446), msg_text(402)) == RTNORM) {
      size_text(s->d.s1, v);
      ads_set_tile(cpkt->dialog, ZT_T("len"), s->d.s1);
    }
  }
}

int cut_cyl_draw(const zt_char* layer, double size) {
  ads_name e = {0, 0};
  ads_point at;
  ads_matrix xf;
  struct resbuf* stack = nullptr;
  int rc = acedNEntSelP(msg_text(53), e, at, 0, xf, &stack);
  if (rc != RTNORM) {
    acutRelRb(stack);
    if (rc == RTCAN) return RTERROR;
    struct resbuf v;
    if (acedGetVar(ZT_T("ERRNO"), &v) != RTNORM || v.resval.rint != 7) acutPrintf(ZT_T("%s"), msg_text(337));
    return RTERROR;
  }
  if (e[0] == 0 && e[1] == 0) {
    acutRelRb(stack);
    box_448(55, ZT_T("err_nocmp"));
    return RTERROR;
  }
  if (!stack) {
    box_448(1516, ZT_T("err_noxrf"));
    return RTERROR;
  }
  cmp_p picked{};
  cmp_init(&picked);
  cnpt_rec cp{};
  cnpt_init(&cp);
  zt_char cmp_px[PICK_PREFIX_CAP], eq_px[PICK_PREFIX_CAP];
  int len = 3;
  rc = nested_pick_resolve(stack, e, &picked, &cp, cmp_px, eq_px, &len, 1);
  acutRelRb(stack);
  if (rc != RTNORM) return RTERROR;
  if (cp.nested != 1 || cp.xr_n == 2 || !cp.xr_lcc[0]) {
    box_448(1516, ZT_T("err_noxrf"));
    return RTERROR;
  }
  if (cod_des_cls(&picked) != RTNORM) return RTERROR;
  if (!is(picked.cls, ZT_T("PIPE  "))) {
    box_448(1517, ZT_T("err_nopip"));
    return RTERROR;
  }
  ads_point d1, d2;
  if (conn_pt(cp.ent, ZT_T("D1"), d1) != RTNORM || conn_pt(cp.ent, ZT_T("D2"), d2) != RTNORM) return RTERROR;
  const double l = std::sqrt((d2[0] - d1[0]) * (d2[0] - d1[0]) + (d2[1] - d1[1]) * (d2[1] - d1[1]) +
                             (d2[2] - d1[2]) * (d2[2] - d1[2]));
  double od = 0;
  if (pipe_od(cp.ent, &picked, &od) != RTNORM) return RTERROR;
  if (ucs_world() != RTNORM || ucs_3pt(d1, d2, nullptr) != RTNORM) return RTERROR;
  double r = size;
  if (r < od) {
    zt_char t2[CC_TEXT_CAP];
    zt_snprintf(t2, CC_TEXT_CAP, ZT_T("%s %.2f"), msg_text(1525), od);
    ok_help_2(dcl_id, msg_text(448), msg_text(1521), t2, ZT_T("cyl_cut1"));
    r = od;
  }
  const ads_point base = {l / 2, 0, -od / 2};
  if (draw_cylinder(base, r, 1.1 * od) != RTNORM) return RTERROR;
  ads_name cyl;
  if (ent_last(cyl) != RTNORM) return RTERROR;
  const ads_point origin = {0, 0, 0};
  if (ucs_axis(ZT_T("_Y"), 90) != RTNORM || rotate_ent(cyl, origin, -45, 1) != RTNORM || ucs_prev() != RTNORM)
    return RTERROR;
  return ent_set_layer(cyl, layer) == RTNORM ? RTNORM : RTERROR;
}

int cyl_cut_cmd() {
  dbft* layouts = dbft_new();
  dbf* tvp = dbf_new();
  auto* s = new cc_state{};
  s->views = dbf_new();
  int rc = RTERROR;
  int count = 0;
  zt_char view[VIEW_TXT_CAP] = ZT_T("");
  if (!layouts || !tvp || !s->views) goto done;
  if (layout_vport_table(layouts, tvp) != RTNORM) {
    ok_help_1(dcl_id, msg_text(446), msg_text(1453), ZT_T("view2d-e19"));
    acutPrintf(ZT_T("\n%s %s"), msg_text(445), msg_text(1453));
    goto done;
  }
  if (view_table_define(s->views) != RTNORM || view_collect(s->views, &count, tvp) != RTNORM) goto done;
  if (count > 1 && dbf_sort(ZT_T("VIEW"), s->views) != RTNORM) goto done;
  if (count == 0) ok_help_1(dcl_id, msg_text(448), msg_text(966), ZT_T("view2d-e22"));
  dlg_rec_reset(&s->d);
  dlg_put(s->d.name, ZT_T("cyl_cut_dcl"));
  dlg_put(s->d.title, msg_text(1515));
  dlg_put(s->d.help_key, ZT_T("cyl_cut0"));
  dlg_put(s->d.idx, ZT_T("0"));
  size_text(s->d.s1, 100);
  {
    int st = 4;
    while (st >= 2) {
      ads_hdlg h = nullptr;
      if (dlg_open(dcl_id, &s->d, 0, DLG_MISSING_MSG, nullptr, &h) != RTNORM) goto done;
      dlg_set_tile(h, ZT_T("title"), s->d.title);
      dlg_set_tile(h, ZT_T("view_t"), msg_text(1518));
      dlg_set_tile(h, ZT_T("len_t"), msg_text(1520));
      if (count > 0) def_popup_dbf(h, s->views, ZT_T("VIEW"), 1, 50, ZT_T("view"), s->d.idx, msg_text(1519));
      else acutPrintf(ZT_T("\n%s"), msg_text(1519));
      dlg_set_tile(h, ZT_T("len"), s->d.s1);
      for (const zt_char* k : {ZT_T("view"), ZT_T("len"), ZT_T("help")}) {
        ads_client_data_tile(h, k, s);
        ads_action_tile(h, k, cyl_cut_action);
      }
      st = DLGCANCEL;
      if (ads_start_dialog(h, &st) != RTNORM) st = DLGCANCEL;
    }
    if (st != DLGOK) goto done;
  }
  // The view at the chosen index; none when the drawing has no view.
  if (count == 0 || popup_val_dbf(s->views, s->d.idx, ZT_T("VIEW"), view) != RTNORM || !view[0]) goto done;
  dbf_free(s->views);
  s->views = nullptr;
  {
    zt_char layer[VIEW_TXT_CAP + 8];
    zt_snprintf(layer, VIEW_TXT_CAP + 8, ZT_T("%s_cut"), view);
    double size = zt_strtod(s->d.s1, nullptr);
    rc = RTNORM;
    while (cut_cyl_draw(layer, size) == RTNORM) {
      zt_char prompt[CC_TEXT_CAP];
      zt_snprintf(prompt, CC_TEXT_CAP, ZT_T("\n%s <%.0f> : "), msg_text(1520), size);
      acedInitGet(RSG_NONEG, nullptr);
      double v = 0;
      const int a = acedGetReal(prompt, &v);
      if (a == RTNONE) continue;
      if (a != RTNORM) {
        rc = RTERROR;
        break;
      }
      size = v;
    }
  }
done:
  if (s->views) dbf_free(s->views);
  delete s;
  dbf_free(tvp);
  dbft_free(layouts);
  return rc;
}
