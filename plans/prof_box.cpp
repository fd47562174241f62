// The view box of the solid-profile engine and the test whether an entity's
// extents meet it; view coordinates; the walk over a chain of entities.
#include <cstdarg>
#include <new>
#include <set>
#include <utility>

#include "cadkit/dbhelp.h"
#include "cadkit/trans.h"
#include "host/db.h"
#include "host/files.h"
#include "plans/prof.h"

FILE* prof_log = nullptr;

void prof_say(const zt_char* fmt, ...) {
  zt_char t[2000];
  va_list ap;
  va_start(ap, fmt);
  zt_vsnprintf(t, 2000, fmt, ap);
  va_end(ap);
  acutPrintf(ZT_T("%s"), t);
  if (prof_log) zt_fprintf(prof_log, ZT_T("%s"), t);
}

int prof_view_pt(const ads_point pt, const ads_point dir, ads_point out, int* axis) {
  ads_point r;
  int idx = 2;
  if (axis_permute(pt, dir, r, &idx) != RTNORM) return RTERROR;
  // Seen from +Y the depth grows with y, as it does along every other
  // direction toward the viewer.
  if (idx == 1 && dir[1] > 0) r[2] = pt[1];
  out[0] = r[0], out[1] = r[1], out[2] = r[2];
  if (axis) *axis = idx;
  return RTNORM;
}

int prof_view_box(const ads_point lo, const ads_point hi, const ads_point dir, ads_point vlo, ads_point vhi) {
  ads_point a, b;
  if (prof_view_pt(lo, dir, a, nullptr) != RTNORM || prof_view_pt(hi, dir, b, nullptr) != RTNORM) return RTERROR;
  for (int i = 0; i < 3; i++) {
    vlo[i] = a[i] < b[i] ? a[i] : b[i];
    vhi[i] = a[i] < b[i] ? b[i] : a[i];
  }
  return RTNORM;
}

namespace {
void vertex(const ads_point lo, const ads_point hi, int k, ads_point out) {
  // 1..4 the bottom face counter-clockwise from the lower corner, 5..8 above them.
  static const int xs[8] = {0, 1, 1, 0, 0, 1, 1, 0}, ys[8] = {0, 0, 1, 1, 0, 0, 1, 1};
  out[0] = xs[k - 1] ? hi[0] : lo[0];
  out[1] = ys[k - 1] ? hi[1] : lo[1];
  out[2] = k > 4 ? hi[2] : lo[2];
}

bool in(double v, double lo, double hi) { return v >= lo && v <= hi; }
bool in_box(const ads_point p, const ads_point lo, const ads_point hi) {
  return in(p[0], lo[0], hi[0]) && in(p[1], lo[1], hi[1]) && in(p[2], lo[2], hi[2]);
}

// Edges of box A (vertices a[1..8]) that cross box B from side to side.
bool edges_cross(const ads_point* a, const ads_point blo, const ads_point bhi) {
  for (int k : {1, 5}) {
    // Along X: k to k+1, then k+3 to k+2.
    for (auto [p, q] : {std::pair<int, int>{k, k + 1}, {k + 3, k + 2}})
      if (a[p][0] < blo[0] && a[q][0] > bhi[0] && in(a[p][1], blo[1], bhi[1]) && in(a[p][2], blo[2], bhi[2]))
        return true;
  }
  for (int k : {1, 5}) {
    // Along Y: k to k+3, then k+1 to k+2.
    for (auto [p, q] : {std::pair<int, int>{k, k + 3}, {k + 1, k + 2}})
      if (in(a[p][0], blo[0], bhi[0]) && a[p][1] < blo[1] && a[q][1] > bhi[1] && in(a[p][2], blo[2], bhi[2]))
        return true;
  }
  for (int k = 1; k <= 4; k++)
    if (in(a[k][0], blo[0], bhi[0]) && in(a[k][1], blo[1], bhi[1]) && a[k][2] < blo[2] && a[k + 4][2] > bhi[2])
      return true;
  return false;
}
}  // namespace

void view_box_make(view_rec* v) {
  for (int i = 0; i < 3; i++) v->box_max[i] = v->ins_pt[i] + v->scale[i];
  ads_point lo, hi;
  for (int i = 0; i < 3; i++) {
    lo[i] = v->ins_pt[i] < v->box_max[i] ? v->ins_pt[i] : v->box_max[i];
    hi[i] = v->ins_pt[i] < v->box_max[i] ? v->box_max[i] : v->ins_pt[i];
  }
  for (int k = 1; k <= 8; k++) vertex(lo, hi, k, v->box_vertex[k - 1]);
}

int prof_box_meets(const view_rec* v, const ads_point lo, const ads_point hi, int fl_xref) {
  ads_point vlo, vhi;
  for (int i = 0; i < 3; i++) {
    vlo[i] = v->ins_pt[i] < v->box_max[i] ? v->ins_pt[i] : v->box_max[i];
    vhi[i] = v->ins_pt[i] < v->box_max[i] ? v->box_max[i] : v->ins_pt[i];
  }
  if (fl_xref == 0) {
    // A single entity: its three ranges overlap the view box's, bounds included.
    for (int i = 0; i < 3; i++)
      if (hi[i] < vlo[i] || lo[i] > vhi[i]) return RTERROR;
    return RTNORM;
  }
  ads_point c = {(lo[0] + hi[0]) / 2, (lo[1] + hi[1]) / 2, (lo[2] + hi[2]) / 2};
  if (in_box(c, vlo, vhi)) return RTNORM;
  ads_point e[9];
  for (int k = 1; k <= 8; k++) vertex(lo, hi, k, e[k]);
  for (int k = 1; k <= 8; k++)
    if (in_box(e[k], vlo, vhi)) return RTNORM;
  if (edges_cross(e, vlo, vhi)) return RTNORM;
  ads_point w[9];
  for (int k = 1; k <= 8; k++)
    for (int i = 0; i < 3; i++) w[k][i] = v->box_vertex[k - 1][i];
  for (int k = 1; k <= 8; k++)
    if (in_box(w[k], lo, hi)) return RTNORM;
  // The view box's edges through the entity's box: an edge starting below
  // the entity's upper bound and ending above its lower one.
  for (int k : {1, 5})
    for (auto [p, q] : {std::pair<int, int>{k, k + 1}, {k + 3, k + 2}})
      if (w[p][0] < hi[0] && w[q][0] > lo[0] && in(w[p][1], lo[1], hi[1]) && in(w[p][2], lo[2], hi[2]))
        return RTNORM;
  for (int k : {1, 5})
    for (auto [p, q] : {std::pair<int, int>{k, k + 3}, {k + 1, k + 2}})
      if (in(w[p][0], lo[0], hi[0]) && w[p][1] < hi[1] && w[q][1] > lo[1] && in(w[p][2], lo[2], hi[2]))
        return RTNORM;
  for (int k = 1; k <= 4; k++)
    if (in(w[k][0], lo[0], hi[0]) && in(w[k][1], lo[1], hi[1]) && w[k][2] < hi[2] && w[k + 4][2] > lo[2])
      return RTNORM;
  return RTERROR;
}

int prof_box_test(const view_rec* v, obj_par* o, void*, int fl_xref) {
  ads_point lo, hi;
  if (ent_extents(o->ename, lo, hi) != RTNORM) return RTERROR;
  for (int i = 0; i < 3; i++) {
    o->pt_min[i] = lo[i];
    o->pt_max[i] = hi[i];
    o->pin_ucs[i] = (lo[i] + hi[i]) / 2;
  }
  return prof_box_meets(v, lo, hi, fl_xref);
}

// ---- The walk -----------------------------------------------------------------------
struct prof_walk {
  ads_name cur;
  bool started;
  bool done;
  bool main_only;
  std::set<std::pair<intptr_t, intptr_t>> seen;
};

namespace {
bool sub_record(const ads_name e) {
  struct resbuf* d = acdbEntGet(e);
  bool sub = false;
  for (struct resbuf* r = d; r; r = r->rbnext)
    if (r->restype == 0 && r->resval.rstring) {
      sub = zt_strcmp(r->resval.rstring, ZT_T("ATTRIB")) == 0 || zt_strcmp(r->resval.rstring, ZT_T("VERTEX")) == 0 ||
            zt_strcmp(r->resval.rstring, ZT_T("SEQEND")) == 0;
      break;
    }
  acutRelRb(d);
  return sub;
}
}  // namespace

prof_walk* prof_walk_new(const ads_name first) {
  prof_walk* w = new (std::nothrow) prof_walk();
  if (!w) return nullptr;
  w->cur[0] = first[0];
  w->cur[1] = first[1];
  w->started = false;
  w->done = false;
  w->main_only = false;
  return w;
}

prof_walk* prof_walk_after(const ads_name start, bool main_only) {
  prof_walk* w = prof_walk_new(start);
  if (!w) return nullptr;
  w->started = true;
  w->main_only = main_only;
  w->seen.insert({start[0], start[1]});
  return w;
}

int prof_walk_next(prof_walk* w, ads_name out) {
  if (!w || w->done) return RTERROR;
  ads_name next;
  if (!w->started) {
    w->started = true;
    next[0] = w->cur[0];
    next[1] = w->cur[1];
  } else if (acdbEntNext(w->cur, next) != RTNORM) {
    w->done = true;
    return RTERROR;
  }
  for (;;) {
    // An entity met before closes a loop in the chain: the walk ends there.
    if (!w->seen.insert({next[0], next[1]}).second) {
      w->done = true;
      return RTERROR;
    }
    w->cur[0] = next[0];
    w->cur[1] = next[1];
    if (!w->main_only || !sub_record(next)) break;
    if (acdbEntNext(w->cur, next) != RTNORM) {
      w->done = true;
      return RTERROR;
    }
  }
  out[0] = next[0];
  out[1] = next[1];
  return RTNORM;
}

void prof_walk_free(prof_walk* w) { delete w; }
