// Point lookups of the connectivity model.
#include "catalogue/pt_index.h"

#include <algorithm>
#include <cmath>
#include <memory>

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

// The live rows of the table with their points in the field at pos.
void collect(dbf* t, int pos, std::vector<pt_entry>* out) {
  int32_t order = 0;
  for (list_cell* r = t->head; r; r = r->cdr, order++) {
    list_cell* c = row_cell(r, pos);
    pt_entry e;
    if (!c || list_get_pt(e.p, c) != RTNORM) continue;
    e.order = order;
    e.row = r;
    out->push_back(e);
  }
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

void index_make(pt_index* ix, dbf* t, int pos) {
  ix->e.clear();
  collect(t, pos, &ix->e);
  std::sort(ix->e.begin(), ix->e.end(), less_pt);
}

double grid_cell(double cell) { return cell >= 1.0 && std::isfinite(cell) ? cell : 1.0; }

void grid_make(pt_grid* g, dbf* t, int pos, double cell) {
  g->pts.clear();
  g->cells.clear();
  g->cell = grid_cell(cell);
  collect(t, pos, &g->pts);
  for (size_t i = 0; i < g->pts.size(); i++) {
    const double* p = g->pts[i].p;
    g->cells[cell_key(cell_of(p[0], g->cell), cell_of(p[1], g->cell), cell_of(p[2], g->cell))].push_back((int32_t)i);
  }
}

int field_of(dbf* t, const zt_char* field) { return t && field ? dbf_field_pos(t, field) : 0; }

}  // namespace

// What a table keeps of its lookups: the index of each point field and the
// last few grids asked for, made at the table's change count rev (and with
// its first row head, which code relinking rows changes).
struct dbf_aux {
  uint32_t rev = 0;
  list_cell* head = nullptr;
  struct index_memo {
    int pos;
    pt_index ix;
  };
  struct grid_memo {
    int pos;
    pt_grid g;
  };
  std::vector<std::unique_ptr<index_memo>> indexes;
  std::vector<std::unique_ptr<grid_memo>> grids;  // the most recently asked for last
};

namespace {

const size_t k_grids_kept = 4;

void aux_release(dbf_aux* a) { delete a; }

// The table's lookups, emptied when the table changed since they were made;
// NULL when the table keeps data of another module.
dbf_aux* aux_of(dbf* t) {
  if (t->aux && t->aux_free != aux_release) return nullptr;
  if (!t->aux) {
    t->aux = new dbf_aux;
    t->aux_free = aux_release;
  } else if (t->aux->rev != t->rev || t->aux->head != t->head) {
    t->aux->indexes.clear();
    t->aux->grids.clear();
  }
  t->aux->rev = t->rev;
  t->aux->head = t->head;
  return t->aux;
}

}  // namespace

list_cell* row_cell(list_cell* row, int pos) {
  list_cell* c = row ? row->car : nullptr;
  for (int i = 1; c && i < pos; i++) c = c->cdr;
  return c;
}

const pt_index* pt_index_of(dbf* t, const zt_char* field) {
  int pos = field_of(t, field);
  if (!pos) return nullptr;
  dbf_aux* a = aux_of(t);
  if (!a) return nullptr;
  for (auto& m : a->indexes)
    if (m->pos == pos) return &m->ix;
  auto m = std::make_unique<dbf_aux::index_memo>();
  m->pos = pos;
  index_make(&m->ix, t, pos);
  a->indexes.push_back(std::move(m));
  return &a->indexes.back()->ix;
}

int pt_index_build(pt_index* ix, dbf* t, const zt_char* field) {
  ix->e.clear();
  int pos = field_of(t, field);
  if (!pos) return RTERROR;
  const pt_index* kept = pt_index_of(t, field);
  if (kept) ix->e = kept->e;
  else index_make(ix, t, pos);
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
  g->cell = grid_cell(cell);
  int pos = field_of(t, field);
  if (!pos) return RTERROR;
  grid_make(g, t, pos, cell);
  return RTNORM;
}

const pt_grid* pt_grid_of(dbf* t, const zt_char* field, double cell) {
  int pos = field_of(t, field);
  if (!pos) return nullptr;
  dbf_aux* a = aux_of(t);
  if (!a) return nullptr;
  // A box gives the same points whatever the cell; the cell rounded down to
  // a power of two lets lines of similar pipes share one grid.
  const double side = std::exp2(std::floor(std::log2(grid_cell(cell))));
  for (size_t i = 0; i < a->grids.size(); i++)
    if (a->grids[i]->pos == pos && a->grids[i]->g.cell == side) {
      std::rotate(a->grids.begin() + (long)i, a->grids.begin() + (long)i + 1, a->grids.end());
      return &a->grids.back()->g;
    }
  if (a->grids.size() >= k_grids_kept) a->grids.erase(a->grids.begin());
  auto m = std::make_unique<dbf_aux::grid_memo>();
  m->pos = pos;
  grid_make(&m->g, t, pos, side);
  a->grids.push_back(std::move(m));
  return &a->grids.back()->g;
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
