// The cone walk of routing/auto_tab.h (a template: included there).
#pragma once

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

template <typename F>
void cone_walk(const cone_grid* cg, const double* w, const double* v, double c, const double* best, F test) {
  if (cg->empty) return;
  auto axial = [&](const double* p) { return (p[0] - w[0]) * v[0] + (p[1] - w[1]) * v[1] + (p[2] - w[2]) * v[2]; };
  if (c >= 0.5 || !(c >= 0)) {
    for (size_t i = 0; i < cg->g.pts.size(); i++) test((int32_t)i, axial(cg->g.pts[i].p));
    return;
  }
  // The farthest any point lies from w bounds the walk.
  double reach = 0;
  for (int i = 0; i < 8; i++) {
    const double p[3] = {(i & 1) ? cg->hi[0] : cg->lo[0], (i & 2) ? cg->hi[1] : cg->lo[1],
                         (i & 4) ? cg->hi[2] : cg->lo[2]};
    reach = std::max(reach, std::sqrt((p[0] - w[0]) * (p[0] - w[0]) + (p[1] - w[1]) * (p[1] - w[1]) +
                                      (p[2] - w[2]) * (p[2] - w[2])));
  }
  // Inside the cone the lateral distance stays below x c sqrt(2 / (1 - 2 c²)).
  const double spread = c * std::sqrt(2.0 / (1.0 - 2.0 * c * c));
  const double step = cg->g.cell;
  std::vector<int32_t> cand;
  // Far out the steps would cross empty space one cell at a time (and
  // beyond about 1e16 a step no longer moves t0 at all): after as many
  // strides and steps as the table has cells, or once a step's box spans
  // more cells than there are points, the points still ahead are handed
  // over nearest first, grouped by the steps they fall in.
  const size_t n_pts = cg->g.pts.size();
  const size_t max_moves = cg->g.cells.size() + 64;
  size_t moves = 0;
  auto rest = [&](double t0) {
    std::vector<std::pair<double, int32_t>> ahead;
    for (size_t i = 0; i < n_pts; i++) {
      const double x = axial(cg->g.pts[i].p);
      if (x >= t0) ahead.emplace_back(x, (int32_t)i);
    }
    std::sort(ahead.begin(), ahead.end());
    for (const auto& a : ahead) {
      const double at = t0 + std::floor((a.first - t0) / step) * step;
      if (!(at < *best)) break;
      test(a.second, a.first);
    }
  };
  auto wide = [&](double t1) {
    const double side = 2 * (t1 * spread + 0.02) / step + 2;
    return !(side * side * side <= (double)n_pts);
  };
  for (double t0 = 0; t0 <= reach + step && t0 < *best;) {
    if (++moves > max_moves) {
      rest(t0);
      return;
    }
    // A stretch without points is crossed in one stride.
    const double tc = t0 + cg->coarse;
    const double ca[3] = {w[0] + v[0] * t0, w[1] + v[1] * t0, w[2] + v[2] * t0};
    const double cb[3] = {w[0] + v[0] * tc, w[1] + v[1] * tc, w[2] + v[2] * tc};
    if (cone_grid_empty(cg, ca, cb, tc * spread + 0.02)) {
      t0 = tc;
      continue;
    }
    const double t1 = t0 + step;
    if (wide(t1)) {
      rest(t0);
      return;
    }
    const double a[3] = {w[0] + v[0] * t0, w[1] + v[1] * t0, w[2] + v[2] * t0};
    const double b[3] = {w[0] + v[0] * t1, w[1] + v[1] * t1, w[2] + v[2] * t1};
    pt_grid_box(&cg->g, a, b, t1 * spread + 0.02, &cand);
    for (int32_t i : cand) {
      const double x = axial(cg->g.pts[(size_t)i].p);
      // Each point belongs to the one step its axial distance falls in.
      if (x < t0 || x >= t1) continue;
      test(i, x);
    }
    t0 = t1;
  }
}
