// Automatic piping: every open connection end of a line's components is
// joined by a pipe to the nearest end of another component of the line that
// faces it across a straight, free gap, once the two ends fit together.
#include <array>
#include <cmath>
#include <set>

#include "base/dbf_typed.h"
#include "base/list.h"
#include "base/str.h"
#include "base/util.h"
#include "cadkit/ent.h"
#include "cadkit/layer.h"
#include "cadkit/msgbox.h"
#include "cadkit/sysvar.h"
#include "cadkit/trans.h"
#include "cadkit/ucs.h"
#include "cadkit/xdata.h"
#include "catalogue/cat_lookup.h"
#include "catalogue/cmp_line.h"
#include "catalogue/cmp_rec.h"
#include "catalogue/conn_check.h"
#include "catalogue/line.h"
#include "catalogue/pdl/pdl_build.h"
#include "catalogue/spec.h"
#include "host/cmd.h"
#include "records/code_str.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/msg_table.h"
#include "routing/auto_place.h"
#include "routing/auto_tab.h"
#include "routing/pcla_zoom.h"
#include "routing/routing.h"

namespace {

const double k_pi = 3.14159265358979323846;
const zt_char* const k_blank6 = ZT_T("      ");

bool begins(const zt_char* s, const zt_char* with) { return zt_strncmp(s, with, zt_strlen(with)) == 0; }
bool is(const zt_char* s, const zt_char* t) { return zt_strcmp(s, t) == 0; }

// Orders "A" and "X" and class "SOP   " take no part.
bool left_out(const zt_char* ord, const zt_char* cls) {
  return is(ord, ZT_T("A")) || is(ord, ZT_T("X")) || begins(cls, ZT_T("SOP   "));
}
bool is_olet(const zt_char* cls) { return begins(cls, ZT_T("OLET  ")) || begins(cls, ZT_T("EOLET ")); }

typedef std::array<double, 3> p3;
p3 p3_of(const double* p) { return p3{p[0], p[1], p[2]}; }

// A connection code into a point record; gap from the connection's gap.
int split_conn(const zt_char* text, double gap, cnpt_rec* t) {
  if (dn_unpack(t->diam, 11, t->end, 11, t->pcla, 21, t->jnt_l, 5, t->jnt_n, 11, &t->num, text) != RTNORM)
    return RTERROR;
  t->pcla_n = t->pcla[0] >= ZT_T('0') && t->pcla[0] <= ZT_T('9') ? t->pcla[0] - ZT_T('0') : 0;
  t->gap = gap;
  return RTNORM;
}

// The row's texts that the pairing reads.
struct cmp_row {
  zt_char ord[8], cls[16], lcc[LCC_CMP_LEN + 1];
  int ncp = 0, face = 0;
  double ins[3] = {0, 0, 0};
};
void read_row(dbf* t, list_cell* row, cmp_row* r) {
  row_text(t, row, ZT_T("ORD_1000"), r->ord, 8);
  row_text(t, row, ZT_T("CLS_1000"), r->cls, 16);
  row_text(t, row, ZT_T("LCC_1000"), r->lcc, LCC_CMP_LEN + 1);
  row_int(t, row, ZT_T("NCP_1070"), &r->ncp);
  row_int(t, row, ZT_T("FACE_1070"), &r->face);
  row_pt(t, row, ZT_T("10"), r->ins);
}

// The state of one pass.
struct pip_pass {
  auto_tab tab;
  cone_grid pts;   // the point table's points
  cone_grid ins;   // the components' insertion points
  std::set<p3> joined;
  int count = 0, too_short = 0;
  int check = 1;   // class questions on
};

void pass_free(pip_pass* p) { auto_tab_free(&p->tab); }

// Whether a component's insertion point lies in the gap from W (length
// best along -X of the frame), within r of the axis.
bool blocked(pip_pass* p, const ucs_frame& f, const double* w, const double* x, double best, double r) {
  std::vector<int32_t> cand;
  pt_grid_box(&p->ins.g, w, x, r + 0.01, &cand);
  for (int32_t i : cand) {
    list_cell* row = p->ins.g.pts[(size_t)i].row;
    zt_char ord[8], cls[16];
    row_text(p->tab.tcmp, row, ZT_T("ORD_1000"), ord, 8);
    row_text(p->tab.tcmp, row, ZT_T("CLS_1000"), cls, 16);
    if (is(ord, ZT_T("A")) || is(ord, ZT_T("X")) || is_olet(cls) || begins(cls, ZT_T("SOP   "))) continue;
    double u[3];
    frame_pt(&f, p->ins.g.pts[(size_t)i].p, u);
    if (u[0] > -best && u[0] < 0 && u[1] > -r && u[1] < r && u[2] > -r && u[2] < r) return true;
  }
  return false;
}

void cross_at(const ucs_frame& f, const double* w) {
  double u[3];
  frame_pt(&f, w, u);
  grdraw_cross(u, 1, gen_def.snap_cross);
}

// Whether connection point w of the near component is joined already: a
// connection point of another component of the line lies on it (within
// 0.01 in every coordinate). Such an end is not open and gets no pipe.
bool joined_already(pip_pass* p, const double* w, const intptr_t* near_ent) {
  std::vector<int32_t> cand;
  pt_grid_box(&p->pts.g, w, w, 0.01, &cand);
  dbf* lpt = p->tab.lpt;
  const int pos = dbf_field_pos(lpt, ZT_T("EN"));
  for (int32_t i : cand) {
    const pt_entry& e = p->pts.g.pts[(size_t)i];
    list_cell* en = e.row ? e.row->car : nullptr;
    for (int k = 1; en && k < pos; k++) en = en->cdr;
    if (!en || (en->resval.rlname[0] == near_ent[0] && en->resval.rlname[1] == near_ent[1])) continue;
    auto it = p->tab.row.find(key_of(en->resval.rlname));
    if (it == p->tab.row.end()) continue;
    cmp_row other;
    read_row(p->tab.tcmp, it->second, &other);
    if (left_out(other.ord, other.cls)) continue;
    if (!pt_differ(e.p, w, 0.01)) return true;
  }
  return false;
}

// The facing end of connection point w of the near component: RTNORM with
// *found 1 and the end's point, entity and connection number.
struct facing {
  int found = 0;
  double best = 1e20;
  int32_t order = 0;
  double pt[3] = {0, 0, 0};
  ads_name ent = {0, 0};
  int d = 0;
};

void search(pip_pass* p, const ucs_frame& f, const double* w, const intptr_t* near_ent, list_cell* near_lp,
            double cone, facing* out) {
  const double v[3] = {-f.x[0], -f.x[1], -f.x[2]};
  dbf* lpt = p->tab.lpt;
  cone_walk(&p->pts, w, v, cone, &out->best, [&](int32_t i, double) {
    const pt_entry& e = p->pts.g.pts[(size_t)i];
    list_cell* en = nullptr;
    zt_char dtext[12];
    {
      const int pos = dbf_field_pos(lpt, ZT_T("EN"));
      en = e.row ? e.row->car : nullptr;
      for (int k = 1; en && k < pos; k++) en = en->cdr;
      row_text(lpt, e.row, ZT_T("D"), dtext, 12);
    }
    if (!en || (en->resval.rlname[0] == near_ent[0] && en->resval.rlname[1] == near_ent[1])) return;
    auto it = p->tab.row.find(key_of(en->resval.rlname));
    if (it == p->tab.row.end()) return;
    cmp_row far;
    read_row(p->tab.tcmp, it->second, &far);
    if (left_out(far.ord, far.cls)) return;
    const int d = (int)zt_strtol(dtext, nullptr, 10);
    if (d > far.ncp || (d == 1 && is_olet(far.cls))) return;
    for (list_cell* c = near_lp ? near_lp->cdr : nullptr; c; c = c->cdr)
      if (!pt_differ(e.p, c->resval.rpoint, 0.01)) return;
    double u[3];
    frame_pt(&f, e.p, u);
    const double dist = std::sqrt((e.p[0] - w[0]) * (e.p[0] - w[0]) + (e.p[1] - w[1]) * (e.p[1] - w[1]) +
                                  (e.p[2] - w[2]) * (e.p[2] - w[2]));
    if (!(u[0] < 0 && std::fabs(u[1]) < dist * cone && std::fabs(u[2]) < dist * cone)) return;
    if (!(dist < out->best || (out->found && dist == out->best && e.order < out->order))) return;
    out->found = 1;
    out->best = dist;
    out->order = e.order;
    for (int k = 0; k < 3; k++) out->pt[k] = e.p[k];
    out->ent[0] = en->resval.rlname[0];
    out->ent[1] = en->resval.rlname[1];
    out->d = d;
  });
}

// One connection of the near component: RTERROR ends the pass.
int pair_one(pip_pass* p, cmp_p* pipe, cmp_p* near_rec, cnpt_rec* near_pt, cmp_p* far_rec, cnpt_rec* far_pt,
             const intptr_t* near_ent, const cmp_row& near, list_cell* near_lp, list_cell* conn, int j,
             const zt_char* pipe_code, const zt_char* date, double cone) {
  double w[3], dir[3];
  for (int k = 0; k < 3; k++) w[k] = conn->resval.rpoint[k];
  list_cell* text = conn->car;
  if (near.face == 1 && text && text->cdr) {
    for (int k = 0; k < 3; k++) dir[k] = text->cdr->resval.rpoint[k];
  } else {
    for (int k = 0; k < 3; k++) dir[k] = near.ins[k];
  }
  // An insertion point on the connection itself gives the end no
  // direction: nothing can be said to face it.
  if (!pt_differ(w, dir, 0.01)) return RTNORM;
  if (joined_already(p, w, near_ent)) return RTNORM;
  if (ucs_world() != RTNORM || ucs_3pt(w, dir, nullptr) != RTNORM) return RTERROR;
  ucs_frame f;
  if (ucs_frame_get(&f) != RTNORM) return RTERROR;
  facing x;
  search(p, f, w, near_ent, near_lp, cone, &x);
  if (!x.found) return RTNORM;

  // The two connections.
  const double near_gap = text && text->car ? text->car->resval.rreal : 0;
  if (split_conn(text && text->resval.rstring ? text->resval.rstring : ZT_T(""), near_gap, near_pt) != RTNORM)
    return RTERROR;
  zt_char grp[8], far_text[DN12_LEN + 100];
  zt_snprintf(grp, 8, ZT_T("D%d"), x.d);
  if (xdata_get(x.ent, app_zt, grp, 1000, far_text, DN12_LEN + 100) != RTNORM) return RTERROR;
  list_cell gapv = {};
  const double far_gap = xdata_get_val(x.ent, app_zt, grp, 1040, &gapv) == RTNORM ? gapv.resval.rreal : 0;
  if (split_conn(far_text, far_gap, far_pt) != RTNORM) return RTERROR;
  zt_snprintf(near_pt->grp, 5, ZT_T("D%d"), j);
  zt_strcpy_s(far_pt->grp, 5, grp);
  if (!is(near_pt->diam, far_pt->diam)) return RTNORM;

  zt_strcpy_s(pipe->diam[1], 20, near_pt->diam);
  zt_strcpy_s(pipe->cod, 8, pipe_code);
  if (spec_lookup(pipe, pipe->diam[1], k_blank6, SPEC_MODE_CHOOSE) != RTNORM) return RTERROR;
  if (end_compatible(near_pt->end, pipe->end[1]) != RTNORM || end_compatible(far_pt->end, pipe->end[1]) != RTNORM)
    return RTNORM;

  zt_char far_lcc[LCC_CMP_LEN + 1];
  if (xdata_get(x.ent, app_zt, ZT_T("LCC"), 1000, far_lcc, LCC_CMP_LEN + 1) != RTNORM) return RTERROR;
  cmp_init(near_rec);
  cmp_init(far_rec);
  lcc_unpack(near.lcc, near_rec);
  lcc_unpack(far_lcc, far_rec);
  if (cod_des_cls(near_rec) != RTNORM || cod_des_cls(far_rec) != RTNORM) return RTERROR;
  if (end_flg(near_pt->end) == 1 && (!is(near_rec->rat, far_rec->rat) || !is(near_rec->rat, pipe->rat))) return RTNORM;

  double r = 0;
  if (diam_val(near_pt->diam, &r) != RTNORM) r = 100.0;
  r /= 2;
  if (blocked(p, f, w, x.pt, x.best, r)) return RTNORM;
  const bool joined = p->joined.count(p3_of(w)) && p->joined.count(p3_of(x.pt));
  if (x.best < gen_def.min_pipe) {
    p->too_short++;
    cross_at(f, w);
    cross_at(f, x.pt);
    return RTNORM;
  }
  if (joined) return RTNORM;
  if (p->check && (!is(pipe->pcla, near_rec->pcla) || !is(pipe->pcla, far_rec->pcla))) {
    if (pcla_change_zoom(pipe, near_rec, far_rec, near_ent, x.ent, 1, &p->check, w, x.pt) != RTNORM) return RTNORM;
  }
  zt_strcpy_s(pipe->diam[2], 20, near_pt->diam);
  zt_strcpy_s(near_pt->kind, 5, ZT_T("C"));
  zt_strcpy_s(far_pt->kind, 5, ZT_T("C"));
  for (int k = 0; k < 3; k++) {
    near_pt->pt_cn[k] = w[k];
    far_pt->pt_cn[k] = x.pt[k];
  }
  near_pt->ent[0] = near_ent[0];
  near_pt->ent[1] = near_ent[1];
  far_pt->ent[0] = x.ent[0];
  far_pt->ent[1] = x.ent[1];
  if (auto_pip_insert(pipe, test_mode, date, w, x.pt, near_rec, near_pt, far_rec, far_pt) != RTNORM) return RTERROR;
  p->count++;
  p->joined.insert(p3_of(w));
  p->joined.insert(p3_of(x.pt));
  return RTNORM;
}

void report_line(const line_ap_rec* line, const pip_pass& p, short report) {
  if (report == 1) {
    zt_char title[256], text[256];
    zt_snprintf(title, 256, ZT_T("%s %s %s"), msg_text(447), msg_text(66), line->line);
    acutPrintf(ZT_T("\n%s - %s %s"), msg_text(823), msg_text(66), line->line);
    if (p.count > 0) zt_snprintf(text, 256, ZT_T("%s %d %s"), msg_text(826), p.count, msg_text(827));
    else zt_strcpy_s(text, 256, msg_text(825));
    acutPrintf(ZT_T("\n%s"), text);
    ok_1(dcl_id, title, text);
  }
  if (p.too_short > 0) {
    zt_char title[256], text[256];
    zt_snprintf(title, 256, ZT_T("%s %s %.2f"), msg_text(447), msg_text(828), gen_def.min_pipe);
    // Both ends of a short gap count it.
    zt_snprintf(text, 256, ZT_T("%s %d"), msg_text(829), p.too_short / 2);
    acutPrintf(ZT_T("\n%s\n%s"), title, text);
    ok_help_1(dcl_id, title, text, ZT_T("auto_pipe1"));
  }
}

}  // namespace

int auto_pip_insert(cmp_p* pipe, int16_t test, const zt_char* date, const ads_point p1, const ads_point p2,
                    cmp_p* near_rec, cnpt_rec* near_pt, cmp_p* far_rec, cnpt_rec* far_pt) {
  if (!pipe || !near_rec || !near_pt || !far_rec || !far_pt) return RTERROR;
  if (spec_lookup(pipe, pipe->diam[1], k_blank6, SPEC_MODE_CHOOSE) != RTNORM) return RTERROR;
  if (spec_check_ends(pipe, near_rec, near_pt, 1, ZT_T("D1 ")) != RTNORM) return RTNORM;
  if (spec_check_ends(pipe, far_rec, far_pt, 2, ZT_T("D2 ")) != RTNORM) return RTNORM;
  ads_point u;
  if (ucs_world() != RTNORM || ucs_3pt(p1, p2, nullptr) != RTNORM || trans_pt(p2, 0, 1, u) != RTNORM) return RTERROR;
  pipe->length = u[0];
  end_rec er{};
  if (end_rec_load(pipe->end[1], &er) != RTNORM) return RTERROR;
  if (gen_def.gas_fl_n == 1 && er.imp_gas == 1) {
    double t = 0;
    if (spec_gas_thck(pipe->pcla, pipe->gas, pipe->diam[1], &t, 0, pipe->gas_fl) == RTNORM) pipe->gas_fl = t;
  }
  acutPrintf(ZT_T("\n%s %s %s %s %s %s"), msg_text(66), pipe->line, msg_text(84), pipe->diam[1], msg_text(85),
             pipe->diam[2]);
  // The pipe's length is measured: nothing is asked of the designer.
  return cmp_block_3d(pipe, test, 0, ZT_T("C"), ZT_T("C"), date);
}

int auto_pip_line(const line_ap_rec* line, const zt_char* pipe_code, const zt_char* date, int* count, short report) {
  if (count) *count = 0;
  if (!line || !pipe_code || !date || !count) return RTERROR;
  cmp_p pipe, near_rec, far_rec;
  cnpt_rec near_pt, far_pt;
  cmp_init(&pipe);
  zt_strcpy_s(pipe.cod, 8, pipe_code);
  if (cod_lookup(&pipe) != RTNORM) return RTERROR;
  cmp_init(&near_rec);
  cmp_init(&far_rec);
  cnpt_init(&near_pt);
  cnpt_init(&far_pt);
  if (cmp_line_from_layer(line->lylr, &pipe) != RTNORM) return RTERROR;

  pip_pass p;
  int none = 0;
  if (auto_tab_select(&p.tab, line->lycm, line->lylr, &none) != RTNORM) {
    pass_free(&p);
    ok_help_1(dcl_id, msg_text(448), msg_text(204), ZT_T("auto_pipe2"));
    return RTERROR;
  }
  if (!p.tab.tcmp->head || !p.tab.tcmp->head->cdr) {
    pass_free(&p);
    ok_help_1(dcl_id, msg_text(448), msg_text(824), ZT_T("auto_pipe3"));
    return RTERROR;
  }
  if (auto_tab_points(&p.tab, 1, 0) != RTNORM) {
    pass_free(&p);
    return RTERROR;
  }
  const double cone = gen_def.to_ang / 180.0 * k_pi;
  const double cell = list_cell_size(p.tab.list);
  if (cone_grid_build(&p.pts, p.tab.lpt, ZT_T("PT"), cell) != RTNORM ||
      cone_grid_build(&p.ins, p.tab.tcmp, ZT_T("10"), cell) != RTNORM) {
    pass_free(&p);
    return RTERROR;
  }
  int rc = RTNORM;
  for (list_cell* row = p.tab.tcmp->head; row && rc == RTNORM; row = row->cdr) {
    cmp_row near;
    read_row(p.tab.tcmp, row, &near);
    if (left_out(near.ord, near.cls)) continue;
    const bool olet = is_olet(near.cls);
    ads_name ent = {0, 0};
    {
      const int pos = dbf_field_pos(p.tab.tcmp, ZT_T("-1"));
      list_cell* e = row->car;
      for (int k = 1; e && k < pos; k++) e = e->cdr;
      if (!e) continue;
      ent[0] = e->resval.rlname[0];
      ent[1] = e->resval.rlname[1];
    }
    auto lp = p.tab.lp_en.find(key_of(ent));
    if (lp == p.tab.lp_en.end()) continue;
    int j = 1;
    for (list_cell* c = lp->second->cdr; c && j <= near.ncp && rc == RTNORM; c = c->cdr, j++) {
      if (j == 1 && olet) continue;
      rc = pair_one(&p, &pipe, &near_rec, &near_pt, &far_rec, &far_pt, ent, near, lp->second, c, j, pipe_code, date,
                    cone);
    }
  }
  *count = p.count;
  pass_free(&p);
  if (rc != RTNORM) return RTERROR;
  report_line(line, p, report);
  return RTNORM;
}

int auto_pip_cmd(const zt_char* text) {
  if (!ldwg_curr || ldwg_curr->line_ok != 1) {
    ok_1(dcl_id, msg_text(448), msg_text(427));
    return RTERROR;
  }
  zt_char code[AUTO_COD_CAP] = {};
  if (text) zt_strcpy_s(code, AUTO_COD_CAP, text);
  line_ap_rec line = {};
  short option = 0;
  if (dlg_line_sel(&line, ldwg_curr->line_ap.line, msg_text(823), ZT_T("auto_pipe0"), 1, &option) != RTNORM)
    return RTERROR;
  if (acedCommandS(RTSTR, ZT_T("_LAYER"), RTSTR, ZT_T("_THAW"), RTSTR, ZT_T("0"), RTSTR, ZT_T("_ON"), RTSTR, ZT_T("0"),
                   RTSTR, ZT_T("_S"), RTSTR, ZT_T("0"), RTSTR, ZT_T(""), RTNONE) != RTNORM ||
      acedCommandS(RTSTR, ZT_T("_COLOR"), RTSTR, ZT_T("_BYLAYER"), RTNONE) != RTNORM)
    return RTERROR;
  zt_char date[CDATE_TEXT_CAP] = {};
  cdate_text(date, CDATE_TEXT_CAP);
  int count = 0;
  return auto_pip_line(&line, code, date, &count, 1);
}
