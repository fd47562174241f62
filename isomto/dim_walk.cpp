// The run walk of the dimension engine: the route tree followed from its
// start, cut into straight runs where the next component leaves the run
// line, branches kept pending until the main way ends, and each run of two
// or more points dimensioned with its marks and, from four points on, an
// overall dimension outside the others.
#include <deque>
#include <set>

#include "base/list.h"
#include "cadkit/tstyle.h"
#include "isomto/dim_marks.h"
#include "isomto/dim_sheet.h"
#include "records/globals.h"

namespace {

// A place on the route: a node of the tree and the link by which the walk
// leaves it (NULL at an end of the route).
struct elem {
  const list_cell* node = nullptr;
  const list_cell* link = nullptr;
  bool operator==(const elem& o) const { return node == o.node && link == o.link; }
};

elem first_of(const list_cell* node) { return {node, node ? node->cdr : nullptr}; }

int entry_conn(const list_cell* node) { return node && node->car ? node->car->resval.rint : 0; }

const list_cell* entry_pt(const list_cell* e, int n) {
  const list_cell* c = e ? e->cdr : nullptr;
  for (int k = 1; c && k < n; k++) c = c->cdr;
  return c;
}

void copy3(double* to, const double* from) {
  to[0] = from[0];
  to[1] = from[1];
  to[2] = from[2];
}

// The run line of a run leaving the start component by connection n.
int run_line(const dim_cmp* s, int n, ads_point i, ads_point j) {
  const list_cell* cj = entry_pt(s->es, n);
  if (!cj) return RTERROR;
  copy3(j, cj->resval.rpoint);
  if (s->ord == ZT_T('1')) {
    const list_cell* ci = entry_pt(s->es, n == 1 ? 2 : n == 2 ? 1 : n);
    if (!ci) return RTERROR;
    copy3(i, ci->resval.rpoint);
  } else if (cj->car && cj->car->cdr) {
    copy3(i, cj->car->cdr->resval.rpoint);
  } else {
    copy3(i, s->p10);
  }
  return RTNORM;
}

struct text_style {
  tstyle_rec prev{};
  bool set = false;
  int make(short* fixed) {
    tstyle_rec want{};
    zt_strcpy_s(want.name, TSTYLE_NAME_CAP, iso_def.dim_ts);
    want.height = iso_def.dim_th;
    want.width = iso_def.dim_tw;
    if (text_style_set(&want, &prev, fixed) != RTNORM) return RTERROR;
    set = true;
    return RTNORM;
  }
  int restore() {
    if (!set) return RTNORM;
    set = false;
    tstyle_rec dummy{};
    short f = 0;
    return text_style_set(&prev, &dummy, &f);
  }
  ~text_style() { restore(); }
};

struct walker {
  dim_sheet_ctx* c;
  std::deque<elem> pending;             // branch alternatives still to walk
  std::set<const list_cell*> branched;  // nodes whose branches are pending

  void branch_add(const elem& e) {
    if (!e.link || e.link != e.node->cdr || !e.link->cdr || branched.count(e.node)) return;
    pending.push_back({e.node, e.link->cdr});
    branched.insert(e.node);
  }

  int draw(dim_run_pts& run, std::vector<dim_pt>& ins, int ec1, int ec2, int axis, int facing) {
    int h = 0;
    if (dim_orien(ec1, ec2, axis, facing, &h) != RTNORM) return RTERROR;
    text_style ts;
    if (ts.make(&c->st.fixed_h) != RTNORM) return RTERROR;
    c->st.facing = (short)facing;
    if (dim_chain_draw(run.p3, run.ps, &c->st, h, iso_def.dim_ds) != RTNORM) return RTERROR;
    if (iso_def.dim_in_n && c->any_ins && ins_band_draw(ins, &c->st) != RTNORM) return RTERROR;
    if (run_marks(run.p3, run.ps, &c->st, ec1, ec2, iso_def.dim_ds, 1, nullptr) != RTNORM) return RTERROR;
    if (iso_def.dim_df_n && run.count() >= 4) {
      std::vector<dim_pt> a3 = {run.p3.front(), run.p3.back()}, as = {run.ps.front(), run.ps.back()};
      if (dim_chain_draw(a3, as, &c->st, h, iso_def.dim_ds * iso_def.dim_df) != RTNORM) return RTERROR;
    }
    return ts.restore();
  }

  int walk(const list_cell* tree) {
    elem prev_first, prev_last;
    int fl_end = 3;
    bool first_run = true;
    size_t guard = 4 * c->cmp.size() + 16;
    while (guard-- > 0) {
      elem s;
      if (first_run) {
        s = first_of(tree);
      } else if (prev_last == prev_first) {
        s = prev_last.link ? first_of(prev_last.link->car) : elem{};
      } else {
        s = prev_last;
      }
      if (!s.node || !s.link) {
        if (pending.empty()) return RTNORM;
        s = pending.front();
        if (s.link->cdr) pending.front().link = s.link->cdr;
        else pending.pop_front();
      }
      first_run = false;
      const dim_cmp* sc = c->find(s.node);
      if (!sc) return RTERROR;
      const int n = s.link->resval.rint;
      ads_point i, j, far_pt;
      if (run_line(sc, n, i, j) != RTNORM) return RTERROR;
      copy3(far_pt, i);
      if (fl_end != 3) fl_end = 1;
      dim_run_pts run;
      std::vector<dim_pt> ins;
      std::set<const list_cell*> visited;
      elem cur = s, last = s;
      int w = entry_conn(s.node), axis = 0, facing = 0, ec1 = 0;
      bool first_step = true, plane = false;
      for (;;) {
        const dim_cmp* cc = c->find(cur.node);
        if (!cc) return RTERROR;
        visited.insert(cur.node);
        bool stop = false;
        elem next;
        if (!cur.link) {
          stop = true;
        } else {
          next = first_of(cur.link->car);
          if (visited.count(next.node)) stop = true;
        }
        int next_w = 0;
        if (!stop) {
          const dim_cmp* nc = c->find(next.node);
          if (!nc) return RTERROR;
          if (accept_cmp(nc->p10, i, j) == RTNORM) {
            last = next;
            next_w = entry_conn(next.node);
            if (first_step) {
              if (dim_plane_set(i, j, far_pt, &axis, &facing) != RTNORM) return RTERROR;
              if (dim_end_code(sc->ncp, sc->ord, n, &ec1, sc->es) != RTNORM) return RTERROR;
              plane = true;
            }
            if (iso_def.dim_sp_n == 1 && zt_strcmp(cc->pcla, nc->pcla) != 0 &&
                zt_strncmp(cc->cls, ZT_T("NOZZLE"), 6) != 0 && zt_strncmp(nc->cls, ZT_T("NOZZLE"), 6) != 0 &&
                pcla_mark(cc, nc, &c->st) != RTNORM)
              return RTERROR;
          } else {
            stop = true;
            if (first_step) last = next;
          }
          // A branch is kept for later whether or not the run goes on
          // here, so that no branch of the line is left out.
          branch_add(cur);
        }
        if (stop) fl_end = 2;
        if (build_l_pt(cc, fl_end == 2 ? w : n, &c->ix, fl_end, i, j, far_pt, &run) != RTNORM) return RTERROR;
        if (!stop) fl_end = 0;
        if (iso_def.dim_in_n && cc->icla[0] && cc->ncp >= 2 && ins_pt_collect(cc, i, j, &ins) != RTNORM)
          return RTERROR;
        if (stop) break;
        cur = next;
        w = next_w;
        first_step = false;
      }
      prev_first = s;
      prev_last = last;
      if (visited.size() < 2 || run.count() < 2 || !plane) continue;
      const dim_cmp* lc = c->find(cur.node);
      int ec2 = 0;
      if (!lc || dim_end_code(lc->ncp, lc->ord, w, &ec2, lc->es) != RTNORM) return RTERROR;
      if (draw(run, ins, ec1, ec2, axis, facing) != RTNORM) return RTERROR;
    }
    acutPrintf(ZT_T("\n**INTERNAL ERROR: the dimension runs do not end"));
    return RTERROR;
  }
};

}  // namespace

int dim_runs(dim_sheet_ctx* c, const list_cell* tree) {
  if (!c || !tree) return RTERROR;
  walker w{c, {}, {}};
  return w.walk(tree);
}
