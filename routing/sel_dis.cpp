// The position-on-pipe dialog and its callback.
#include <cmath>

#include "cadkit/dlg.h"
#include "cadkit/ent.h"
#include "cadkit/help.h"
#include "cadkit/msgbox.h"
#include "cadkit/trans.h"
#include "cadkit/ucs.h"
#include "catalogue/cat_lookup.h"
#include "catalogue/cmp_rec.h"
#include "host/input.h"
#include "records/globals.h"
#include "records/msg_table.h"
#include "routing/routing.h"
#include "routing/sel_dis.h"

namespace {

// The descriptor's numeric area.
#define N_DIST 0
#define N_ELEV 1
#define N_SLOPE 2
#define N_XG 3
#define S_FIXED 0

const zt_char* const k_aux = ZT_T("_VX_AUX1");

int is(const zt_char* a, const zt_char* b) { return zt_strcmp(a, b) == 0; }

double slope_of(double elev, double dist) { return std::fabs(dist) <= 0.01 ? 0 : elev / dist * 100; }

// A cross at a point of the axis frame (the current UCS is _VX_AUX1),
// drawn in the view's UCS.
void cross_at(double x, double z) {
  ads_point f = {x, 0, z}, w, v;
  if (trans_pt(f, 1, 0, w) != RTNORM) return;
  ucs_view();
  if (trans_pt(w, 0, 1, v) == RTNORM) grdraw_cross(v, 7, gen_def.snap_cross);
  ucs_restore(k_aux);
}

void crosses(const dlg_def* d, int with_position) {
  const double xg = d->num_r[N_XG];
  const int sel = is(d->s1, ZT_T("rb_sel"));
  cross_at(sel ? xg : 0, 0);
  if (with_position) cross_at(d->num_r[N_DIST] + (sel ? xg : 0), d->num_r[N_ELEV]);
  ucs_view();
}

void set_real(ads_hdlg h, const zt_char* key, const zt_char* fmt, double v) {
  zt_char t[64];
  zt_snprintf(t, 64, fmt, v);
  ads_set_tile(h, key, t);
}

void elev_modes(ads_hdlg h, const dlg_def* d) {
  if (is(d->s2, ZT_T("0"))) {
    for (const zt_char* k : {ZT_T("rb_z"), ZT_T("dist_z"), ZT_T("slop_z")}) ads_mode_tile(h, k, MODE_DISABLE);
    return;
  }
  ads_mode_tile(h, ZT_T("rb_z"), MODE_ENABLE);
  const int typed = is(d->s3, ZT_T("rb1"));
  ads_mode_tile(h, ZT_T("dist_z"), typed ? MODE_ENABLE : MODE_DISABLE);
  ads_mode_tile(h, ZT_T("slop_z"), typed ? MODE_DISABLE : MODE_ENABLE);
}

void sel_dis_setup(ads_hdlg h, dlg_def* d, void*) {
  dlg_set_tile(h, ZT_T("sel_dis"), msg_text(868));
  dlg_set_tile(h, ZT_T("ref_t"), msg_text(869));
  dlg_set_tile(h, ZT_T("rb_pin_t"), msg_text(38));
  dlg_set_tile(h, ZT_T("rb_sel_t"), msg_text(872));
  dlg_set_tile(h, ZT_T("dist_t"), msg_text(625));
  dlg_set_tile(h, ZT_T("elev_t"), msg_text(70));
  ads_set_tile(h, ZT_T("rb_ref"), d->s1);
  set_real(h, ZT_T("dist"), ZT_T("%12.2f"), d->num_r[N_DIST]);
  set_real(h, ZT_T("dist_z"), ZT_T("%6.2f"), d->num_r[N_ELEV]);
  set_real(h, ZT_T("slop_z"), ZT_T("%6.2f"), d->num_r[N_SLOPE]);
  ads_set_tile(h, ZT_T("tog_z"), d->s2);
  ads_set_tile(h, ZT_T("rb_z"), d->s3);
  ads_set_tile(h, ZT_T("tog_tb"), d->s4);
  ads_set_tile(h, ZT_T("rb_tb"), d->s5);
  if (d->num_s[S_FIXED]) ads_mode_tile(h, ZT_T("rb_ref"), MODE_DISABLE);
  elev_modes(h, d);
  if (is(d->s4, ZT_T("0"))) ads_mode_tile(h, ZT_T("rb_tb"), MODE_DISABLE);
  for (const zt_char* k : {ZT_T("rb_ref"), ZT_T("dist"), ZT_T("tog_z"), ZT_T("rb_z"), ZT_T("dist_z"), ZT_T("slop_z"),
                           ZT_T("tog_tb"), ZT_T("rb_tb"), ZT_T("pt_acad"), ZT_T("pt_conn"), ZT_T("accept"),
                           ZT_T("cancel"), ZT_T("help")}) {
    ads_client_data_tile(h, k, d);
    ads_action_tile(h, k, sel_dis_action);
  }
#if ZT_HOST_PLATFORM == 2
  for (const zt_char* k : {ZT_T("rb_pin"), ZT_T("rb_sel"), ZT_T("rb1"), ZT_T("rb2"), ZT_T("rb_top"), ZT_T("rb_bop")})
    ads_client_data_tile(h, k, d);
#endif
}

struct sel_dis_work {
  cnpt_rec* cp;
  ads_point picked;  // P, in the axis frame
  int from_pick;     // 1 when P came from a picked point (status 5)
};

// A distance from the reference taken from P (status 8): RTNORM when it
// is taken, RTERROR when it was refused (the dialog reopens as it was).
int take_point(dlg_def* d, sel_dis_work* w, double r) {
  const int sel = is(d->s1, ZT_T("rb_sel"));
  double dist = sel ? w->picked[0] - d->num_r[N_XG] : w->picked[0];
  zt_char title[256], text[256];
  if (is(d->s4, ZT_T("1"))) {
    const int bottom = is(d->s5, ZT_T("rb_bop"));
    const double before = dist;
    dist += bottom ? r : -r;
    zt_snprintf(title, 256, ZT_T("%s %s %12.2f"), msg_text(447), msg_text(1275), before);
    zt_snprintf(text, 256, ZT_T("%s %12.2f"), msg_text(bottom ? 1276 : 1277), dist);
    ok_help_1(dcl_id, title, text, ZT_T("mes_dis_1"));
  }
  if (dist <= 0) {
    zt_snprintf(title, 256, ZT_T("%s %s %12.2f"), msg_text(447), msg_text(1275), dist);
    ok_help_1(dcl_id, title, msg_text(1278), ZT_T("err_dis_2"));
    return RTERROR;
  }
  d->num_r[N_DIST] = dist;
  d->num_r[N_ELEV] = is(d->s2, ZT_T("1")) ? w->picked[2] : 0;
  d->num_r[N_SLOPE] = slope_of(d->num_r[N_ELEV], dist);
#if ZT_HOST_PLATFORM == 2
  if (w->from_pick) {
    ads_point f = {dist + (sel ? d->num_r[N_XG] : 0), 0, d->num_r[N_ELEV]}, wcs;
    if (trans_pt(f, 1, 0, wcs) == RTNORM) {
      zt_snprintf(text, 256, ZT_T("X:%.2f  Y:%.2f  Z:%.2f "), wcs[0], wcs[1], wcs[2]);
      ok_1(dcl_id, ZT_T("PT ZWCAD WCS"), text);
    }
  }
#endif
  return RTNORM;
}

int sel_dis_do(int status, dlg_def* d, void* data) {
  auto* w = (sel_dis_work*)data;
  double r = 0;
  if (is(d->s4, ZT_T("1")) && diam_val(w->cp->diam, &r) == RTNORM) r /= 2;
  else r = 0;
  if (ucs_restore(k_aux) != RTNORM) return RTERROR;
  if (status == 5 || status == 6) {
    int got = RTERROR;
    if (status == 5) {
      acedInitGet(RSG_NONULL, nullptr);
      got = acedGetPoint(nullptr, msg_text(69), w->picked);
    } else {
      cmp_p c, pk;
      cnpt_rec t;
      cmp_init(&c);
      cmp_init(&pk);
      cnpt_init(&t);
      zt_strcpy_s(c.cod, sizeof c.cod / sizeof(zt_char), ZT_T("PIP"));
      zt_strcpy_s(c.ord, sizeof c.ord / sizeof(zt_char), ZT_T("1"));
      got = snap_cnpt(ZT_T("N"), msg_text(840), &c, &pk, &t, 0);
      if (ucs_restore(k_aux) != RTNORM) return RTERROR;
      if (got == RTNORM) got = trans_pt(t.pt_cn, 0, 1, w->picked);
    }
    if (got != RTNORM) {
      ucs_view();
      return RTNORM;  // the dialog again
    }
    w->from_pick = status == 5;
    if (take_point(d, w, r) != RTNORM) {
      ucs_view();
      return RTNORM;
    }
    status = 7;
  }
  if (status == 7) {
    redraw_all();
    if (ucs_restore(k_aux) != RTNORM) return RTERROR;
    crosses(d, 1);
  }
  return RTNORM;
}

}  // namespace

void sel_dis_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (dlg_cb_key(cpkt, key) != RTNORM || !cpkt->client_data) return;
  auto* d = (dlg_def*)cpkt->client_data;
  ads_hdlg h = cpkt->dialog;
  const zt_char* value = cpkt->value ? cpkt->value : ZT_T("");
  if (is(key, ZT_T("rb_ref"))) {
    const int changed = !is(d->s1, value);
    dlg_put(d->s1, value);
    if (changed) dlg_pos_done(h, d, 7);
  } else if (is(key, ZT_T("dist")) || is(key, ZT_T("dist_z")) || is(key, ZT_T("slop_z"))) {
    zt_char text[DLG_S_CAP];
    zt_strcpy_s(text, DLG_S_CAP, value);
    double v = 0;
    if (tile_real(dcl_id, h, key, text, &v, msg_text(446), msg_text(424)) != RTNORM) v = 0;
    double* n = d->num_r;
    if (is(key, ZT_T("dist"))) {
      if (v < 0) {
        ok_1(dcl_id, msg_text(446), msg_text(859));
        v = -v;
      }
      n[N_DIST] = v;
      if (is(d->s2, ZT_T("1"))) {
        if (is(d->s3, ZT_T("rb1"))) n[N_SLOPE] = slope_of(n[N_ELEV], v);
        else n[N_ELEV] = n[N_SLOPE] * v / 100;
      }
    } else if (is(key, ZT_T("dist_z"))) {
      n[N_ELEV] = v;
      n[N_SLOPE] = slope_of(v, n[N_DIST]);
    } else {
      n[N_SLOPE] = v;
      n[N_ELEV] = v * n[N_DIST] / 100;
    }
    dlg_pos_done(h, d, 7);
  } else if (is(key, ZT_T("pt_acad"))) {
    dlg_pos_done(h, d, 5);
  } else if (is(key, ZT_T("pt_conn"))) {
    dlg_pos_done(h, d, 6);
  } else if (is(key, ZT_T("tog_z"))) {
    dlg_put(d->s2, value);
    if (is(value, ZT_T("0"))) {
      d->num_r[N_ELEV] = d->num_r[N_SLOPE] = 0;
      elev_modes(h, d);
      dlg_pos_done(h, d, 7);
    } else {
      elev_modes(h, d);
    }
  } else if (is(key, ZT_T("rb_z"))) {
    dlg_put(d->s3, value);
    elev_modes(h, d);
  } else if (is(key, ZT_T("tog_tb"))) {
    dlg_put(d->s4, value);
    ads_mode_tile(h, ZT_T("rb_tb"), is(value, ZT_T("0")) ? MODE_DISABLE : MODE_ENABLE);
  } else if (is(key, ZT_T("rb_tb"))) {
    dlg_put(d->s5, value);
  } else if (is(key, ZT_T("help"))) {
    win_help(ZT_T("sel_dis"), msg_text(868));
  } else if (is(key, ZT_T("accept"))) {
    dlg_pos_done(h, d, 1);
  } else if (is(key, ZT_T("cancel"))) {
    dlg_pos_done(h, d, 0);
  }
}

int dlg_sel_dis(const cmp_p* pipe, cnpt_rec* cp) {
  dlg_def d;
  dlg_rec_reset(&d);
  dlg_put(d.name, ZT_T("sel_dis"));
  for (double& v : d.num_r) v = 0;
  for (short& v : d.num_s) v = 0;
  d.num_s[S_FIXED] = is(pipe->ord, ZT_T("3")) ? 1 : 0;
  dlg_put(d.s1, d.num_s[S_FIXED] ? ZT_T("rb_sel") : ZT_T("rb_pin"));
  d.num_r[N_DIST] = cp->r1;
  d.num_r[N_ELEV] = cp->r2;
  d.num_r[N_SLOPE] = cp->r1 > 0 ? cp->r2 / cp->r1 * 100 : 0;
  dlg_put(d.s2, ZT_T("0"));
  dlg_put(d.s3, ZT_T("rb1"));
  dlg_put(d.s4, ZT_T("0"));
  dlg_put(d.s5, ZT_T("rb_bop"));

  // The axis frame: from the pipe's axis start towards the picked point.
  if (ucs_world() != RTNORM) return RTERROR;
  const ads_real* origin = pipe->face == 1 ? cp->pt_face : cp->pt_ins;
  if (ucs_3pt(origin, cp->pt_gap, nullptr) != RTNORM || ucs_save(k_aux) != RTNORM) return RTERROR;
  ads_point g;
  if (trans_pt(cp->pt_gap, 0, 1, g) != RTNORM) return RTERROR;
  d.num_r[N_XG] = g[0];
  redraw_all();
  crosses(&d, 0);

  sel_dis_work w{cp, {0, 0, 0}, 0};
  int status = DLGCANCEL;
  int rc = dlg_run(dcl_id, &d, &dlg_pos[4], DLG_MISSING_MSG, sel_dis_setup, sel_dis_do, &w, &status);
  if (ucs_restore(k_aux) != RTNORM || rc != RTNORM || status != DLGOK) return RTERROR;
  cp->r1 = d.num_r[N_DIST];
  cp->r2 = d.num_r[N_ELEV];
  const int sel = is(d.s1, ZT_T("rb_sel"));
  cp->w1 = sel ? 2 : 1;
  ads_point f = {d.num_r[N_DIST] + (sel ? d.num_r[N_XG] : 0), 0, d.num_r[N_ELEV]};
  if (trans_pt(f, 1, 0, cp->pt_on_pipe) != RTNORM) return RTERROR;
  return ucs_world();
}
