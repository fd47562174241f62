// What lies under a point in the current view: the entity a pick by point
// takes, the computed object snaps, and the nesting of a pick inside
// inserts. Geometry is walked as primitives in world coordinates (segments,
// arcs, points), through inserts with their transforms.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <cstring>
#include <functional>

#include "host/control.h"
#include "host/docs.h"
#include "host/db/db_internal.h"

namespace {
struct prim {
  enum { SEG, ARC, PT } kind = SEG;
  double a[3] = {0, 0, 0}, b[3] = {0, 0, 0};  // segment ends, or the point
  double c[3] = {0, 0, 0}, u[3] = {1, 0, 0}, v[3] = {0, 1, 0};  // arc: centre and unit axes
  double r = 0, a0 = 0, a1 = 2 * M_PI;
  bool full = false;   // a whole circle
  bool insert = false;  // the insertion point of an insert or a text
};

void arc_point(const prim& p, double t, double out[3]) {
  for (int k = 0; k < 3; k++) out[k] = p.c[k] + p.r * (std::cos(t) * p.u[k] + std::sin(t) * p.v[k]);
}

void apply3(const xform& t, double p[3]) { hdb_apply(t, p, p); }

// The primitives of one entity under a transform (identity for the drawing's
// own entities); inserts give their insertion point and go on into their
// block through the walker's callback.
void prims_of(database* d, int idx, const xform& t, std::vector<prim>& out) {
  const entity& e = d->ents[idx];
  const zstr& ty = e.type;
  double n[3] = {0, 0, 1};
  hdb_get_pt(e, 210, n);
  if (ty == ZT_T("LINE")) {
    prim p;
    hdb_get_pt(e, 10, p.a);
    hdb_get_pt(e, 11, p.b);
    apply3(t, p.a);
    apply3(t, p.b);
    out.push_back(p);
    return;
  }
  if (ty == ZT_T("POINT")) {
    prim p;
    p.kind = prim::PT;
    hdb_get_pt(e, 10, p.a);
    apply3(t, p.a);
    out.push_back(p);
    return;
  }
  if (ty == ZT_T("CIRCLE") || ty == ZT_T("ARC")) {
    prim p;
    p.kind = prim::ARC;
    double c[3] = {0, 0, 0}, ax[3], ay[3];
    hdb_get_pt(e, 10, c);
    hdb_ecs_to_wcs(n, c, p.c);
    apply3(t, p.c);
    hdb_arb_axis(n, ax, ay);
    hdb_apply_dir(t, ax, p.u);
    hdb_apply_dir(t, ay, p.v);
    double s = hdb_norm(p.u);
    hdb_norm(p.v);
    p.r = hdb_get_real(e, 40, 0) * s;
    p.full = ty == ZT_T("CIRCLE");
    if (!p.full) {
      p.a0 = hdb_get_real(e, 50, 0);
      p.a1 = hdb_get_real(e, 51, 0);
      if (p.a1 <= p.a0) p.a1 += 2 * M_PI;
    }
    out.push_back(p);
    return;
  }
  if (ty == ZT_T("INSERT") || ty == ZT_T("TEXT") || ty == ZT_T("MTEXT") || ty == ZT_T("ATTRIB") || ty == ZT_T("ATTDEF")) {
    prim p;
    p.kind = prim::PT;
    p.insert = true;
    double q[3] = {0, 0, 0};
    hdb_get_pt(e, 10, q);
    if (ty == ZT_T("MTEXT")) std::memcpy(p.a, q, sizeof q);
    else hdb_ecs_to_wcs(n, q, p.a);
    apply3(t, p.a);
    out.push_back(p);
    if (ty == ZT_T("INSERT")) return;  // the block's own geometry comes through the walker
  }
  // Polylines as their exact lines and arcs, so that midpoints and centres
  // of their segments are found.
  pl_shape sh;
  if ((ty == ZT_T("LWPOLYLINE") || ty == ZT_T("POLYLINE")) && hdb_pline_shape(d, idx, &sh) &&
      !sh.segs.empty()) {
    for (const pl_seg& g : sh.segs) {
      prim p;
      if (!g.arc) {
        hdb_pline_to_wcs(sh, g.a, p.a);
        hdb_pline_to_wcs(sh, g.b, p.b);
        apply3(t, p.a);
        apply3(t, p.b);
      } else {
        p.kind = prim::ARC;
        double ax[3], ay[3];
        hdb_pline_to_wcs(sh, g.c, p.c);
        apply3(t, p.c);
        hdb_arb_axis(sh.n, ax, ay);
        hdb_apply_dir(t, ax, p.u);
        hdb_apply_dir(t, ay, p.v);
        double sc = hdb_norm(p.u);
        hdb_norm(p.v);
        p.r = g.r * sc;
        p.a0 = g.a0;
        p.a1 = g.a1;
        if (p.a1 <= p.a0) p.a1 += 2 * M_PI;
      }
      out.push_back(p);
    }
    return;
  }
  // Everything else through its outline (faces, solids, texts).
  std::vector<double> s;
  hdb_outline(d, idx, s);
  for (size_t i = 0; i + 5 < s.size(); i += 6) {
    prim p;
    std::memcpy(p.a, &s[i], sizeof p.a);
    std::memcpy(p.b, &s[i + 3], sizeof p.b);
    apply3(t, p.a);
    apply3(t, p.b);
    out.push_back(p);
  }
}

// Calls f for each entity reachable from a main entity: the entity itself,
// and for inserts every entity of their blocks (nested), with the transform
// from the entity's owner to the world and the chain of inserts holding it
// (innermost first).
void walk(database* d, int idx, const xform& t, std::vector<int>& chain, int depth,
          const std::function<void(int, const xform&, const std::vector<int>&)>& f) {
  f(idx, t, chain);
  const entity& e = d->ents[idx];
  if (e.type != ZT_T("INSERT") || depth > 16) return;
  int blk = hdb_block_of(d, hdb_get_str(e, 2));
  if (blk < 0) return;
  xform inner = hdb_mul(t, hdb_insert_xform(d, e));
  chain.insert(chain.begin(), idx);
  for (int i : d->blocks[blk].ents) {
    const entity& be = d->ents[i];
    if (be.erased || be.sub || be.type == ZT_T("ATTDEF")) continue;
    walk(d, i, inner, chain, depth + 1, f);
  }
  chain.erase(chain.begin());
  for (int s : hdb_subs(d, idx))
    if (d->ents[s].type == ZT_T("ATTRIB") && !d->ents[s].erased) f(s, t, chain);
}

// Display coordinates (the view plane) of a world point.
void to_view(const view_state& v, const double w[3], double out[2]) {
  double e[3];
  hdb_wcs_to_dcs(v, w, e, false);
  out[0] = e[0];
  out[1] = e[1];
}

// The point of a primitive nearest to the view point p (in the view plane),
// with its distance there.
double nearest_on(const view_state& v, const prim& pr, const double p[2], double out[3]) {
  if (pr.kind == prim::PT) {
    std::memcpy(out, pr.a, 3 * sizeof(double));
    double q[2];
    to_view(v, pr.a, q);
    return std::hypot(q[0] - p[0], q[1] - p[1]);
  }
  if (pr.kind == prim::SEG) {
    double a[2], b[2];
    to_view(v, pr.a, a);
    to_view(v, pr.b, b);
    double dx = b[0] - a[0], dy = b[1] - a[1], l2 = dx * dx + dy * dy;
    double t = l2 < 1e-24 ? 0 : ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / l2;
    t = std::max(0.0, std::min(1.0, t));
    for (int k = 0; k < 3; k++) out[k] = pr.a[k] + t * (pr.b[k] - pr.a[k]);
    return std::hypot(a[0] + t * dx - p[0], a[1] + t * dy - p[1]);
  }
  // Arcs: exact when they lie in the view plane, else by fine steps.
  double nrm[3];
  hdb_cross(pr.u, pr.v, nrm);
  double vd[3] = {v.dir[0], v.dir[1], v.dir[2]};
  hdb_norm(vd);
  double best = 1e300;
  auto consider = [&](double t) {
    double w[3], q[2];
    arc_point(pr, t, w);
    to_view(v, w, q);
    double dd = std::hypot(q[0] - p[0], q[1] - p[1]);
    if (dd < best) {
      best = dd;
      std::memcpy(out, w, sizeof w);
    }
  };
  if (std::fabs(std::fabs(hdb_dot(nrm, vd)) - 1) < 1e-12) {
    double c[2], cu[2], cv[2], pu[3], pv[3];
    for (int k = 0; k < 3; k++) {
      pu[k] = pr.c[k] + pr.u[k];
      pv[k] = pr.c[k] + pr.v[k];
    }
    to_view(v, pr.c, c);
    to_view(v, pu, cu);
    to_view(v, pv, cv);
    double x = (p[0] - c[0]) * (cu[0] - c[0]) + (p[1] - c[1]) * (cu[1] - c[1]);
    double y = (p[0] - c[0]) * (cv[0] - c[0]) + (p[1] - c[1]) * (cv[1] - c[1]);
    double t = std::atan2(y, x);
    if (pr.full) return consider(t), best;
    while (t < pr.a0) t += 2 * M_PI;
    while (t > pr.a0 + 2 * M_PI) t -= 2 * M_PI;
    if (t <= pr.a1) consider(t);
    consider(pr.a0);
    consider(pr.a1);
    return best;
  }
  for (int i = 0; i <= 720; i++) consider(pr.a0 + (pr.a1 - pr.a0) * i / 720);
  return best;
}

}  // namespace

void hdb_view_now(database* d, view_state* v) {
  *v = d->view;
  int vp = hdb_active_vport(d);
  if (vp >= 0) {
    const entity& e = d->ents[vp];
    hdb_get_pt(e, 16, v->dir);
    hdb_get_pt(e, 17, v->target);
    v->size = hdb_get_real(e, 45, 10);
    v->twist = hdb_get_real(e, 51, 0);
  }
}

void hdb_to_view(const view_state& v, const double w[3], double out[2]) { to_view(v, w, out); }

namespace {

// ---- Solids under a pick: the view's line through the pick point against the
// body that the construction record describes --------------------------------

// Distance from a local point to a record's body (0 inside it): exact enough
// for boxes, cylinders, cones and the torus parts of swept circles; other
// forms count as their local extents; a union as its nearest operand and a
// subtraction as its base.
double body_dist(const solid_rec& s, const double p[3]) {
  auto box = [&](const double lo[3], const double hi[3]) {
    double q = 0;
    for (int k = 0; k < 3; k++) {
      double o = std::max(lo[k] - p[k], p[k] - hi[k]);
      if (o > 0) q += o * o;
    }
    return std::sqrt(q);
  };
  const zstr& k = s.kind;
  auto par = [&](size_t i) { return i < s.par.size() ? s.par[i] : 0.0; };
  if ((k == ZT_T("UNION") || k == ZT_T("SUBTRACT")) && !s.kids.empty()) {
    double best = 1e300;
    size_t n = k == ZT_T("UNION") ? s.kids.size() : 1;
    for (size_t i = 0; i < n; i++) {
      const solid_rec& c = s.kids[i];
      xform m, inv;
      for (int r = 0; r < 3; r++)
        for (int j = 0; j < 4; j++) m.m[r][j] = c.m[r * 4 + j];
      if (!hdb_invert(m, &inv)) continue;
      double q[3];
      hdb_apply(inv, p, q);
      best = std::min(best, body_dist(c, q));
    }
    return best;
  }
  double zlo = std::min(s.lo[2], s.hi[2]), zhi = std::max(s.lo[2], s.hi[2]);
  double dz = std::max(0.0, std::max(zlo - p[2], p[2] - zhi));
  if (k == ZT_T("CYLINDER") || k == ZT_T("CONE") || k == ZT_T("ECONE")) {
    bool ell = k == ZT_T("ECONE");
    double a = ell ? par(0) : par(0), b = ell ? par(1) : par(0), h = ell ? par(2) : par(1);
    if (!(a > 0) || !(b > 0) || h == 0) return box(s.lo, s.hi);
    double f = 1;  // the share of the base radius at this height
    if (k != ZT_T("CYLINDER")) f = std::max(0.0, std::min(1.0, 1 - p[2] / h));
    double rr = std::hypot(p[0] / a, p[1] / b), m = std::min(a, b);
    double dr = std::max(0.0, (rr - f) * m);
    return std::hypot(dr, dz);
  }
  if (k == ZT_T("SWEEP") && s.par.size() >= 3) {
    // A circle of radius par[0] along an arc of radius par[1] from the local
    // X axis through par[2] radians about Z.
    double pr = par(0), R = par(1), th = par(2);
    double phi = std::atan2(p[1], p[0]);
    if (phi < 0) phi += 2 * M_PI;
    if (phi <= th) return std::max(0.0, std::hypot(std::hypot(p[0], p[1]) - R, p[2]) - pr);
    double e0 = std::hypot(p[0] - R, p[1]), e1 = std::hypot(p[0] - R * std::cos(th), p[1] - R * std::sin(th));
    return std::max(0.0, std::hypot(std::min(e0, e1), p[2]) - pr);
  }
  return box(s.lo, s.hi);
}

// Whether the view's line through the display point p passes within tol of
// the body of a solid, region or surface placed by t.
bool body_under(const entity& e, const xform& t, const view_state& v, const double p[2], double tol) {
  solid_rec s;
  if (!hdb_solid_read(e, &s)) return false;
  xform m, inv;
  for (int r = 0; r < 3; r++)
    for (int j = 0; j < 4; j++) m.m[r][j] = s.m[r * 4 + j];
  m = hdb_mul(t, m);
  if (!hdb_invert(m, &inv)) return false;
  // The line in the record's own frame, and the local size of the tolerance.
  double o[3] = {p[0], p[1], 0}, ow[3], dir[3] = {v.dir[0], v.dir[1], v.dir[2]};
  hdb_dcs_to_wcs(v, o, ow, false);
  hdb_norm(dir);
  double a[3], dl[3];
  hdb_apply(inv, ow, a);
  hdb_apply_dir(inv, dir, dl);
  double col[3] = {m.m[0][0], m.m[1][0], m.m[2][0]};
  double scale = hdb_norm(col), lt = scale > 0 ? tol / scale : tol;
  // The part of the line inside the widened local extents.
  double t0 = -1e300, t1 = 1e300;
  for (int k = 0; k < 3; k++) {
    double lo = std::min(s.lo[k], s.hi[k]) - lt, hi = std::max(s.lo[k], s.hi[k]) + lt;
    if (std::fabs(dl[k]) < 1e-15) {
      if (a[k] < lo || a[k] > hi) return false;
      continue;
    }
    double u0 = (lo - a[k]) / dl[k], u1 = (hi - a[k]) / dl[k];
    if (u0 > u1) std::swap(u0, u1);
    t0 = std::max(t0, u0);
    t1 = std::min(t1, u1);
  }
  if (t0 > t1) return false;
  // Steps along that part, then a finer look around the nearest one.
  auto dist_at = [&](double u) {
    double q[3] = {a[0] + u * dl[0], a[1] + u * dl[1], a[2] + u * dl[2]};
    return body_dist(s, q);
  };
  const int n = 256;
  double best = 1e300, bu = t0, step = (t1 - t0) / n;
  for (int i = 0; i <= n; i++) {
    double u = t0 + step * i, dd = dist_at(u);
    if (dd < best) best = dd, bu = u;
  }
  double lo = std::max(t0, bu - step), hi = std::min(t1, bu + step);
  for (int i = 0; i < 60 && best > lt; i++) {
    double m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3, d1 = dist_at(m1), d2 = dist_at(m2);
    best = std::min(best, std::min(d1, d2));
    if (d1 < d2) hi = m2;
    else lo = m1;
  }
  return best <= lt;
}

bool is_body(const entity& e) {
  return e.type == ZT_T("3DSOLID") || e.type == ZT_T("REGION") || e.type == ZT_T("SURFACE");
}

bool pickable(database* d, const entity& e) {
  if (e.erased || e.sub || e.type == ZT_T("VIEWPORT")) return false;
  bool paper = !d->tilemode && !d->mspace;
  return (hdb_get_int(e, 67, 0) == 1) == paper;
}
}  // namespace

double hdb_pick_tolerance(database* d, bool aperture) {
  // The view's height is taken as 600 pixels; PICKBOX and APERTURE are
  // half-sizes in pixels.
  view_state v;
  hdb_view_now(d, &v);
  int px = aperture ? hdb_sysvar_int("APERTURE", 10) : hdb_sysvar_int("PICKBOX", 3);
  return v.size * px / 600.0;
}

int hdb_pick_at(database* d, const double w[3], std::vector<int>* chain, xform* t,
                const std::function<bool(int)>& main_ok, int nth) {
  view_state v;
  hdb_view_now(d, &v);
  double p[2];
  to_view(v, w, p);
  double tol = hdb_pick_tolerance(d, false);
  // The topmost entity under the point: the last drawn of those the pick box
  // touches; inside an insert the innermost entity found there.
  for (size_t k = d->main.size(); k-- > 0;) {
    int i = d->main[k];
    if (!pickable(d, d->ents[i]) || (main_ok && !main_ok(i))) continue;
    int found = -1;
    std::vector<int> found_chain;
    xform found_t = hdb_identity();
    std::vector<int> ch;
    walk(d, i, hdb_identity(), ch, 0, [&](int idx, const xform& tt, const std::vector<int>& c) {
      if (d->ents[idx].type == ZT_T("INSERT")) return;
      std::vector<prim> ps;
      prims_of(d, idx, tt, ps);
      double q[3];
      // Inside an insert the last drawn of its entities under the point.
      bool hit = false;
      for (const prim& pr : ps)
        if (!pr.insert && nearest_on(v, pr, p, q) <= tol) hit = true;
      // A solid's body can lie under the point away from its edges.
      if (!hit && is_body(d->ents[idx])) hit = body_under(d->ents[idx], tt, v, p, tol);
      if (hit) {
        found = idx;
        found_chain = c;
        found_t = tt;
      }
    });
    if (found >= 0 && --nth > 0) continue;
    if (found >= 0) {
      if (chain) *chain = found_chain;
      if (t) *t = found_t;
      return found;
    }
  }
  return -1;
}

bool hdb_snap(database* d, const std::string& mode_in, const double w[3], double out[3]) {
  std::string mode;
  for (char ch : mode_in)
    if (ch != '_') mode += (char)std::toupper((unsigned char)ch);
  auto is = [&](const char* full, size_t min) {
    return mode.size() >= min && std::string(full).compare(0, mode.size(), mode) == 0;
  };
  enum { NEA, END, MID, CEN, INS } m;
  if (is("NEAREST", 3)) m = NEA;
  else if (is("ENDPOINT", 3)) m = END;
  else if (is("MIDPOINT", 3)) m = MID;
  else if (is("CENTER", 3)) m = CEN;
  else if (is("INSERTION", 3)) m = INS;
  else return false;
  view_state v;
  hdb_view_now(d, &v);
  double p[2];
  to_view(v, w, p);
  double tol = hdb_pick_tolerance(d, true), best = 1e300;
  bool any = false;
  auto cand = [&](const double c[3]) {
    double q[2];
    to_view(v, c, q);
    double dd = std::hypot(q[0] - p[0], q[1] - p[1]);
    if (dd < best) {
      best = dd;
      std::memcpy(out, c, 3 * sizeof(double));
      any = true;
    }
  };
  for (int i : d->main) {
    if (!pickable(d, d->ents[i])) continue;
    std::vector<int> ch;
    walk(d, i, hdb_identity(), ch, 0, [&](int idx, const xform& tt, const std::vector<int>&) {
      std::vector<prim> ps;
      prims_of(d, idx, tt, ps);
      // Only what the aperture touches counts.
      bool touched = false;
      double q[3];
      for (const prim& pr : ps)
        if (nearest_on(v, pr, p, q) <= tol) touched = true;
      if (!touched) return;
      for (const prim& pr : ps) {
        double c[3];
        switch (m) {
          case NEA:
            if (!pr.insert && nearest_on(v, pr, p, c) <= tol) cand(c);
            break;
          case END:
            if (pr.kind == prim::SEG) {
              cand(pr.a);
              cand(pr.b);
            } else if (pr.kind == prim::ARC && !pr.full) {
              arc_point(pr, pr.a0, c);
              cand(c);
              arc_point(pr, pr.a1, c);
              cand(c);
            }
            break;
          case MID:
            if (pr.kind == prim::SEG) {
              for (int k = 0; k < 3; k++) c[k] = (pr.a[k] + pr.b[k]) / 2;
              cand(c);
            } else if (pr.kind == prim::ARC && !pr.full) {
              arc_point(pr, (pr.a0 + pr.a1) / 2, c);
              cand(c);
            }
            break;
          case CEN:
            if (pr.kind == prim::ARC) cand(pr.c);
            break;
          case INS:
            if (pr.insert) cand(pr.a);
            break;
        }
      }
    });
  }
  return any;
}

// ---- Hooks of the user-input layer ----------------------------------------------------
bool hdb_wcmatch(const zstr& s, const zstr& pattern, bool nocase);

int hdb_hook_snap(const ads_point pt, const zt_char* mode, ads_point result) {
  database* d = hdb_cur();
  double w[3], out[3];
  hdb_ucs_to_wcs(d, pt, w, false);
  if (!hdb_snap(d, zt_to_utf8(mode), w, out)) return RTERROR;
  hdb_wcs_to_ucs(d, out, result, false);
  return RTNORM;
}

int hdb_hook_select(const zt_char* selector, ads_name ent, std::vector<std::string>* containers, ads_point pick_pt,
                    int* has_pt, std::string* why) {
  database* d = hdb_cur();
  std::string sel = zt_to_utf8(selector);
  bool at = *has_pt != 0;
  *has_pt = 0;
  containers->clear();
  if (sel.compare(0, 5, "near ") == 0) {
    double u[3] = {0, 0, 0};
    int n = std::sscanf(sel.c_str() + 5, "%lf,%lf,%lf", &u[0], &u[1], &u[2]);
    if (n < 2) {
      *why = "not a point";
      return RTERROR;
    }
    double w[3];
    hdb_ucs_to_wcs(d, u, w, false);
    std::vector<int> chain;
    int idx = hdb_pick_at(d, w, &chain, nullptr);
    if (idx < 0) {
      *why = "nothing there";
      return RTERROR;
    }
    for (int c : chain) containers->push_back(hdb_hex(d->ents[c].handle));
    hdb_name(d, idx, ent);
    std::memcpy(pick_pt, u, sizeof u);
    *has_pt = 1;
    return RTNORM;
  }
  // KEY=VALUE words.
  zstr type, layer, block;
  int nth = 1;
  size_t p = 0;
  while (p < sel.size()) {
    size_t q = sel.find(' ', p);
    if (q == std::string::npos) q = sel.size();
    std::string word = sel.substr(p, q - p);
    p = q + 1;
    size_t eq = word.find('=');
    if (eq == std::string::npos) continue;
    std::string key = word.substr(0, eq), val = word.substr(eq + 1);
    if (key == "type") type = zt_from_utf8(val);
    else if (key == "layer") layer = zt_from_utf8(val);
    else if (key == "block") block = zt_from_utf8(val);
    else if (key == "nth") nth = std::atoi(val.c_str());
  }
  if (nth < 1) {
    *why = "nth must be 1 or more";
    return RTERROR;
  }
  auto fits = [&](int i) {
    const entity& e = d->ents[i];
    if (e.erased || e.sub) return false;
    if (!type.empty() && !hdb_wcmatch(e.type, type, true)) return false;
    if (!layer.empty() && !hdb_wcmatch(hdb_get_str(e, 8), layer, true)) return false;
    if (!block.empty() && (e.type != ZT_T("INSERT") || !hdb_wcmatch(hdb_get_str(e, 2), block, true))) return false;
    return true;
  };
  if (at) {
    // The fitting object under the pick point, as the host's pick there
    // takes it, and the inserts that hold what lies there.
    double w[3];
    hdb_ucs_to_wcs(d, pick_pt, w, false);
    std::vector<int> chain;
    xform t;
    int idx = hdb_pick_at(d, w, &chain, &t, fits, nth);
    if (idx < 0) {
      char b[96];
      std::snprintf(b, sizeof b, "%g,%g,%g", pick_pt[0], pick_pt[1], pick_pt[2]);
      *why = std::string("no such object at ") + b;
      return RTERROR;
    }
    for (int c : chain) containers->push_back(hdb_hex(d->ents[c].handle));
    hdb_name(d, idx, ent);
    *has_pt = 1;
    return RTNORM;
  }
  for (int i : d->main) {
    if (!fits(i)) continue;
    if (--nth == 0) {
      hdb_name(d, i, ent);
      return RTNORM;
    }
  }
  *why = "no such object in the drawing";
  return RTERROR;
}

int hdb_hook_check(const ads_name ent, const std::vector<std::string>& containers, std::string* why) {
  database* d = nullptr;
  int idx = hdb_index(ent, &d);
  if (idx < 0) {
    *why = "the picked object is not in a drawing";
    return RTERROR;
  }
  // Attributes belong to their insert in the drawing itself.
  int cur = idx;
  if (d->ents[cur].sub && d->ents[cur].main_of >= 0 && d->ents[cur].type == ZT_T("ATTRIB")) cur = d->ents[cur].main_of;
  for (const std::string& h : containers) {
    const entity& e = d->ents[cur];
    ads_name n;
    zstr hz = hdb_from_ascii(h.c_str());
    int ci = acdbHandEnt(hz.c_str(), n) == RTNORM ? hdb_index(n, nullptr) : -1;
    if (ci < 0 || d->ents[ci].type != ZT_T("INSERT")) {
      *why = "the container " + h + " is not an insert of the drawing";
      return RTERROR;
    }
    int blk = hdb_block_of(d, hdb_get_str(d->ents[ci], 2));
    if (e.own_kind != OWN_BLOCK || e.own != blk) {
      *why = "the insert " + h + " does not hold " + hdb_hex(e.handle);
      return RTERROR;
    }
    cur = ci;
  }
  if (d->ents[cur].own_kind != OWN_MAIN) {
    *why = hdb_hex(d->ents[cur].handle) + " lies in a block: name the inserts that hold it";
    return RTERROR;
  }
  return RTNORM;
}
