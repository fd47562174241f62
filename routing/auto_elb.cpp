// The elbow pass of automatic placement: the route lines of a line are
// walked from line to line and an elbow is placed at every bend where no
// component sits yet and whose deflection the elbow's angle can take, its
// diameter taken from the components found along the route lines next to
// the bend.
#include <cmath>
#include <algorithm>
#include <array>
#include <unordered_map>
#include <vector>

#include "base/dbf_typed.h"
#include "base/list.h"
#include "base/str.h"
#include "base/util.h"
#include "cadkit/msgbox.h"
#include "cadkit/ss_tab.h"
#include "cadkit/ucs.h"
#include "catalogue/cat_lookup.h"
#include "catalogue/cmp_rec.h"
#include "catalogue/conn_check.h"
#include "catalogue/pdl/pdl_build.h"
#include "catalogue/spec.h"
#include "records/code_str.h"
#include "records/globals.h"
#include "records/msg_table.h"
#include "routing/auto_elb.h"
#include "routing/auto_place.h"
#include "routing/auto_tab.h"
#include "routing/elbow_tee.h"

namespace {

const double k_pi = 3.14159265358979323846;
const zt_char* const k_blank6 = ZT_T("      ");

struct route_line {
  ads_name ent;
  double p[2][3];  // start ("10") and end ("11")
  zt_char d[2][ROUTE_DIAM_CAP];  // D10_1000, D11_1000
  int fl = 0;
};

// Points within a tolerance below one unit, found by their unit cell.
struct near_set {
  std::unordered_map<uint64_t, std::vector<int32_t>> cells;
  static int64_t c(double v) { return (int64_t)std::floor(v); }
  static uint64_t key(int64_t i, int64_t j, int64_t k) {
    return ((uint64_t)(i & 0x1FFFFF) << 42) | ((uint64_t)(j & 0x1FFFFF) << 21) | (uint64_t)(k & 0x1FFFFF);
  }
  void add(const double* p, int32_t id) { cells[key(c(p[0]), c(p[1]), c(p[2]))].push_back(id); }
  template <typename F>
  void near(const double* p, F f) const {
    for (int64_t i = c(p[0]) - 1; i <= c(p[0]) + 1; i++)
      for (int64_t j = c(p[1]) - 1; j <= c(p[1]) + 1; j++)
        for (int64_t k = c(p[2]) - 1; k <= c(p[2]) + 1; k++) {
          auto it = cells.find(key(i, j, k));
          if (it != cells.end())
            for (int32_t id : it->second) f(id);
        }
  }
};

bool within(const double* a, const double* b, double tol) {
  for (int k = 0; k < 3; k++)
    if (!(std::fabs(a[k] - b[k]) < tol)) return false;
  return true;
}

int read_lines(const line_ap_rec* line, std::vector<route_line>* out) {
  struct resbuf* filter = acutBuildList(RTDXF0, ZT_T("LINE"), 8, line->lylr, 0);
  list_cell* codes = build_list(RTSHORT, -1, RTSHORT, 10, RTSHORT, 11, 0);
  list_cell* req = build_list(RTSTR, app_zt, 0);
  req = list_append_sub(build_list(RTSTR, ZT_T("D10"), RTSHORT, 1000, 0), req);
  req = list_append_sub(build_list(RTSTR, ZT_T("D11"), RTSHORT, 1000, 0), req);
  req = list_append_sub(build_list(RTSTR, ZT_T("FL"), RTSHORT, 1070, 0), req);
  dbf* t = dbf_new();
  int rc = (filter && codes && req && t) ? ssget_xdata_tab(filter, codes, req, ZT_T("_X"), nullptr, nullptr, 0, t)
                                         : RTERROR;
  // No route line: an empty selection.
  if (rc != RTNORM && t && !t->head) rc = RTNORM;
  for (list_cell* r = t && rc == RTNORM ? t->head : nullptr; r; r = r->cdr) {
    route_line l{};
    row_pt(t, r, ZT_T("10"), l.p[0]);
    row_pt(t, r, ZT_T("11"), l.p[1]);
    t->curr = r;
    list_cell* e = dbf_field(ZT_T("-1"), t);
    if (!e) {
      rc = RTERROR;
      break;
    }
    l.ent[0] = e->resval.rlname[0];
    l.ent[1] = e->resval.rlname[1];
    out->push_back(l);
  }
  if (filter) acutRelRb(filter);
  list_free(codes);
  list_free(req);
  dbf_free(t);
  return rc;
}

// The walk's state.
struct walk {
  std::vector<route_line> lines;
  near_set ends;      // both ends of every line: id = 2 * line + end
  near_set handled;   // handled bends
  std::vector<std::array<double, 3>> handled_pts;
  cone_grid cmps;     // the components' insertion points
  bool have_cmps = false;
};

// A component's insertion point within TO_DIM of the point.
bool component_at(const walk& w, const double* p) {
  if (!w.have_cmps || w.cmps.empty) return false;
  const double tol = gen_def.to_dim;
  std::vector<int32_t> cand;
  pt_grid_box(&w.cmps.g, p, p, std::fabs(tol) + 0.01, &cand);
  for (int32_t i : cand)
    if (within(w.cmps.g.pts[(size_t)i].p, p, tol)) return true;
  return false;
}

bool handled_at(const walk& w, const double* p) {
  bool hit = false;
  w.handled.near(p, [&](int32_t id) { hit = hit || within(w.handled_pts[(size_t)id].data(), p, 0.01); });
  return hit;
}

// The deflection at V between the directions to A and to B (degrees);
// false when the three points are collinear.
bool deflection_at(const double* v, const double* a, const double* b, double* out) {
  const double va[3] = {a[0] - v[0], a[1] - v[1], a[2] - v[2]}, vb[3] = {b[0] - v[0], b[1] - v[1], b[2] - v[2]};
  const double cr[3] = {va[1] * vb[2] - va[2] * vb[1], va[2] * vb[0] - va[0] * vb[2], va[0] * vb[1] - va[1] * vb[0]};
  const double la = std::sqrt(va[0] * va[0] + va[1] * va[1] + va[2] * va[2]);
  const double lb = std::sqrt(vb[0] * vb[0] + vb[1] * vb[1] + vb[2] * vb[2]);
  const double lc = std::sqrt(cr[0] * cr[0] + cr[1] * cr[1] + cr[2] * cr[2]);
  if (la <= 0 || lb <= 0 || lc <= 1e-9 * la * lb) return false;
  // In the UCS through V, A and B.
  if (ucs_world() != RTNORM || ucs_3pt(v, a, b) != RTNORM) return (*out = -1), true;
  ucs_frame f;
  double u[3];
  const int rc = ucs_frame_get(&f);
  frame_pt(&f, b, u);
  if (rc != RTNORM || ucs_world() != RTNORM) return (*out = -1), true;
  double d = 180.0 - std::atan2(u[1], u[0]) * 180.0 / k_pi;
  while (d >= 180.0) d -= 180.0;
  *out = d;
  return true;
}

// One direction from the start line.
int walk_dir(walk* w, size_t start, int j, double ang, route_bend_fn at_bend, void* data) {
  size_t cur = start;
  int fwd = j == 1 ? 0 : 1;  // the end of the current line the walk goes towards
  zt_char carried[ROUTE_DIAM_CAP] = {};
  for (;;) {
    route_line& c = w->lines[cur];
    const double* f = c.p[fwd];
    zt_char d[ROUTE_DIAM_CAP];
    zt_strcpy_s(d, ROUTE_DIAM_CAP, c.d[fwd][0] ? c.d[fwd] : carried);
    if (ucs_world() != RTNORM) return RTERROR;
    // The lines touching the forward end, in table order, start before end.
    std::vector<int32_t> ids;
    w->ends.near(f, [&](int32_t id) {
      if ((size_t)(id / 2) != cur && !pt_differ(w->lines[(size_t)(id / 2)].p[id % 2], f, 0.01)) ids.push_back(id);
    });
    std::sort(ids.begin(), ids.end());
    int next = -1, next_end = 0;
    for (int32_t id : ids) {
      route_line& n = w->lines[(size_t)(id / 2)];
      n.fl = 1;
      if (handled_at(*w, f) || component_at(*w, f)) continue;
      w->handled.add(f, (int32_t)w->handled_pts.size());
      w->handled_pts.push_back({f[0], f[1], f[2]});
      next = id / 2;
      next_end = id % 2;
      break;
    }
    if (next < 0) return RTNORM;
    route_line& n = w->lines[(size_t)next];
    route_bend bend{};
    for (int k = 0; k < 3; k++) {
      bend.v[k] = f[k];
      bend.a[k] = c.p[1 - fwd][k];
      bend.b[k] = n.p[1 - next_end][k];
    }
    zt_strcpy_s(bend.d, ROUTE_DIAM_CAP, d);
    zt_strcpy_s(bend.g, ROUTE_DIAM_CAP, n.d[next_end]);
    double defl = 0;
    // A collinear joint is no bend: nothing is placed there.
    if (deflection_at(bend.v, bend.a, bend.b, &defl)) {
      if (defl < 0) return RTERROR;
      bend.deflection = defl;
      if (gen_def.to_ang > std::fabs(ang - defl) || ang > defl) {
        if (at_bend(&bend, carried, data) != RTNORM) return RTERROR;
      }
    }
    cur = (size_t)next;
    fwd = 1 - next_end;
  }
}

}  // namespace

namespace {

// route_end_diams over a grid of lpt's points.
int end_diams(const cone_grid* g, dbf* lpt, const ads_point s, const ads_point e, int* found, zt_char* d_start,
              zt_char* d_end, size_t cap) {
  const double c = gen_def.to_ang / 180.0 * k_pi;
  const double len = std::sqrt((e[0] - s[0]) * (e[0] - s[0]) + (e[1] - s[1]) * (e[1] - s[1]) +
                               (e[2] - s[2]) * (e[2] - s[2]));
  if (ucs_world() != RTNORM || ucs_3pt(s, e, nullptr) != RTNORM) return RTERROR;
  ucs_frame f;
  if (ucs_frame_get(&f) != RTNORM) return RTERROR;
  double nearest = 1e20, farthest = 1e-20;
  // Inside the cone the points lie within len * c * sqrt(2) of the line.
  std::vector<int32_t> cand;
  pt_grid_box(&g->g, s, e, len * c * 1.5 + 0.02, &cand);
  for (int32_t i : cand) {
    const pt_entry& pe = g->g.pts[(size_t)i];
    double u[3];
    frame_pt(&f, pe.p, u);
    if (!(u[0] > 0 && u[0] < len && std::fabs(u[1]) < c * u[0] && std::fabs(u[2]) < c * u[0])) continue;
    zt_char text[64], diam[21], end[11], pcla[21], jl[5], jn[11];
    double num = 0;
    row_text(lpt, pe.row, ZT_T("DIAM"), text, 64);
    if (!text[0]) return RTERROR;
    dn_unpack(diam, 21, end, 11, pcla, 21, jl, 5, jn, 11, &num, text);
    if (u[0] < nearest) {
      nearest = u[0];
      zt_strcpy_s(d_start, cap, diam);
      *found = 1;
    }
    if (u[0] > farthest) {
      farthest = u[0];
      zt_strcpy_s(d_end, cap, diam);
      *found = 1;
    }
  }
  return RTNORM;
}

}  // namespace

int route_end_diams(dbf* lpt, const ads_point s, const ads_point e, int* found, zt_char* d_start, zt_char* d_end,
                    size_t cap) {
  if (!lpt || !found || !d_start || !d_end) return RTERROR;
  cone_grid g;
  if (cone_grid_build(&g, lpt, ZT_T("PT"), 100.0) != RTNORM) return RTERROR;
  return end_diams(&g, lpt, s, e, found, d_start, d_end, cap);
}

int route_walk(const line_ap_rec* line, double ang, route_bend_fn at_bend, void* data, int* lines) {
  if (lines) *lines = 0;
  if (!line || !at_bend) return RTERROR;
  walk w;
  if (read_lines(line, &w.lines) != RTNORM) return RTERROR;
  if (lines) *lines = (int)w.lines.size();
  if (w.lines.empty()) {
    zt_char t[256];
    zt_snprintf(t, 256, ZT_T("%s = 0"), msg_text(334));
    ok_1(dcl_id, msg_text(448), t);
    return RTNORM;
  }
  auto_tab tab;
  int none = 0;
  const bool have = auto_tab_select(&tab, line->lycm, line->lylr, &none) == RTNORM && tab.tcmp && tab.tcmp->head;
  if (!have && !none && !(tab.tcmp && !tab.tcmp->head)) {
    auto_tab_free(&tab);
    return RTERROR;
  }
  std::vector<size_t> with_cmps;
  if (have) {
    if (auto_tab_points(&tab, 0, 1) != RTNORM || cone_grid_build(&w.cmps, tab.tcmp, ZT_T("10"),
                                                                  list_cell_size(tab.list)) != RTNORM) {
      auto_tab_free(&tab);
      return RTERROR;
    }
    w.have_cmps = true;
    cone_grid pts;
    if (cone_grid_build(&pts, tab.lpt, ZT_T("PT"), list_cell_size(tab.list)) != RTNORM) {
      auto_tab_free(&tab);
      return RTERROR;
    }
    for (size_t i = 0; i < w.lines.size(); i++) {
      route_line& l = w.lines[i];
      int found = 0;
      if (end_diams(&pts, tab.lpt, l.p[0], l.p[1], &found, l.d[0], l.d[1], ROUTE_DIAM_CAP) != RTNORM) {
        auto_tab_free(&tab);
        return RTERROR;
      }
      if (found) with_cmps.push_back(i);
    }
  }
  auto_tab_free(&tab);
  for (size_t i = 0; i < w.lines.size(); i++)
    for (int k = 0; k < 2; k++) w.ends.add(w.lines[i].p[k], (int32_t)(2 * i + (size_t)k));
  if (ucs_world() != RTNORM) return RTERROR;
  size_t next_cmp = 0, next_free = 0;
  for (;;) {
    size_t start;
    if (next_cmp < with_cmps.size()) {
      start = with_cmps[next_cmp++];
    } else {
      while (next_free < w.lines.size() && w.lines[next_free].fl == 1) next_free++;
      if (next_free >= w.lines.size()) break;
      start = next_free;
    }
    w.lines[start].fl = 1;
    for (int j = 1; j <= 2; j++)
      if (walk_dir(&w, start, j, ang, at_bend, data) != RTNORM) return RTERROR;
  }
  return RTNORM;
}

namespace {

struct elb_pass {
  const line_ap_rec* line;
  cmp_p elbow, second;
  cnpt_rec pt;
  const zt_char* date;
  int count = 0;
  short line_diam = 0;
};

int place_elbow(const route_bend* b, zt_char* carried, void* data) {
  elb_pass* p = (elb_pass*)data;
  cmp_p* r = &p->elbow;
  for (int k = 0; k < 3; k++) p->pt.pt_cn[k] = b->v[k];
  cmp_init(&p->second);
  ads_point a = {b->a[0], b->a[1], b->a[2]}, bb = {b->b[0], b->b[1], b->b[2]};
  if (elbow_at_corner(r, &p->second, &p->pt, a, bb, p->line->lylr, p->line->lylr) != RTNORM) return RTERROR;
  if (p->line_diam == 1) zt_strcpy_s(r->diam[1], 20, p->line->d1);
  const bool d_set = b->d[0] != 0, g_set = b->g[0] != 0;
  if (!d_set && g_set) {
    zt_strcpy_s(r->diam[1], 20, b->g);
  } else if (d_set && !g_set) {
    zt_strcpy_s(r->diam[1], 20, b->d);
  } else if (d_set && g_set) {
    if (zt_strcmp(b->d, b->g) != 0) {
      zt_char title[256], text[256];
      zt_snprintf(title, 256, ZT_T("%s %s"), msg_text(445), msg_text(1181));
      zt_snprintf(text, 256, ZT_T("%s %s"), b->d, b->g);
      ok_help_1(dcl_id, title, text, ZT_T("auto_elb1"));
    } else {
      zt_strcpy_s(r->diam[1], 20, b->d);
    }
  }
  zt_strcpy_s(carried, ROUTE_DIAM_CAP, r->diam[1]);
  if (spec_lookup(r, r->diam[1], r->dia_n == 1 ? k_blank6 : r->diam[2], SPEC_MODE_PRINT) != RTNORM) return RTNORM;
  zt_strcpy_s(r->pcla_n[1], 12, r->imp);
  if (conn_pcla_ask(r->pcla, r->pcla_n[1], 12, ZT_T("D1/2 ")) != RTNORM) return RTERROR;
  zt_strcpy_s(r->pcla_n[2], 12, r->pcla_n[1]);
  if (gen_def.gas_fl_n == 1) {
    double t = 0;
    if (spec_gas_thck(r->pcla, r->gas, r->diam[1], &t, 0, r->gas_fl) == RTNORM) r->gas_fl = t;
  }
  if (cmp_block_3d(r, test_mode, 0, ZT_T("L"), ZT_T("C"), p->date) != RTNORM) return RTERROR;
  p->count++;
  return RTNORM;
}

}  // namespace

int auto_plc_elbows(const line_ap_rec* line, const zt_char* elbow_code, double ang, const zt_char* date, int* count,
                    short line_diam) {
  if (count) *count = 0;
  if (!line || !elbow_code || !date || !count) return RTERROR;
  elb_pass p;
  p.line = line;
  p.date = date;
  p.line_diam = line_diam;
  cmp_init(&p.elbow);
  cmp_init(&p.second);
  zt_strcpy_s(p.elbow.cod, 8, elbow_code);
  if (cod_lookup(&p.elbow) != RTNORM) return RTERROR;
  cnpt_init(&p.pt);
  zt_strcpy_s(p.pt.kind, 5, ZT_T("L"));
  zt_strcpy_s(p.pt.sub, 5, ZT_T("C"));
  int lines = 0;
  const int rc = route_walk(line, ang, place_elbow, &p, &lines);
  *count = p.count;
  return rc;
}
