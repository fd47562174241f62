// The line's tables of the automatic passes, the UCS frame and the grids
// of their searches.
#include "routing/auto_tab.h"

#include <algorithm>
#include <cmath>

#include "base/dbf_typed.h"
#include "base/list.h"
#include "cadkit/ss_tab.h"
#include "cadkit/trans.h"
#include "catalogue/connect.h"
#include "records/globals.h"

list_cell* auto_tab_codes() { return build_list(RTSHORT, -1, RTSHORT, 10, RTSHORT, 2, RTSHORT, 41, 0); }

list_cell* auto_tab_request() {
  list_cell* req = build_list(RTSTR, app_zt, 0);
  req = list_append_sub(build_list(RTSTR, ZT_T("FL"), RTSHORT, 1070, 0), req);
  // The group codes fix the value type: 1000 is text, 1070 a 16-bit integer and 1040 a real, so a
  // column's reader has to suit its group here.
  for (const zt_char* g : {ZT_T("LCC"), ZT_T("D1"), ZT_T("D2"), ZT_T("SP"), ZT_T("COD"), ZT_T("ORD"), ZT_T("CLS"),
                           ZT_T("PDL")})
    req = list_append_sub(build_list(RTSTR, g, RTSHORT, 1000, 0), req);
  for (const zt_char* g : {ZT_T("FACE"), ZT_T("NCP"), ZT_T("IMP"), ZT_T("CNT"), ZT_T("FCMP")})
    req = list_append_sub(build_list(RTSTR, g, RTSHORT, 1070, 0), req);
  for (const zt_char* g : {ZT_T("GAP1"), ZT_T("GAP2"), ZT_T("PARAM")})
    req = list_append_sub(build_list(RTSTR, g, RTSHORT, 1040, 0), req);
  return req;
}

namespace {

list_cell* cell_at(dbf* t, list_cell* row, const zt_char* field) {
  // Field positions count from 1 and 0 means no such field, so position 3 takes two steps along
  // the row; a row that ends early gives null.
  const int pos = t ? dbf_field_pos(t, field) : 0;
  if (!pos || !row) return nullptr;
  list_cell* c = row->car;
  for (int i = 1; c && i < pos; i++) c = c->cdr;
  return c;
}

double dist(const double* a, const double* b) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

}  // namespace

int auto_tab_select(auto_tab* t, const zt_char* lycm, const zt_char* lylr, int* none) {
  if (none) *none = 0;
  if (!t || !lycm || !lylr) return RTERROR;
  // Overwrites the pointer, so a record used before has to go through auto_tab_free first.
  t->tcmp = dbf_new();
  zt_char layers[80];
  // A comma separates alternatives in a selection filter: lycm A and lylr B give A,XB, which takes
  // layer A or layer XB.
  zt_snprintf(layers, 80, ZT_T("%s,X%s"), lycm, lylr);
  struct resbuf* filter = acutBuildList(RTDXF0, ZT_T("INSERT"), 8, layers, 0);
  list_cell* codes = auto_tab_codes();
  list_cell* req = auto_tab_request();
  int rc = RTERROR;
  if (t->tcmp && filter && codes && req)
    rc = ssget_xdata_tab(filter, codes, req, ZT_T("_X"), nullptr, nullptr, 0, t->tcmp);
  if (rc != RTNORM && none && t->tcmp && !t->tcmp->head) *none = 1;
  if (filter) acutRelRb(filter);
  list_free(codes);
  list_free(req);
  return rc;
}

void auto_tab_index(auto_tab* t) {
  t->row.clear();
  t->lp_en.clear();
  for (list_cell* r = t->tcmp ? t->tcmp->head : nullptr; r; r = r->cdr) {
    list_cell* e = cell_at(t->tcmp, r, ZT_T("-1"));
    // The maps hold pointers into tcmp and list, not copies, so they are good only while those
    // cells live; of rows with the same entity the first is kept.
    if (e) t->row.emplace(key_of(e->resval.rlname), r);
  }
  for (list_cell* el = t->list; el; el = el->cdr)
    if (el->car) t->lp_en.emplace(key_of(el->car->resval.rlname), el->car);
}

int auto_tab_points(auto_tab* t, short round, short diam_flag) {
  if (!t || !t->tcmp) return RTERROR;
  t->list = cmp_cnpt_list(t->tcmp, 1011, 1, 1, 0, round, nullptr, 0, 0, 1);
  if (!t->list) return RTERROR;
  t->lpt = dbf_new();
  if (!t->lpt) return RTERROR;
  int rc = diam_flag ? dbf_define(t->lpt, RT3DPOINT, ZT_T("PT"), RTENAME, ZT_T("EN"), RTSTR, ZT_T("D"), RTSTR,
                                  ZT_T("DIAM"), 0)
                     : dbf_define(t->lpt, RT3DPOINT, ZT_T("PT"), RTENAME, ZT_T("EN"), RTSTR, ZT_T("D"), 0);
  if (rc == RTNORM) rc = build_lpt(t->list, t->lpt, diam_flag);
  auto_tab_index(t);
  return rc;
}

void auto_tab_free(auto_tab* t) {
  if (!t) return;
  t->tcmp = dbf_free(t->tcmp);
  t->list = list_free(t->list);
  t->lpt = dbf_free(t->lpt);
  t->row.clear();
  t->lp_en.clear();
}

void row_text(dbf* t, list_cell* row, const zt_char* field, zt_char* out, size_t cap) {
  out[0] = 0;
  list_cell* c = cell_at(t, row, field);
  if (c && c->resval.rstring) zt_strcpy_s(out, cap, c->resval.rstring);
}

int row_int(dbf* t, list_cell* row, const zt_char* field, int* out) {
  *out = 0;
  list_cell* c = cell_at(t, row, field);
  if (!c) return RTERROR;
  *out = c->resval.rint;
  return RTNORM;
}

int row_pt(dbf* t, list_cell* row, const zt_char* field, double* out) {
  list_cell* c = cell_at(t, row, field);
  if (!c) return RTERROR;
  for (int k = 0; k < 3; k++) out[k] = c->resval.rpoint[k];
  return RTNORM;
}

int ucs_frame_get(ucs_frame* f) {
  const ads_point o = {0, 0, 0}, ex = {1, 0, 0}, ey = {0, 1, 0}, ez = {0, 0, 1};
  // The origin goes through as a point and the axes as vectors, so the axes are not shifted by the
  // origin; the frame does not follow later changes of the UCS.
  if (trans_pt(o, 1, 0, f->o) != RTNORM || trans_vec(ex, 1, 0, f->x) != RTNORM || trans_vec(ey, 1, 0, f->y) != RTNORM ||
      trans_vec(ez, 1, 0, f->z) != RTNORM)
    return RTERROR;
  return RTNORM;
}

void frame_pt(const ucs_frame* f, const double* w, double* out) {
  const double d[3] = {w[0] - f->o[0], w[1] - f->o[1], w[2] - f->o[2]};
  const double* ax[3] = {f->x, f->y, f->z};
  // The dot products are coordinates because the axes are unit length and at right angles: with
  // origin (10,0,0) and X axis (0,1,0), the point (10,5,0) has x 5.
  for (int k = 0; k < 3; k++) out[k] = d[0] * ax[k][0] + d[1] * ax[k][1] + d[2] * ax[k][2];
}

namespace {

// Rounds down rather than towards zero, so that -0.5 and 0.5 with cell 16 fall in cells -1 and 0
// instead of sharing one.
int64_t coarse_of(double v, double cell) { return (int64_t)std::floor(v / cell); }
uint64_t coarse_key(int64_t i, int64_t j, int64_t k) {
  // Each index keeps its low 21 bits, 63 in all. Indices 2097152 apart share a key, which can only
  // make an empty cell look occupied, not hide a point.
  return ((uint64_t)(i & 0x1FFFFF) << 42) | ((uint64_t)(j & 0x1FFFFF) << 21) | (uint64_t)(k & 0x1FFFFF);
}

}  // namespace

bool cone_grid_empty(const cone_grid* cg, const double* a, const double* b, double pad) {
  int64_t c0[3], c1[3];
  double n = 1;
  for (int i = 0; i < 3; i++) {
    c0[i] = coarse_of(std::min(a[i], b[i]) - pad, cg->coarse);
    c1[i] = coarse_of(std::max(a[i], b[i]) + pad, cg->coarse);
    n *= (double)(c1[i] - c0[i] + 1);
  }
  // Counted in double, so that a huge box does not overflow the product; 4 x 4 x 4 cells are still
  // searched, 5 x 4 x 4 are not. False is the careful answer, as the walk then does not stride
  // over the stretch.
  if (n > 64) return false;
  for (int64_t i = c0[0]; i <= c1[0]; i++)
    for (int64_t j = c0[1]; j <= c1[1]; j++)
      for (int64_t k = c0[2]; k <= c1[2]; k++)
        if (cg->occupied.count(coarse_key(i, j, k))) return false;
  return true;
}

int cone_grid_build(cone_grid* cg, dbf* t, const zt_char* field, double cell) {
  if (pt_grid_build(&cg->g, t, field, std::max(cell, 1.0)) != RTNORM) return RTERROR;
  cg->empty = cg->g.pts.empty();
  cg->coarse = cg->g.cell * 16;
  cg->occupied.clear();
  for (const pt_entry& e : cg->g.pts)
    cg->occupied.insert(coarse_key(coarse_of(e.p[0], cg->coarse), coarse_of(e.p[1], cg->coarse),
                                   coarse_of(e.p[2], cg->coarse)));
  for (size_t i = 0; i < cg->g.pts.size(); i++)
    for (int k = 0; k < 3; k++) {
      const double v = cg->g.pts[i].p[k];
      if (i == 0 || v < cg->lo[k]) cg->lo[k] = v;
      if (i == 0 || v > cg->hi[k]) cg->hi[k] = v;
    }
  return RTNORM;
}

double list_cell_size(const list_cell* list) {
  std::vector<double> len;
  for (const list_cell* el = list; el; el = el->cdr) {
    const list_cell* first = el->car ? el->car->cdr : nullptr;
    const list_cell* last = first;
    while (last && last->cdr) last = last->cdr;
    // A component with one point has no length and would pull the median down, so it is left out.
    if (first && last != first) len.push_back(dist(first->resval.rpoint, last->resval.rpoint));
  }
  if (len.empty()) return 100.0;
  // nth_element puts just the middle value in place, without a full sort; for 10, 20, 30 and 40
  // that is index 2, so 30.
  std::nth_element(len.begin(), len.begin() + (long)(len.size() / 2), len.end());
  return std::max(len[len.size() / 2], 1.0);
}
