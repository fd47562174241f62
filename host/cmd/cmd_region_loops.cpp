// The loops "_REGION" makes of open curves: lines, arcs, elliptical arcs and
// open polylines joined end to end. Each curve joins the loop whose end
// meets one of its ends (within a small tolerance of the drawing's size);
// a loop is closed when its end comes back to its start. A curve that ends
// in no closed loop, or a loop whose curves do not lie in one plane, makes
// the host refuse the whole selection.
#include <algorithm>
#include <cmath>

#include "host/cmd/cmd_internal.h"

namespace {
typedef std::vector<double> pts_t;  // x, y, z of each point in order

// A curve's outline as a point chain from its start to its end.
bool chain_of(database* d, int idx, pts_t* out) {
  std::vector<double> seg;
  hdb_outline(d, idx, seg);
  if (seg.size() < 6) return false;
  out->assign(seg.begin(), seg.begin() + 3);
  for (size_t k = 0; k + 5 < seg.size(); k += 6) out->insert(out->end(), seg.begin() + k + 3, seg.begin() + k + 6);
  return true;
}

double dist(const double* a, const double* b) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}
}  // namespace

bool hcmd_open_curve(database* d, int idx) {
  const entity& e = d->ents[idx];
  const zstr& t = e.type;
  if (t == ZT_T("LINE") || t == ZT_T("ARC")) return true;
  if (t == ZT_T("ELLIPSE")) {
    double a = hdb_get_real(e, 41, 0), b = hdb_get_real(e, 42, 2 * M_PI);
    return std::fabs(std::fabs(b - a) - 2 * M_PI) >= 1e-9;
  }
  if (t == ZT_T("LWPOLYLINE")) return !(hdb_get_int(e, 70, 0) & 1);
  if (t == ZT_T("POLYLINE")) return !(hdb_get_int(e, 70, 0) & (1 | 16 | 64));
  return false;
}

bool hcmd_region_loops(database* d, const std::vector<int>& curves, std::vector<hcmd_loop>* loops, std::string* why) {
  std::vector<pts_t> chains;
  double lo = 1e300, hi = -1e300;
  for (int i : curves) {
    pts_t p;
    if (!chain_of(d, i, &p)) {
      *why = "a curve without extent";
      return false;
    }
    for (double v : p) {
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
    chains.push_back(p);
  }
  double tol = 1e-8 * std::max(1.0, hi - lo);
  std::vector<bool> used(chains.size(), false);
  for (size_t first = 0; first < chains.size(); first++) {
    if (used[first]) continue;
    used[first] = true;
    pts_t loop = chains[first];
    for (;;) {
      if (dist(&loop[0], &loop[loop.size() - 3]) <= tol && loop.size() > 6) break;
      bool found = false;
      for (size_t k = 0; k < chains.size() && !found; k++) {
        if (used[k]) continue;
        const pts_t& c = chains[k];
        const double* end = &loop[loop.size() - 3];
        if (dist(end, &c[0]) <= tol) {
          loop.insert(loop.end(), c.begin() + 3, c.end());
        } else if (dist(end, &c[c.size() - 3]) <= tol) {
          for (size_t q = c.size() - 3; q >= 3; q -= 3) loop.insert(loop.end(), c.begin() + (long)q - 3, c.begin() + (long)q);
        } else {
          continue;
        }
        used[k] = true;
        found = true;
      }
      if (!found) {
        *why = "the curves form no closed loop";
        return false;
      }
    }
    // The plane: Newell's normal, whose length is twice the enclosed area.
    size_t n = loop.size() / 3 - 1;  // the last point repeats the first
    double nv[3] = {0, 0, 0}, per = 0;
    for (size_t k = 0; k < n; k++) {
      const double* a = &loop[k * 3];
      const double* b = &loop[((k + 1) % n) * 3];
      nv[0] += (a[1] - b[1]) * (a[2] + b[2]);
      nv[1] += (a[2] - b[2]) * (a[0] + b[0]);
      nv[2] += (a[0] - b[0]) * (a[1] + b[1]);
      per += dist(a, &loop[(k + 1) * 3]);
    }
    double area2 = std::sqrt(nv[0] * nv[0] + nv[1] * nv[1] + nv[2] * nv[2]);
    if (area2 <= tol * tol) {
      *why = "the loop encloses no area";
      return false;
    }
    hcmd_loop l;
    for (int k = 0; k < 3; k++) l.n[k] = nv[k] / area2;
    for (size_t k = 0; k < n; k++) {
      const double* p = &loop[k * 3];
      double off = (p[0] - loop[0]) * l.n[0] + (p[1] - loop[1]) * l.n[1] + (p[2] - loop[2]) * l.n[2];
      if (std::fabs(off) > 1e-6 * std::max(1.0, hi - lo)) {
        *why = "the loop is not planar";
        return false;
      }
    }
    l.pts = loop;
    l.per = per;
    l.area = area2 / 2;
    loops->push_back(l);
  }
  return true;
}
