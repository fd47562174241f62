// The point loop of LINE_R: the dialog "sel_lr_pt" gives the next point of
// the route by steps along the axes (the Z step also as an inclination), by
// typed coordinates, by a picked point or by a picked connection, and each
// accepted point is joined to the previous one by a route line.
#include <cmath>

#include "base/str.h"
#include "cadkit/dlg.h"
#include "cadkit/ent.h"
#include "cadkit/hcmd.h"
#include "cadkit/help.h"
#include "cadkit/layer.h"
#include "cadkit/msgbox.h"
#include "cadkit/trans.h"
#include "cadkit/ucs.h"
#include "cadkit/undo_mark.h"
#include "catalogue/cat_lookup.h"
#include "catalogue/cmp_rec.h"
#include "host/cmd.h"
#include "host/geom.h"
#include "host/input.h"
#include "records/globals.h"
#include "records/msg_table.h"
#include "routing/route_line.h"
#include "routing/routing.h"

namespace {

#define OPT_CAP 11  // "0" / "1", "rbbop" / "rbtop"

// The numeric area of the descriptor: the inclination in percent, the next
// point, the step and the previous point (current UCS).
enum { N_INCL = 0, N_NEXT = 1, N_STEP = 4, N_PREV = 7 };

// The offset toggle and its side, the client data of "rb_tog" and "rb_row".
zt_char g_off_tog[OPT_CAP];
zt_char g_off_side[OPT_CAP];

// What the work between two openings needs.
struct pt_loop {
  const zt_char* layer;
  const zt_char* diam;
  int show_pt;  // 1 once a point was given: the point tiles are shown
  const undo_mark* undo;  // the allocations failed since the route began
};

const zt_char* const k_tog[3] = {ZT_T("tog_x"), ZT_T("tog_y"), ZT_T("tog_z")};
const zt_char* const k_dis[3] = {ZT_T("dis_x"), ZT_T("dis_y"), ZT_T("dis_z")};
const zt_char* const k_pt[3] = {ZT_T("pt_x"), ZT_T("pt_y"), ZT_T("pt_z")};

zt_char* tog_text(dlg_def* d, int axis) { return axis == 0 ? d->s1 : axis == 1 ? d->s2 : d->s3; }
bool on(const zt_char* t) { return zt_strcmp(t, ZT_T("0")) != 0; }

void set_num(ads_hdlg h, const zt_char* key, const zt_char* fmt, double v) {
  zt_char t[64];
  zt_snprintf(t, 64, fmt, v);
  ads_set_tile(h, key, t);
}

// The horizontal distance between the previous and the next point.
double horiz(const dlg_def* d) {
  return std::hypot(d->num_r[N_NEXT] - d->num_r[N_PREV], d->num_r[N_NEXT + 1] - d->num_r[N_PREV + 1]);
}

void incl_from_dz(dlg_def* d) {
  const double h = horiz(d);
  d->num_r[N_INCL] = h <= 0.01 ? 0 : d->num_r[N_STEP + 2] / h * 100;
}

void show_nums(ads_hdlg h, dlg_def* d, int with_pt) {
  set_num(h, ZT_T("dis_x"), ZT_T("%12.2f"), d->num_r[N_STEP]);
  set_num(h, ZT_T("dis_y"), ZT_T("%12.2f"), d->num_r[N_STEP + 1]);
  set_num(h, ZT_T("dis_z"), ZT_T("%8.2f"), d->num_r[N_STEP + 2]);
  set_num(h, ZT_T("incl_z"), ZT_T("%6.2f"), d->num_r[N_INCL]);
  if (with_pt)
    for (int k = 0; k < 3; k++) set_num(h, k_pt[k], ZT_T("%12.2f"), d->num_r[N_NEXT + k]);
}

// "dis_z" and "incl_z" as "rb_col" says (the Z toggle on).
void z_modes(ads_hdlg h, const dlg_def* d) {
  const bool dist = zt_strcmp(d->s4, ZT_T("rb1")) == 0;
  ads_mode_tile(h, ZT_T("dis_z"), dist ? MODE_ENABLE : MODE_DISABLE);
  ads_mode_tile(h, ZT_T("incl_z"), dist ? MODE_DISABLE : MODE_ENABLE);
}

void modes(ads_hdlg h, dlg_def* d) {
  for (int k = 0; k < 2; k++) ads_mode_tile(h, k_dis[k], on(tog_text(d, k)) ? MODE_ENABLE : MODE_DISABLE);
  if (!on(d->s3)) {
    for (const zt_char* k : {ZT_T("dis_z"), ZT_T("incl_z"), ZT_T("rb_col")}) ads_mode_tile(h, k, MODE_DISABLE);
  } else {
    ads_mode_tile(h, ZT_T("rb_col"), MODE_ENABLE);
    z_modes(h, d);
  }
  ads_mode_tile(h, ZT_T("rb_row"), on(g_off_tog) ? MODE_ENABLE : MODE_DISABLE);
}

void pt_setup(ads_hdlg h, dlg_def* d, void* data) {
  const pt_loop* w = (const pt_loop*)data;
  dlg_set_tile(h, ZT_T("sel_lr_pt"), d->title);
  dlg_set_tile(h, ZT_T("dis_t"), msg_text(886));
  dlg_set_tile(h, ZT_T("pt_t"), msg_text(879));
  for (int k = 0; k < 3; k++) ads_set_tile(h, k_tog[k], tog_text(d, k));
  ads_set_tile(h, ZT_T("rb_col"), d->s4);
  show_nums(h, d, w->show_pt);
  ads_set_tile(h, ZT_T("rb_tog"), g_off_tog);
  ads_set_tile(h, ZT_T("rb_row"), g_off_side);
  modes(h, d);
  const zt_char* keys[] = {ZT_T("tog_x"),  ZT_T("tog_y"),      ZT_T("tog_z"),      ZT_T("rb_col"), ZT_T("dis_x"),
                           ZT_T("dis_y"),  ZT_T("dis_z"),      ZT_T("incl_z"),     ZT_T("pt_x"),   ZT_T("pt_y"),
                           ZT_T("pt_z"),   ZT_T("sel_ptacad"), ZT_T("sel_ptconn"), ZT_T("accept"), ZT_T("cancel"),
                           ZT_T("help")};
  for (const zt_char* k : keys) {
    ads_client_data_tile(h, k, d);
    ads_action_tile(h, k, sel_lr_pt_action);
  }
  ads_client_data_tile(h, ZT_T("rb_tog"), g_off_tog);
  ads_client_data_tile(h, ZT_T("rb_row"), g_off_side);
  ads_action_tile(h, ZT_T("rb_tog"), sel_lr_pt_action);
  ads_action_tile(h, ZT_T("rb_row"), sel_lr_pt_action);
#if ZT_HOST_PLATFORM == 2
  for (const zt_char* k : {ZT_T("rb1"), ZT_T("rb2")}) ads_client_data_tile(h, k, d);
  for (const zt_char* k : {ZT_T("rbtop"), ZT_T("rbbop")}) ads_client_data_tile(h, k, g_off_side);
#endif
}

// Moves a UCS point up or down by the offset along the world Z axis.
int offset_z(ads_point p, double off) {
  ads_point w;
  if (trans_pt(p, 1, 0, w) != RTNORM) return RTERROR;
  w[2] += zt_strcmp(g_off_side, ZT_T("rbbop")) == 0 ? -off : off;
  return trans_pt(w, 0, 1, p);
}

// A given point: the step from the previous point, axes switched off kept.
void take_point(dlg_def* d, const ads_point p) {
  for (int k = 0; k < 3; k++) {
    double s = p[k] - d->num_r[N_PREV + k];
    if (!on(tog_text(d, k))) s = 0;
    d->num_r[N_STEP + k] = s;
    d->num_r[N_NEXT + k] = d->num_r[N_PREV + k] + s;
  }
  incl_from_dz(d);
}

// The accepted point: a route line from the previous one. RTERROR when
// drawing fails (the loop then ends).
int accept_point(dlg_def* d, pt_loop* w) {
  const double* prev = &d->num_r[N_PREV];
  const double* next = &d->num_r[N_NEXT];
  bool moved = false;
  for (int k = 0; k < 3; k++)
    if (std::fabs(next[k] - prev[k]) > 0.02) moved = true;
  if (!moved) {
    ok_1(dcl_id, msg_text(446), msg_text(888));
    return RTNORM;
  }
  const ads_point a = {prev[0], prev[1], prev[2]}, b = {next[0], next[1], next[2]};
  const double dist = acutDistance(a, b);
  if (dist < gen_def.min_pipe) {
    zt_char title[256];
    zt_snprintf(title, 256, ZT_T("%s %s %.2f"), msg_text(447), msg_text(889), dist);
    if (ok_can_hlp_1(dcl_id, title, msg_text(406), ZT_T("line_r_min"), 2) != RTNORM) return RTNORM;
  }
  ads_name before = {0, 0}, made = {0, 0};
  ent_last(before);
  if (draw_line(a, b) != RTNORM || ent_last(made) != RTNORM || (made[0] == before[0] && made[1] == before[1]))
    return RTERROR;
  if (ent_set_layer(made, w->layer) != RTNORM) {
    acutPrintf(ZT_T("\n**SYSTEM ERROR: line_r_dcl-lylr=%s-"), w->layer);
    return RTERROR;
  }
  for (int k = 0; k < 3; k++) {
    d->num_r[N_PREV + k] = next[k];
    d->num_r[N_STEP + k] = 0;
  }
  w->show_pt = 0;
  return RTNORM;
}

int pt_step(int status, dlg_def* d, void* data) {
  pt_loop* w = (pt_loop*)data;
  if (status >= 3) w->show_pt = 1;
  double off = 0;
  if (on(g_off_tog) && (diam_val(w->diam, &off) != RTNORM || off < 0)) off = 0;
  off /= 2;
  if (status == 5) {
    ads_point p;
    const ads_point from = {d->num_r[N_PREV], d->num_r[N_PREV + 1], d->num_r[N_PREV + 2]};
    acedInitGet(RSG_NONULL, nullptr);
    if (acedGetPoint(from, msg_text(69), p) != RTNORM) return RTNORM;
    if (on(g_off_tog) && offset_z(p, off) != RTNORM) return RTNORM;
    take_point(d, p);
  } else if (status == 6) {
    cmp_p cur, picked;
    cnpt_rec cp;
    cmp_init(&cur);
    cmp_init(&picked);
    cnpt_init(&cp);
    cp.msg_mode = 2;
    const int rc = snap_cnpt(ZT_T("N"), msg_text(840), &cur, &picked, &cp, 0);
    ucs_restore(ZT_T("VX"));
    if (rc != RTNORM) return RTNORM;
    ads_point p;
    if (trans_pt(cp.pt_cn, 0, 1, p) != RTNORM) return RTNORM;
    if (on(g_off_tog) && offset_z(p, off) != RTNORM) return RTNORM;
    take_point(d, p);
  } else if (status == 7) {
    return accept_point(d, w);
  }
  return RTNORM;
}

// A step of the loop; an allocation that failed ends the loop.
int pt_work(int status, dlg_def* d, void* data) {
  const int rc = pt_step(status, d, data);
  return undo_mark_failed(((pt_loop*)data)->undo) ? RTERROR : rc;
}

// A number typed into an edit tile; an invalid one counts as 0.
double tile_value(ads_callback_packet* cpkt, const zt_char* key) {
  zt_char t[256];
  zt_strcpy_s(t, 256, cpkt->value ? cpkt->value : ZT_T(""));
  double v = 0;
  if (tile_real(dcl_id, cpkt->dialog, key, t, &v, msg_text(446), msg_text(424)) != RTNORM) v = 0;
  return v;
}

int axis_of(const zt_char* key) {
  const size_t n = zt_strlen(key);
  if (n == 0) return -1;
  const zt_char c = key[n - 1];
  return c == ZT_T('x') ? 0 : c == ZT_T('y') ? 1 : c == ZT_T('z') ? 2 : -1;
}

}  // namespace

void sel_lr_pt_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (!cpkt || dlg_cb_key(cpkt, key) != RTNORM) return;
  ads_hdlg h = cpkt->dialog;
  const zt_char* value = cpkt->value ? cpkt->value : ZT_T("");
  if (zt_strcmp(key, ZT_T("rb_tog")) == 0) {
    zt_strcpy_s(g_off_tog, OPT_CAP, value);
    ads_mode_tile(h, ZT_T("rb_row"), on(value) ? MODE_ENABLE : MODE_DISABLE);
    return;
  }
  if (zt_strcmp(key, ZT_T("rb_row")) == 0) {
    zt_strcpy_s(g_off_side, OPT_CAP, value);
    return;
  }
  auto* d = (dlg_def*)cpkt->client_data;
  if (!d) return;
  const int axis = axis_of(key);
  bool rewrite = false;
  if (zt_strcmp(key, ZT_T("rb_col")) == 0) {
    dlg_put(d->s4, value);
    z_modes(h, d);
  } else if (zt_strncmp(key, ZT_T("dis_"), 4) == 0 && axis >= 0) {
    d->num_r[N_STEP + axis] = tile_value(cpkt, key);
    d->num_r[N_NEXT + axis] = d->num_r[N_PREV + axis] + d->num_r[N_STEP + axis];
    if (axis == 2) incl_from_dz(d);
    rewrite = true;
  } else if (zt_strncmp(key, ZT_T("pt_"), 3) == 0 && axis >= 0) {
    const double v = tile_value(cpkt, key);
    d->num_r[N_NEXT + axis] = v;
    d->num_r[N_STEP + axis] = v - d->num_r[N_PREV + axis];
    if (axis == 2) incl_from_dz(d);
    rewrite = true;
  } else if (zt_strcmp(key, ZT_T("incl_z")) == 0) {
    const double v = tile_value(cpkt, key);
    const double hz = horiz(d);
    if (hz <= 0.01) {
      d->num_r[N_INCL] = 0;
      ok_1(dcl_id, msg_text(448), msg_text(887));
    } else {
      d->num_r[N_INCL] = v;
      d->num_r[N_NEXT + 2] = d->num_r[N_PREV + 2] + hz * v / 100;
      d->num_r[N_STEP + 2] = d->num_r[N_NEXT + 2] - d->num_r[N_PREV + 2];
    }
    rewrite = true;
  } else if (zt_strncmp(key, ZT_T("tog_"), 4) == 0 && axis >= 0) {
    dlg_put(tog_text(d, axis), DLG_S_CAP, value);
    const bool is_on = on(value);
    if (!is_on) {
      d->num_r[N_STEP + axis] = 0;
      d->num_r[N_NEXT + axis] = d->num_r[N_PREV + axis];
    }
    ads_mode_tile(h, k_dis[axis], is_on ? MODE_ENABLE : MODE_DISABLE);
    if (axis == 2) {
      if (!is_on) {
        ads_mode_tile(h, ZT_T("incl_z"), MODE_DISABLE);
        ads_mode_tile(h, ZT_T("rb_col"), MODE_DISABLE);
      } else {
        ads_mode_tile(h, ZT_T("rb_col"), MODE_ENABLE);
        z_modes(h, d);
      }
    }
    rewrite = true;
  } else if (zt_strcmp(key, ZT_T("cancel")) == 0) {
    dlg_pos_done(h, d, 0);
  } else if (zt_strcmp(key, ZT_T("sel_ptacad")) == 0) {
    dlg_pos_done(h, d, 5);
  } else if (zt_strcmp(key, ZT_T("sel_ptconn")) == 0) {
    dlg_pos_done(h, d, 6);
  } else if (zt_strcmp(key, ZT_T("accept")) == 0) {
    dlg_pos_done(h, d, 7);
  } else if (zt_strcmp(key, ZT_T("help")) == 0) {
    win_help_v(d->help_key, d->title, d->tut_page, d->vid_page);
  }
  if (rewrite) show_nums(h, d, 1);
}

int line_r_dcl(const ads_point start, const zt_char* layer, const zt_char* diam) {
  if (!start || !layer || !diam) return RTERROR;
  // An allocation that fails ends the route and takes back every route
  // line it drew: the drawing stays as it was before the command.
  undo_mark undo;
  if (undo_mark_set(&undo) != RTNORM) return RTERROR;
  ucs_restore(ZT_T("VX"));
  if (layer_set_cur(ZT_T("0")) != RTNORM ||
      acedCommandS(RTSTR, ZT_T("_-COLOR"), RTSTR, ZT_T("_BYLAYER"), RTNONE) != RTNORM) {
    undo_mark_end(&undo);
    return RTERROR;
  }
  int old = 0;
  layer_color(layer, &old, gen_def.lr_co);

  dlg_def d = {};
  dlg_put(d.name, ZT_T("sel_lr_pt"));
  dlg_put(d.title, msg_text(850));
  dlg_put(d.help_key, ZT_T("sel_lr_pt"));
  dlg_put(d.tut_page, ZT_T("_c06"));
  dlg_put(d.vid_page, ZT_T("_06_02"));
  for (zt_char* s : {d.s1, d.s2, d.s3}) dlg_put(s, DLG_S_CAP, ZT_T("1"));
  dlg_put(d.s4, ZT_T("rb1"));
  for (int k = 0; k < 3; k++) d.num_r[N_PREV + k] = d.num_r[N_NEXT + k] = start[k];
  zt_strcpy_s(g_off_tog, OPT_CAP, ZT_T("0"));
  zt_strcpy_s(g_off_side, OPT_CAP, ZT_T("rbbop"));
  pt_loop w = {layer, diam, 0, &undo};
  int status = 0;
  const int rc = dlg_run(dcl_id, &d, &dlg_pos[1], DLG_MISSING_MSG, pt_setup, pt_work, &w, &status);
  if (undo_mark_end(&undo) != RTNORM || rc != RTNORM) return RTERROR;
  return status == DLGCANCEL ? RTERROR : RTNORM;
}
