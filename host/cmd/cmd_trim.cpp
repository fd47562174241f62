// "_TRIM": cutting edges (up to Enter; none means every object), then
// "_PROJECT" with "_NONE", "_UCS" or "_VIEW", "_FENCE" with its points up
// to Enter, and picks by point, until the Enter that ends the command. Each
// LINE or ARC that a fence or a pick reaches loses the part between the
// cuts of the edges around that place, in the projection chosen (the UCS
// plane by default): the part at an end shortens the object; a part in the
// middle leaves a second object, a copy with the same layer, colour, line
// type and extended data. The options are read first and carried out when
// the command is complete, so that a malformed command changes nothing.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "host/cmd/cmd_internal.h"
#include "host/control.h"

namespace {
enum { PROJ_NONE = 0, PROJ_UCS = 1, PROJ_VIEW = 2 };

struct projector {
  database* d;
  int mode;
  void to2(const double w[3], double out[2], double* z = nullptr) const {
    double p[3];
    if (mode == PROJ_VIEW) hdb_wcs_to_dcs(d->view, w, p, false);
    else hdb_wcs_to_ucs(d, w, p, false);
    out[0] = p[0];
    out[1] = p[1];
    if (z) *z = p[2];
  }
  void dir2(const double v[3], double out[3]) const {
    if (mode == PROJ_VIEW) hdb_wcs_to_dcs(d->view, v, out, true);
    else hdb_wcs_to_ucs(d, v, out, true);
  }
};

// One curve as the projection shows it: a segment a-b (parameter 0 to 1)
// or an arc of centre c and radius r whose angles t0..t1 run along the
// projected axes ux, uy (counter-clockwise in the object's own plane).
struct curve {
  bool arc = false;
  double a[2] = {0, 0}, b[2] = {0, 0};
  double c[2] = {0, 0}, r = 0, ux[2] = {1, 0}, uy[2] = {0, 1}, t0 = 0, t1 = 2 * M_PI;
  // For the depth check of "_NONE": the world curve.
  double wa[3] = {0, 0, 0}, wb[3] = {0, 0, 0}, wc[3] = {0, 0, 0}, wx[3] = {1, 0, 0}, wy[3] = {0, 1, 0};

  void at(double t, double out[2]) const {
    if (!arc) {
      out[0] = a[0] + t * (b[0] - a[0]);
      out[1] = a[1] + t * (b[1] - a[1]);
    } else {
      out[0] = c[0] + r * (std::cos(t) * ux[0] + std::sin(t) * uy[0]);
      out[1] = c[1] + r * (std::cos(t) * ux[1] + std::sin(t) * uy[1]);
    }
  }
  void at3(double t, double out[3]) const {
    for (int k = 0; k < 3; k++)
      out[k] = !arc ? wa[k] + t * (wb[k] - wa[k]) : wc[k] + r * (std::cos(t) * wx[k] + std::sin(t) * wy[k]);
  }
  double param(const double p[2]) const {
    if (!arc) {
      double dx = b[0] - a[0], dy = b[1] - a[1], l2 = dx * dx + dy * dy;
      return l2 < 1e-24 ? 0 : ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / l2;
    }
    double x = (p[0] - c[0]) * ux[0] + (p[1] - c[1]) * ux[1];
    double y = (p[0] - c[0]) * uy[0] + (p[1] - c[1]) * uy[1];
    double t = std::atan2(y, x);
    while (t < t0 - 1e-12) t += 2 * M_PI;
    while (t > t0 + 2 * M_PI) t -= 2 * M_PI;
    return t;
  }
  bool in_range(double t) const { return t >= t0_() - 1e-10 && t <= t1_() + 1e-10; }
  double t0_() const { return arc ? t0 : 0; }
  double t1_() const { return arc ? t1 : 1; }
  double scale() const {
    return arc ? r : std::hypot(b[0] - a[0], b[1] - a[1]);
  }
};

// Intersections of the full lines / circles of two curves (2D points).
void meet(const curve& p, const curve& q, std::vector<std::array<double, 2>>& out) {
  if (!p.arc && !q.arc) {
    double d1x = p.b[0] - p.a[0], d1y = p.b[1] - p.a[1], d2x = q.b[0] - q.a[0], d2y = q.b[1] - q.a[1];
    double den = d1x * d2y - d1y * d2x;
    double l = std::hypot(d1x, d1y) * std::hypot(d2x, d2y);
    if (l < 1e-24 || std::fabs(den) < 1e-12 * l) return;
    double s = ((q.a[0] - p.a[0]) * d2y - (q.a[1] - p.a[1]) * d2x) / den;
    out.push_back({p.a[0] + s * d1x, p.a[1] + s * d1y});
    return;
  }
  if (p.arc && q.arc) {
    double dx = q.c[0] - p.c[0], dy = q.c[1] - p.c[1], dd = std::hypot(dx, dy);
    if (dd < 1e-12 || dd > p.r + q.r + 1e-12 || dd < std::fabs(p.r - q.r) - 1e-12) return;
    double a = (p.r * p.r - q.r * q.r + dd * dd) / (2 * dd);
    double h2 = p.r * p.r - a * a, h = h2 > 0 ? std::sqrt(h2) : 0;
    double mx = p.c[0] + a * dx / dd, my = p.c[1] + a * dy / dd;
    out.push_back({mx + h * dy / dd, my - h * dx / dd});
    if (h > 0) out.push_back({mx - h * dy / dd, my + h * dx / dd});
    return;
  }
  const curve& s = p.arc ? q : p;
  const curve& k = p.arc ? p : q;
  double dx = s.b[0] - s.a[0], dy = s.b[1] - s.a[1];
  double fx = s.a[0] - k.c[0], fy = s.a[1] - k.c[1];
  double A = dx * dx + dy * dy, B = 2 * (fx * dx + fy * dy), C = fx * fx + fy * fy - k.r * k.r;
  if (A < 1e-24) return;
  double disc = B * B - 4 * A * C;
  if (disc < -1e-12 * A * k.r * k.r) return;
  double sq = disc > 0 ? std::sqrt(disc) : 0;
  for (double t : {(-B - sq) / (2 * A), (-B + sq) / (2 * A)}) {
    out.push_back({s.a[0] + t * dx, s.a[1] + t * dy});
    if (sq == 0) break;
  }
}

// The parameters on curve o where it meets curve q within both ranges
// (with "_NONE" also in space).
std::vector<double> crossings(const curve& o, const curve& q, bool depth) {
  std::vector<std::array<double, 2>> pts;
  meet(o, q, pts);
  std::vector<double> out;
  for (const auto& p : pts) {
    double to = o.param(p.data()), tq = q.param(p.data());
    if (!o.in_range(to) || !q.in_range(tq)) continue;
    if (depth) {
      double a[3], b[3];
      o.at3(to, a);
      q.at3(tq, b);
      double tol = 1e-9 * std::max(1.0, o.scale());
      if (std::fabs(a[0] - b[0]) > tol || std::fabs(a[1] - b[1]) > tol || std::fabs(a[2] - b[2]) > tol) continue;
    }
    out.push_back(to);
  }
  return out;
}

// Curves of an entity in the projection: false when the projection cannot
// show it as lines and circular arcs (an arc seen at a slant).
bool curves_of(const projector& pj, database* d, int idx, std::vector<curve>* out) {
  const entity& e = d->ents[idx];
  auto line = [&](const double wa[3], const double wb[3]) {
    curve k;
    pj.to2(wa, k.a);
    pj.to2(wb, k.b);
    std::memcpy(k.wa, wa, sizeof k.wa);
    std::memcpy(k.wb, wb, sizeof k.wb);
    out->push_back(k);
  };
  auto circle = [&](const double n[3], const double c_ocs[3], double r, double t0, double t1) {
    double ax[3], ay[3], cw[3], px[3], py[3], pz[3];
    hdb_arb_axis(n, ax, ay);
    hdb_ecs_to_wcs(n, c_ocs, cw);
    pj.dir2(ax, px);
    pj.dir2(ay, py);
    pj.dir2(n, pz);
    if (std::fabs(std::fabs(pz[2]) - 1) > 1e-9) return false;
    curve k;
    k.arc = true;
    pj.to2(cw, k.c);
    k.r = r;
    k.ux[0] = px[0], k.ux[1] = px[1], k.uy[0] = py[0], k.uy[1] = py[1];
    k.t0 = t0;
    k.t1 = t1;
    std::memcpy(k.wc, cw, sizeof k.wc);
    std::memcpy(k.wx, ax, sizeof k.wx);
    std::memcpy(k.wy, ay, sizeof k.wy);
    out->push_back(k);
    return true;
  };
  double n[3] = {0, 0, 1};
  hdb_get_pt(e, 210, n);
  if (e.type == ZT_T("LINE")) {
    double a[3] = {0, 0, 0}, b[3] = {0, 0, 0};
    hdb_get_pt(e, 10, a);
    hdb_get_pt(e, 11, b);
    line(a, b);
    return true;
  }
  if (e.type == ZT_T("ARC") || e.type == ZT_T("CIRCLE")) {
    double c[3] = {0, 0, 0};
    hdb_get_pt(e, 10, c);
    double r = hdb_get_real(e, 40, 0), t0 = 0, t1 = 2 * M_PI;
    if (e.type == ZT_T("ARC")) {
      t0 = hdb_get_real(e, 50, 0);
      t1 = hdb_get_real(e, 51, 0);
      while (t1 <= t0) t1 += 2 * M_PI;
    }
    return circle(n, c, r, t0, t1);
  }
  pl_shape s;
  if (hdb_pline_shape(d, idx, &s)) {
    for (const pl_seg& g : s.segs) {
      if (!g.arc) {
        double a[3], b[3];
        hdb_pline_to_wcs(s, g.a, a);
        hdb_pline_to_wcs(s, g.b, b);
        line(a, b);
      } else {
        double a1 = g.a1;
        while (a1 <= g.a0) a1 += 2 * M_PI;
        if (!circle(s.n, g.c, g.r, g.a0, a1)) return false;
      }
    }
    return true;
  }
  return false;
}

struct action {
  bool fence = false;
  std::vector<std::array<double, 3>> pts;  // world: the fence points, or the pick point
  int proj = PROJ_UCS;
};

// Trims one LINE or ARC at the places given (parameters on it where the
// fence crossed or the pick lay). 1 trimmed, 0 nothing to trim there.
int trim_one(database* d, int idx, const curve& o, const std::vector<double>& places, const std::vector<curve>& edges,
             bool depth) {
  std::vector<double> cuts;
  for (const curve& q : edges) {
    std::vector<double> t = crossings(o, q, depth);
    cuts.insert(cuts.end(), t.begin(), t.end());
  }
  double lo = o.t0_(), hi = o.t1_(), eps = 1e-9 * (hi - lo);
  std::vector<double> inner;
  for (double t : cuts)
    if (t > lo + eps && t < hi - eps) inner.push_back(t);
  std::sort(inner.begin(), inner.end());
  inner.erase(std::unique(inner.begin(), inner.end(), [&](double x, double y) { return std::fabs(x - y) <= eps; }),
              inner.end());
  if (inner.empty()) return 0;
  // The pieces between the cuts; those holding a place go.
  std::vector<std::pair<double, double>> pieces;
  double from = lo;
  for (double t : inner) {
    pieces.push_back({from, t});
    from = t;
  }
  pieces.push_back({from, hi});
  std::vector<std::pair<double, double>> keep;
  for (const auto& p : pieces) {
    bool hit = false;
    for (double t : places)
      if (t > p.first && t < p.second) hit = true;
    if (!hit) keep.push_back(p);
  }
  if (keep.size() == pieces.size()) return 0;
  if (keep.empty()) {
    hdb_erase(d, idx, true);
    return 1;
  }
  // Merge neighbouring kept pieces (a cut between two kept pieces stays whole).
  std::vector<std::pair<double, double>> merged;
  for (const auto& p : keep) {
    if (!merged.empty() && std::fabs(merged.back().second - p.first) <= eps) merged.back().second = p.second;
    else merged.push_back(p);
  }
  auto shape = [&](int target, double t0, double t1) {
    entity& e = d->ents[target];
    if (!o.arc) {
      double a[3], b[3];
      o.at3(t0, a);
      o.at3(t1, b);
      hdb_set(d, e.g, 10, hdb_gpt(10, a));
      hdb_set(d, e.g, 11, hdb_gpt(11, b));
    } else {
      double a0 = std::fmod(t0, 2 * M_PI), a1 = std::fmod(t1, 2 * M_PI);
      if (a0 < 0) a0 += 2 * M_PI;
      if (a1 < 0) a1 += 2 * M_PI;
      hdb_set(d, e.g, 50, hdb_greal(50, a0));
      hdb_set(d, e.g, 51, hdb_greal(51, a1));
    }
  };
  hdb_undo_touch(d, idx);
  for (size_t k = 1; k < merged.size(); k++) {
    int n = hdb_copy_entity(d, idx);
    shape(n, merged[k].first, merged[k].second);
  }
  shape(idx, merged[0].first, merged[0].second);
  return 1;
}

bool space_matches(database* d, const entity& e) {
  bool paper = !d->tilemode && !d->mspace;
  return (hdb_get_int(e, 67, 0) == 1) == paper;
}

void cmd_trim(cmd_ctx& c) {
  database* d = c.d;
  std::vector<int> edge_ents = c.objects();
  bool all_edges = edge_ents.empty();
  std::vector<action> acts;
  int proj = PROJ_UCS;
  for (;;) {
    if (c.enter()) break;
    if (c.kw("PROJECT", "P")) {
      if (c.kw("NONE", "N")) proj = PROJ_NONE;
      else if (c.kw("UCS", "U")) proj = PROJ_UCS;
      else if (c.kw("VIEW", "V")) proj = PROJ_VIEW;
      else c.fail("expected None, Ucs or View, got " + c.what(c.peek()));
      continue;
    }
    if (c.kw("FENCE", "F")) {
      action a;
      a.fence = true;
      a.proj = proj;
      while (!c.enter()) {
        double w[3];
        c.point(w);
        a.pts.push_back({w[0], w[1], w[2]});
      }
      if (a.pts.size() < 2) c.fail("a fence needs two points or more");
      acts.push_back(a);
      continue;
    }
    if (c.is_point(c.peek())) {
      action a;
      a.proj = proj;
      double w[3];
      c.point(w);
      a.pts.push_back({w[0], w[1], w[2]});
      acts.push_back(a);
      continue;
    }
    c.fail("unexpected token at Select object to trim: " + c.what(c.peek()));
  }
  // Cutting edges must be curves the projections can show.
  for (const action& a : acts) {
    projector pj{d, a.proj};
    std::vector<curve> edges;
    std::vector<int> ev;
    if (all_edges) {
      for (int i : d->main)
        if (!d->ents[i].erased && !d->ents[i].sub && space_matches(d, d->ents[i])) ev.push_back(i);
    } else {
      ev = edge_ents;
    }
    for (int i : ev) {
      if (d->ents[i].erased) continue;
      std::vector<curve> k;
      if (!curves_of(pj, d, i, &k)) {
        if (all_edges) continue;
        c.fail("cutting edges of kind " + hdb_utf8(d->ents[i].type) + " are not supported");
      }
      edges.insert(edges.end(), k.begin(), k.end());
    }
    // The objects the fence crosses or the pick takes, in drawing order.
    std::vector<std::pair<int, std::vector<double>>> hits;
    if (a.fence) {
      std::vector<curve> fence;
      for (size_t k = 0; k + 1 < a.pts.size(); k++) {
        curve f;
        pj.to2(a.pts[k].data(), f.a);
        pj.to2(a.pts[k + 1].data(), f.b);
        fence.push_back(f);
      }
      for (int i : d->main) {
        const entity& e = d->ents[i];
        if (e.erased || e.sub || !space_matches(d, e)) continue;
        std::vector<curve> k;
        if (!curves_of(pj, d, i, &k)) continue;
        std::vector<double> places;
        bool crossed = false;
        for (const curve& f : fence)
          for (const curve& ok : k) {
            std::vector<double> t = crossings(ok, f, false);
            crossed = crossed || !t.empty();
            if (k.size() == 1) places.insert(places.end(), t.begin(), t.end());
          }
        if (!crossed) continue;
        if (e.type != ZT_T("LINE") && e.type != ZT_T("ARC")) {
          host_journal("unsupported", "trim of a " + hdb_utf8(e.type));
          hcmd_print("Cannot trim this object.");
          continue;
        }
        hits.push_back({i, places});
      }
    } else {
      std::vector<int> chain;
      int i = hdb_pick_at(d, a.pts[0].data(), &chain, nullptr);
      if (i < 0 || !chain.empty()) {
        hcmd_print("No object found.");
        continue;
      }
      std::vector<curve> k;
      const entity& e = d->ents[i];
      if ((e.type != ZT_T("LINE") && e.type != ZT_T("ARC")) || !curves_of(pj, d, i, &k)) {
        host_journal("unsupported", "trim of a " + hdb_utf8(e.type));
        hcmd_print("Cannot trim this object.");
        continue;
      }
      double p2[2];
      pj.to2(a.pts[0].data(), p2);
      double t = k[0].param(p2);
      if (!k[0].arc) t = std::max(0.0, std::min(1.0, t));
      hits.push_back({i, {t}});
    }
    // An object meets itself nowhere, so it may stand among the edges.
    for (auto& h : hits) {
      std::vector<curve> k;
      curves_of(pj, d, h.first, &k);
      if (!trim_one(d, h.first, k[0], h.second, edges, a.proj == PROJ_NONE))
        hcmd_print("Object does not intersect an edge.");
    }
  }
}
HCMD_REGISTER("_TRIM", cmd_trim);
}  // namespace
