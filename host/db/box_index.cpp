// The view-plane boxes of a drawing's main entities in a grid, for window
// and crossing selections: the selection tests only the entities whose box
// meets the window's, so that many small windows over a large drawing (the
// free places sought around each annotation) do not test every entity each
// time. Made for one view and brought up to date when asked: the entities
// attached or changed since (see hdb_undo_touch) are boxed again then. A
// cell may still list an entity that since moved away; the selection tests
// each one exactly.
#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

#include "host/control.h"
#include "host/db/db_internal.h"

namespace {

// The most entities waiting to be boxed, relative to the drawing's
// entities, before the grid is rather made again; an entity spanning more
// cells than this is kept on a list of its own that every search takes.
const size_t k_pending_factor = 2;
const long long k_max_cells = 64;

struct box {
  double x0, y0, x1, y1;
  bool some;
};

struct box_grid {
  bool built = false;
  view_state v;
  size_t block_ents = 0;  // the entities of all block definitions when made
  size_t blocks = 0;
  double cell = 1;
  std::unordered_map<uint64_t, std::vector<int>> cells;
  std::vector<int> wide;     // entities spanning too many cells
  std::vector<int> pending;  // attached or changed since
};

std::map<int, box_grid>& grids() {
  static std::map<int, box_grid> g;
  return g;
}
struct reset_reg {
  reset_reg() {
    host_on_reset([] { grids().clear(); });
  }
} g_reset;

bool same_view(const view_state& a, const view_state& b) {
  for (int i = 0; i < 3; i++)
    if (a.dir[i] != b.dir[i] || a.target[i] != b.target[i]) return false;
  return a.ctr[0] == b.ctr[0] && a.ctr[1] == b.ctr[1] && a.size == b.size && a.aspect == b.aspect &&
         a.twist == b.twist;
}

size_t block_ents(const database* d) {
  size_t n = 0;
  for (const block_def& b : d->blocks) n += b.ents.size();
  return n;
}

box box_of(database* d, const view_state& v, int idx) {
  std::vector<double> s;
  hdb_outline(d, idx, s);
  box b{0, 0, 0, 0, false};
  for (size_t i = 0; i + 2 < s.size(); i += 3) {
    double q[2];
    hdb_to_view(v, &s[i], q);
    if (!std::isfinite(q[0]) || !std::isfinite(q[1])) continue;
    if (!b.some) b = {q[0], q[1], q[0], q[1], true};
    b.x0 = std::min(b.x0, q[0]), b.y0 = std::min(b.y0, q[1]);
    b.x1 = std::max(b.x1, q[0]), b.y1 = std::max(b.y1, q[1]);
  }
  return b;
}

uint64_t key(long long ix, long long iy) { return ((uint64_t)(uint32_t)ix << 32) | (uint32_t)iy; }
long long cell_of(double c, double cell) { return (long long)std::floor(c / cell); }

void put(database* d, box_grid& g, int idx) {
  if (idx < 0 || (size_t)idx >= d->ents.size()) return;
  const entity& e = d->ents[(size_t)idx];
  if (e.own_kind != OWN_MAIN || e.sub || e.erased) return;
  box b = box_of(d, g.v, idx);
  if (!b.some) return;
  long long x0 = cell_of(b.x0, g.cell), x1 = cell_of(b.x1, g.cell);
  long long y0 = cell_of(b.y0, g.cell), y1 = cell_of(b.y1, g.cell);
  if ((x1 - x0 + 1) * (y1 - y0 + 1) > k_max_cells) {
    g.wide.push_back(idx);
    return;
  }
  for (long long x = x0; x <= x1; x++)
    for (long long y = y0; y <= y1; y++) g.cells[key(x, y)].push_back(idx);
}

void build(database* d, box_grid& g, const view_state& v) {
  g = box_grid();
  g.v = v;
  g.blocks = d->blocks.size();
  g.block_ents = block_ents(d);
  // Cells of about the drawing's extent over the square root of its
  // entities.
  std::vector<box> boxes(d->main.size());
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool any = false;
  for (size_t k = 0; k < d->main.size(); k++) {
    int i = d->main[k];
    const entity& e = d->ents[(size_t)i];
    boxes[k] = e.sub || e.erased ? box{0, 0, 0, 0, false} : box_of(d, v, i);
    if (!boxes[k].some) continue;
    if (!any) x0 = boxes[k].x0, y0 = boxes[k].y0, x1 = boxes[k].x1, y1 = boxes[k].y1, any = true;
    x0 = std::min(x0, boxes[k].x0), y0 = std::min(y0, boxes[k].y0);
    x1 = std::max(x1, boxes[k].x1), y1 = std::max(y1, boxes[k].y1);
  }
  double extent = std::max(x1 - x0, y1 - y0);
  double n = std::max(1.0, std::sqrt((double)d->main.size()));
  g.cell = std::max(extent / n, 1e-6);
  if (!std::isfinite(g.cell)) g.cell = 1;
  for (size_t k = 0; k < d->main.size(); k++) {
    if (!boxes[k].some) continue;
    int i = d->main[k];
    const box& b = boxes[k];
    long long cx0 = cell_of(b.x0, g.cell), cx1 = cell_of(b.x1, g.cell);
    long long cy0 = cell_of(b.y0, g.cell), cy1 = cell_of(b.y1, g.cell);
    if ((cx1 - cx0 + 1) * (cy1 - cy0 + 1) > k_max_cells) {
      g.wide.push_back(i);
      continue;
    }
    for (long long x = cx0; x <= cx1; x++)
      for (long long y = cy0; y <= cy1; y++) g.cells[key(x, y)].push_back(i);
  }
  g.built = true;
}

}  // namespace

void hdb_boxes_note(database* d, int idx) {
  auto it = grids().find(d->serial);
  if (it == grids().end() || !it->second.built) return;
  box_grid& g = it->second;
  if (idx < 0 || (size_t)idx >= d->ents.size() || d->ents[(size_t)idx].own_kind != OWN_MAIN ||
      g.pending.size() >= k_pending_factor * d->ents.size() + 64) {
    // A block's entity changes the inserts of its block: made again.
    g.built = false;
    return;
  }
  const entity& e = d->ents[(size_t)idx];
  g.pending.push_back(e.sub && e.main_of >= 0 ? e.main_of : idx);
}

void hdb_boxes_forget(database* d) { grids().erase(d->serial); }

bool hdb_boxes_find(database* d, const view_state& v, double x0, double y0, double x1, double y1,
                    std::vector<int>* out) {
  out->clear();
  box_grid& g = grids()[d->serial];
  if (!g.built || !same_view(g.v, v) || g.blocks != d->blocks.size() || g.block_ents != block_ents(d))
    build(d, g, v);
  for (int i : g.pending) put(d, g, i);
  g.pending.clear();
  const double eps = 1e-9 * std::max(1.0, std::max(std::fabs(x0), std::fabs(x1)) + std::max(std::fabs(y0), std::fabs(y1)));
  long long cx0 = cell_of(x0 - eps, g.cell), cx1 = cell_of(x1 + eps, g.cell);
  long long cy0 = cell_of(y0 - eps, g.cell), cy1 = cell_of(y1 + eps, g.cell);
  if ((cx1 - cx0 + 1) * (cy1 - cy0 + 1) > (long long)(4 * g.cells.size() + 64)) return false;  // a large window
  for (long long x = cx0; x <= cx1; x++)
    for (long long y = cy0; y <= cy1; y++) {
      auto c = g.cells.find(key(x, y));
      if (c != g.cells.end()) out->insert(out->end(), c->second.begin(), c->second.end());
    }
  out->insert(out->end(), g.wide.begin(), g.wide.end());
  for (int i : *out) {
    const entity& e = d->ents[(size_t)i];
    if (e.own_kind != OWN_MAIN || e.pos < 0 || (size_t)e.pos >= d->main.size() || d->main[(size_t)e.pos] != i) {
      g.built = false;
      out->clear();
      return false;
    }
  }
  std::sort(out->begin(), out->end(), [d](int a, int b) { return d->ents[(size_t)a].pos < d->ents[(size_t)b].pos; });
  out->erase(std::unique(out->begin(), out->end()), out->end());
  return true;
}
