// Profile edges cleaned as the host shows them: an edge hidden under one
// the viewer sees (the bottom of a box seen from above), or under another
// hidden edge already kept, is left out; straight pieces on one line that
// touch or overlap become one LINE (the halves of a circle seen edge-on).
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <unordered_map>

#include "host/solid/solid_occt_edges.h"

namespace {
double dist_seg(const double p[3], const double a[3], const double b[3]) {
  double ab[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]}, ap[3] = {p[0] - a[0], p[1] - a[1], p[2] - a[2]};
  double l2 = ab[0] * ab[0] + ab[1] * ab[1] + ab[2] * ab[2];
  double t = l2 > 0 ? (ap[0] * ab[0] + ap[1] * ab[1] + ap[2] * ab[2]) / l2 : 0;
  t = std::max(0.0, std::min(1.0, t));
  double d2 = 0;
  for (int k = 0; k < 3; k++) {
    double v = ap[k] - t * ab[k];
    d2 += v * v;
  }
  return std::sqrt(d2);
}

}  // namespace

void hsol_edge_points(const hsol_edge& e, const double n[3], int steps, std::vector<double>& out) {
  out.clear();
  double ax[3], ay[3], nn[3] = {n[0], n[1], n[2]};
  hdb_arb_axis(nn, ax, ay);
  switch (e.kind) {
    case hsol_edge::LINE:
      for (int i = 0; i <= steps; i++) {
        double t = (double)i / steps;
        for (int k = 0; k < 3; k++) out.push_back(e.p[k] + t * (e.q[k] - e.p[k]));
      }
      return;
    case hsol_edge::CIRCLE:
    case hsol_edge::ARC: {
      double a0 = e.kind == hsol_edge::CIRCLE ? 0 : e.a0, a1 = e.kind == hsol_edge::CIRCLE ? 2 * M_PI : e.a1;
      if (a1 <= a0) a1 += 2 * M_PI;
      for (int i = 0; i <= steps; i++) {
        double a = a0 + (a1 - a0) * i / steps;
        for (int k = 0; k < 3; k++) out.push_back(e.c[k] + e.r * (std::cos(a) * ax[k] + std::sin(a) * ay[k]));
      }
      return;
    }
    case hsol_edge::ELLIPSE: {
      double mn[3];
      hdb_cross(nn, e.major, mn);
      double a0 = e.a0, a1 = e.a1;
      if (a1 <= a0) a1 += 2 * M_PI;
      for (int i = 0; i <= steps; i++) {
        double a = a0 + (a1 - a0) * i / steps;
        for (int k = 0; k < 3; k++) out.push_back(e.c[k] + e.major[k] * std::cos(a) + e.ratio * mn[k] * std::sin(a));
      }
      return;
    }
    case hsol_edge::POLYLINE:
      out = e.pts;
      return;
  }
}

namespace {
void along(const hsol_edge& e, const double n[3], int steps, std::vector<double>& out) {
  hsol_edge_points(e, n, steps, out);
}

// Distance of p from an edge, its curves taken as fine polylines.
double dist_edge(const double p[3], const hsol_edge& e, const double n[3]) {
  if (e.kind == hsol_edge::LINE) return dist_seg(p, e.p, e.q);
  double ax[3], ay[3], nn[3] = {n[0], n[1], n[2]};
  hdb_arb_axis(nn, ax, ay);
  if (e.kind == hsol_edge::CIRCLE || e.kind == hsol_edge::ARC) {
    double v[3] = {p[0] - e.c[0], p[1] - e.c[1], p[2] - e.c[2]};
    double x = v[0] * ax[0] + v[1] * ax[1] + v[2] * ax[2], y = v[0] * ay[0] + v[1] * ay[1] + v[2] * ay[2];
    double z = v[0] * nn[0] + v[1] * nn[1] + v[2] * nn[2];
    bool inside = true;
    if (e.kind == hsol_edge::ARC) {
      double a = std::atan2(y, x);
      if (a < 0) a += 2 * M_PI;
      double a0 = e.a0, a1 = e.a1;
      if (a1 <= a0) a1 += 2 * M_PI;
      if (a < a0) a += 2 * M_PI;
      inside = a <= a1 + 1e-12;
    }
    if (inside) return std::hypot(std::hypot(x, y) - e.r, z);
  }
  std::vector<double> pts;
  along(e, n, 256, pts);
  double best = 1e300;
  for (size_t i = 0; i + 5 < pts.size(); i += 3) best = std::min(best, dist_seg(p, &pts[i], &pts[i + 3]));
  return best;
}

// The edges of one set placed in a grid over the view plane by their
// bounds, so that the edges near a point are found without looking at
// every edge: a profile of thousands of solids holds tens of thousands.
struct edge_grid {
  const std::vector<hsol_edge>* edges = nullptr;
  double ax[3], ay[3], u0 = 0, v0 = 0, cell = 1;
  long nu = 1, nv = 1;
  std::unordered_map<long, std::vector<size_t>> cells;
  std::vector<size_t> wide;  // edges over too many cells, tried for every point

  void uv(const double p[3], double* u, double* v) const {
    *u = p[0] * ax[0] + p[1] * ax[1] + p[2] * ax[2];
    *v = p[0] * ay[0] + p[1] * ay[1] + p[2] * ay[2];
  }
  long iu(double u) const { return std::max(0L, std::min(nu - 1, (long)std::floor((u - u0) / cell))); }
  long iv(double v) const { return std::max(0L, std::min(nv - 1, (long)std::floor((v - v0) / cell))); }
  void add(size_t i, const double lo[2], const double hi[2], double tol) {
    long a0 = iu(lo[0] - tol), a1 = iu(hi[0] + tol), b0 = iv(lo[1] - tol), b1 = iv(hi[1] + tol);
    if ((a1 - a0 + 1) * (b1 - b0 + 1) > 4096) {
      wide.push_back(i);
      return;
    }
    for (long a = a0; a <= a1; a++)
      for (long b = b0; b <= b1; b++) cells[a * nv + b].push_back(i);
  }
};

// Bounds of an edge in the view plane's coordinates.
void edge_bounds(const edge_grid& g, const hsol_edge& e, double lo[2], double hi[2]) {
  lo[0] = lo[1] = 1e300;
  hi[0] = hi[1] = -1e300;
  auto take = [&](const double p[3], double pad) {
    double u, v;
    g.uv(p, &u, &v);
    lo[0] = std::min(lo[0], u - pad), hi[0] = std::max(hi[0], u + pad);
    lo[1] = std::min(lo[1], v - pad), hi[1] = std::max(hi[1], v + pad);
  };
  switch (e.kind) {
    case hsol_edge::LINE:
      take(e.p, 0);
      take(e.q, 0);
      return;
    case hsol_edge::CIRCLE:
    case hsol_edge::ARC:
      take(e.c, e.r);
      return;
    case hsol_edge::ELLIPSE:
      take(e.c, std::sqrt(e.major[0] * e.major[0] + e.major[1] * e.major[1] + e.major[2] * e.major[2]));
      return;
    case hsol_edge::POLYLINE:
      for (size_t i = 0; i + 2 < e.pts.size(); i += 3) take(&e.pts[i], 0);
      if (e.pts.empty()) take(e.c, 0);
      return;
  }
}

// A grid for edges of the plane's region lo..hi, cells sized for about
// count edges.
void grid_init(edge_grid& g, const std::vector<hsol_edge>& edges, const double n[3], const double lo[2],
               const double hi[2], size_t count) {
  g.edges = &edges;
  double nn[3] = {n[0], n[1], n[2]};
  hdb_arb_axis(nn, g.ax, g.ay);
  double w = std::max(hi[0] - lo[0], hi[1] - lo[1]);
  g.cell = std::max(w / std::max(1.0, std::sqrt((double)count)), 1e-6);
  g.u0 = lo[0];
  g.v0 = lo[1];
  g.nu = std::max(1L, std::min(1L << 20, (long)((hi[0] - lo[0]) / g.cell) + 1));
  g.nv = std::max(1L, std::min(1L << 20, (long)((hi[1] - lo[1]) / g.cell) + 1));
}

bool near_any(const edge_grid& g, const double p[3], const double n[3], double tol) {
  double u, v;
  g.uv(p, &u, &v);
  auto it = g.cells.find(g.iu(u) * g.nv + g.iv(v));
  if (it != g.cells.end())
    for (size_t i : it->second)
      if (dist_edge(p, (*g.edges)[i], n) <= tol) return true;
  for (size_t i : g.wide)
    if (dist_edge(p, (*g.edges)[i], n) <= tol) return true;
  return false;
}

bool covered(const hsol_edge& e, const edge_grid& by, const double n[3], double tol) {
  std::vector<double> pts;
  along(e, n, 8, pts);
  for (size_t i = 0; i + 2 < pts.size(); i += 3)
    if (!near_any(by, &pts[i], n, tol)) return false;
  return true;
}

// Joins straight pieces on one line that touch or overlap. Lines are
// grouped by their carrying line (its direction, sign fixed, and the foot
// of the perpendicular from the origin, both rounded) and each group's
// pieces are merged by their spans along it. A merged line takes the place
// and the sense of the first of its pieces.
void join_lines(std::vector<hsol_edge>& v, double tol) {
  struct piece {
    size_t idx;
    double t0, t1;
  };
  std::map<std::array<long long, 6>, std::vector<piece>> groups;
  std::vector<std::array<double, 3>> dirs(v.size());  // each line's group sense
  std::vector<bool> flipped(v.size(), false);         // a line running against it
  for (size_t i = 0; i < v.size(); i++) {
    if (v[i].kind != hsol_edge::LINE) continue;
    const hsol_edge& e = v[i];
    double d[3] = {e.q[0] - e.p[0], e.q[1] - e.p[1], e.q[2] - e.p[2]};
    double len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    if (len < tol) continue;
    for (double& x : d) x /= len;
    // One sense per carrying line: its first component of clear size positive.
    int k = std::fabs(d[0]) > 0.56 ? 0 : std::fabs(d[1]) > 0.56 ? 1 : 2;
    if (d[k] < 0) {
      for (double& x : d) x = -x;
      flipped[i] = true;
    }
    dirs[i] = {d[0], d[1], d[2]};
    double tp = e.p[0] * d[0] + e.p[1] * d[1] + e.p[2] * d[2];
    double tq = e.q[0] * d[0] + e.q[1] * d[1] + e.q[2] * d[2];
    double o[3] = {e.p[0] - tp * d[0], e.p[1] - tp * d[1], e.p[2] - tp * d[2]};
    std::array<long long, 6> key;
    for (int j = 0; j < 3; j++) {
      key[j] = std::llround(d[j] * 1e6);
      key[3 + j] = std::llround(o[j] / (10 * tol));
    }
    groups[key].push_back({i, std::min(tp, tq), std::max(tp, tq)});
  }
  std::vector<bool> gone(v.size(), false);
  for (auto& kv : groups) {
    std::vector<piece>& ps = kv.second;
    if (ps.size() < 2) continue;
    std::sort(ps.begin(), ps.end(), [](const piece& a, const piece& b) { return a.t0 < b.t0; });
    for (size_t s = 0; s < ps.size();) {
      size_t e = s + 1, first = ps[s].idx;
      double hi = ps[s].t1;
      while (e < ps.size() && ps[e].t0 <= hi + tol) {
        hi = std::max(hi, ps[e].t1);
        first = std::min(first, ps[e].idx);
        e++;
      }
      if (e - s > 1) {
        // The span along the group's sense, laid on the first piece's sense.
        hsol_edge& a = v[first];
        const std::array<double, 3>& d = dirs[first];
        double ta = a.p[0] * d[0] + a.p[1] * d[1] + a.p[2] * d[2];
        double foot[3] = {a.p[0] - ta * d[0], a.p[1] - ta * d[1], a.p[2] - ta * d[2]};
        double lo = ps[s].t0, from = flipped[first] ? hi : lo, to = flipped[first] ? lo : hi;
        for (int k = 0; k < 3; k++) {
          a.p[k] = foot[k] + from * d[k];
          a.q[k] = foot[k] + to * d[k];
        }
        for (size_t j = s; j < e; j++)
          if (ps[j].idx != first) gone[ps[j].idx] = true;
      }
      s = e;
    }
  }
  size_t w = 0;
  for (size_t i = 0; i < v.size(); i++) {
    if (gone[i]) continue;
    if (w != i) v[w] = std::move(v[i]);
    w++;
  }
  v.resize(w);
}
}  // namespace

void hsol_clean_profile(std::vector<hsol_edge>& visible, std::vector<hsol_edge>& hidden, const double n[3],
                        double tol) {
  join_lines(visible, tol);
  join_lines(hidden, tol);
  if (hidden.empty()) return;
  // One region and cell size for both grids: the bounds of every edge.
  edge_grid probe;
  double nn[3] = {n[0], n[1], n[2]};
  hdb_arb_axis(nn, probe.ax, probe.ay);
  double lo[2] = {1e300, 1e300}, hi[2] = {-1e300, -1e300};
  std::vector<std::array<double, 4>> vb(visible.size()), hb(hidden.size());
  auto bound = [&](const hsol_edge& e, std::array<double, 4>& b) {
    edge_bounds(probe, e, &b[0], &b[2]);
    lo[0] = std::min(lo[0], b[0]), lo[1] = std::min(lo[1], b[1]);
    hi[0] = std::max(hi[0], b[2]), hi[1] = std::max(hi[1], b[3]);
  };
  for (size_t i = 0; i < visible.size(); i++) bound(visible[i], vb[i]);
  for (size_t i = 0; i < hidden.size(); i++) bound(hidden[i], hb[i]);
  std::vector<hsol_edge> kept;
  edge_grid on_vis, on_kept;
  grid_init(on_vis, visible, n, lo, hi, visible.size() + hidden.size());
  grid_init(on_kept, kept, n, lo, hi, visible.size() + hidden.size());
  for (size_t i = 0; i < visible.size(); i++) on_vis.add(i, &vb[i][0], &vb[i][2], tol);
  for (size_t i = 0; i < hidden.size(); i++) {
    const hsol_edge& h = hidden[i];
    if (covered(h, on_vis, n, tol) || covered(h, on_kept, n, tol)) continue;
    kept.push_back(h);
    on_kept.add(kept.size() - 1, &hb[i][0], &hb[i][2], tol);
  }
  hidden.swap(kept);
}
