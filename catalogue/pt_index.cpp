// Point lookups of the connectivity model.
#include "catalogue/pt_index.h"

#include <algorithm>
#include <cmath>

#include "base/dbf_typed.h"
#include "base/list.h"

namespace {

bool less_pt(const pt_entry& a, const pt_entry& b) {
  for (int i = 0; i < 3; i++)
    if (a.p[i] != b.p[i]) return a.p[i] < b.p[i];
  return a.order < b.order;
}

bool less_p(const pt_entry& a, const double* p) {
  for (int i = 0; i < 3; i++)
    if (a.p[i] != p[i]) return a.p[i] < p[i];
  return false;
}

bool p_less(const double* p, const pt_entry& a) {
  for (int i = 0; i < 3; i++)
    if (a.p[i] != p[i]) return p[i] < a.p[i];
  return false;
}

// The live rows of the table with their points.
int collect(dbf* t, const zt_char* field, std::vector<pt_entry>* out) {
  int pos = t ? dbf_field_pos(t, field) : 0;
  if (!pos) return RTERROR;
  int32_t order = 0;
  for (list_cell* r = t->head; r; r = r->cdr, order++) {
    list_cell* c = row_cell(r, pos);
    pt_entry e;
    if (!c || list_get_pt(e.p, c) != RTNORM) continue;
    e.order = order;
    e.row = r;
    out->push_back(e);
  }
  return RTNORM;
}

int64_t cell_of(double v, double cell) {
  double q = std::floor(v / cell);
  if (q > 1e15) q = 1e15;
  if (q < -1e15) q = -1e15;
  return (int64_t)q;
}

uint64_t cell_key(int64_t i, int64_t j, int64_t k) {
  // 21 bits per axis, wrapped: a collision only adds candidates, which the
  // exact test sorts out.
  const uint64_t m = (1u << 21) - 1;
  return ((uint64_t)i & m) | (((uint64_t)j & m) << 21) | (((uint64_t)k & m) << 42);
}

}  // namespace

list_cell* row_cell(list_cell* row, int pos) {
  list_cell* c = row ? row->car : nullptr;
  for (int i = 1; c && i < pos; i++) c = c->cdr;
  return c;
}

int pt_index_build(pt_index* ix, dbf* t, const zt_char* field) {
  ix->e.clear();
  if (collect(t, field, &ix->e) != RTNORM) return RTERROR;
  std::sort(ix->e.begin(), ix->e.end(), less_pt);
  return RTNORM;
}

void pt_index_find(const pt_index* ix, const double* p, size_t* first, size_t* last) {
  auto lo = std::lower_bound(ix->e.begin(), ix->e.end(), p, less_p);
  auto hi = std::upper_bound(lo, ix->e.end(), p, p_less);
  *first = (size_t)(lo - ix->e.begin());
  *last = (size_t)(hi - ix->e.begin());
}

int pt_index_count(const pt_index* ix, const double* p) {
  size_t a, b;
  pt_index_find(ix, p, &a, &b);
  int n = 0;
  for (size_t i = a; i < b; i++)
    if (ix->e[i].row) n++;
  return n;
}

void pt_index_drop(pt_index* ix, const double* p, const list_cell* row) {
  size_t a, b;
  pt_index_find(ix, p, &a, &b);
  for (size_t i = a; i < b; i++)
    if (ix->e[i].row == row) ix->e[i].row = nullptr;
}

int pt_grid_build(pt_grid* g, dbf* t, const zt_char* field, double cell) {
  g->pts.clear();
  g->cells.clear();
  g->cell = cell >= 1.0 && std::isfinite(cell) ? cell : 1.0;
  if (collect(t, field, &g->pts) != RTNORM) return RTERROR;
  for (size_t i = 0; i < g->pts.size(); i++) {
    const double* p = g->pts[i].p;
    g->cells[cell_key(cell_of(p[0], g->cell), cell_of(p[1], g->cell), cell_of(p[2], g->cell))].push_back((int32_t)i);
  }
  return RTNORM;
}

void pt_grid_box(const pt_grid* g, const double* a, const double* b, double pad, std::vector<int32_t>* out) {
  out->clear();
  double lo[3], hi[3];
  int64_t c0[3], c1[3];
  for (int i = 0; i < 3; i++) {
    lo[i] = std::min(a[i], b[i]) - pad;
    hi[i] = std::max(a[i], b[i]) + pad;
    c0[i] = cell_of(lo[i], g->cell);
    c1[i] = cell_of(hi[i], g->cell);
  }
  // A box spanning more cells than there are points is scanned point by
  // point instead.
  double ncells = (double)(c1[0] - c0[0] + 1) * (double)(c1[1] - c0[1] + 1) * (double)(c1[2] - c0[2] + 1);
  auto inside = [&](const double* p) {
    return p[0] >= lo[0] && p[0] <= hi[0] && p[1] >= lo[1] && p[1] <= hi[1] && p[2] >= lo[2] && p[2] <= hi[2];
  };
  if (ncells > (double)g->pts.size()) {
    for (size_t i = 0; i < g->pts.size(); i++)
      if (inside(g->pts[i].p)) out->push_back((int32_t)i);
    return;
  }
  for (int64_t i = c0[0]; i <= c1[0]; i++)
    for (int64_t j = c0[1]; j <= c1[1]; j++)
      for (int64_t k = c0[2]; k <= c1[2]; k++) {
        auto it = g->cells.find(cell_key(i, j, k));
        if (it == g->cells.end()) continue;
        for (int32_t idx : it->second)
          if (inside(g->pts[(size_t)idx].p)) out->push_back(idx);
      }
  std::sort(out->begin(), out->end());
  out->erase(std::unique(out->begin(), out->end()), out->end());
}
