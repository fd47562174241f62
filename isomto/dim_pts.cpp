// The class index, the flags of a class and the points one component adds
// to a dimension run.
#include "isomto/dim_pts.h"

#include <cmath>
#include <map>

#include "base/dbf_typed.h"
#include "base/dbft.h"
#include "base/list.h"
#include "catalogue/cat_lookup.h"
#include "records/cat_tab.h"
#include "records/code_str.h"
#include "records/globals.h"

namespace {

const int k_slots = 21;  // centre and 20 connection and inner points

bool is_cls(const zt_char* cls, const zt_char* name) { return zt_strncmp(cls, name, 6) == 0; }

double dist2(const double* a, const double* b) {
  double dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
  return dx * dx + dy * dy + dz * dz;
}

void copy3(double* to, const double* from) {
  to[0] = from[0];
  to[1] = from[1];
  to[2] = from[2];
}

struct slot {
  ads_point ps, p3;
  bool aligned, mark, flanged;
};

// The n-th point cell (1-based) of an entry.
const list_cell* entry_pt(const list_cell* e, int n) {
  const list_cell* c = e ? e->cdr : nullptr;
  for (int k = 1; c && k < n; k++) c = c->cdr;
  return c;
}

bool end_flanged(const list_cell* c) {
  if (!c || !c->car || !c->car->resval.rstring) return false;
  zt_char diam[20], end[20], pcla[20], jl[8], jn[12];
  double num = 0;
  if (dn_unpack(diam, 20, end, 20, pcla, 20, jl, 8, jn, 12, &num, c->car->resval.rstring) != RTNORM) return false;
  return end_flg(end) == 1;
}

}  // namespace

int cls_index_build(cls_index* ix) {
  if (!ix) return RTERROR;
  ix->n = 0;
  if (ix->count > CLS_INDEX_MAX) ix->count = CLS_INDEX_MAX;
  if (!tcls) return RTERROR;
  int pos = dbft_field_pos(tcls, ZT_T("CLS"));
  if (pos <= 0) return RTERROR;
  for (txt_node* r = tcls->head; r && ix->n < ix->count; r = r->next) {
    txt_node* v = dbft_value_node(r, pos);
    zt_char* name = ix->name[ix->n];
    name[0] = 0;
    if (v && v->txt) dim_cut(name, 7, v->txt, 6);
    ix->n++;
  }
  return RTNORM;
}

int cls_pos(const cls_index* ix, const zt_char* cls) {
  if (!ix || !cls) return 0;
  for (int i = 0; i < ix->n; i++)
    if (is_cls(cls, ix->name[i])) return i + 1;
  return 0;
}

void cls_flags(const cls_index* ix, const zt_char* cls, int f[3]) {
  f[0] = f[1] = f[2] = 0;
  int p = cls_pos(ix, cls);
  if (!p) return;
  for (int k = 0; k < 3; k++) {
    const zt_char* s = iso_def.dim_c[k];
    if ((int)zt_strlen(s) >= p && s[p - 1] >= ZT_T('0') && s[p - 1] <= ZT_T('9')) f[k] = s[p - 1] - ZT_T('0');
  }
}

int cls_dim_check(const zt_char* cls, int ncp, const cls_index* ix) {
  if (ncp >= 2) return RTNORM;
  int f[3];
  cls_flags(ix, cls, f);
  return f[0] || f[1] || f[2] ? RTNORM : RTERROR;
}

int accept_cmp(const ads_point p, const ads_point i, ads_point j) {
  if (pt_aligned(i, j, p, 1) != RTNORM) return RTERROR;
  copy3(j, p);
  return RTNORM;
}

int gap_pts(const list_cell* c3, const list_cell* cs, const ads_point ref3, const ads_point refs, ads_point out3,
            ads_point outs) {
  if (!c3 || !cs) return RTERROR;
  copy3(out3, c3->resval.rpoint);
  copy3(outs, cs->resval.rpoint);
  struct side {
    const list_cell* c;
    const double* ref;
    double* out;
    bool sheet;
  } sides[2] = {{c3, ref3, out3, false}, {cs, refs, outs, true}};
  for (side& s : sides) {
    const list_cell* code = s.c->car;
    const list_cell* gap = code ? code->car : nullptr;
    if (!gap) continue;
    if (gap->restype != 1040 && gap->restype != RTREAL) return RTERROR;
    double d = s.sheet ? iso_def.gap : gap->resval.rreal;
    const double* ref = code->cdr ? code->cdr->resval.rpoint : s.ref;
    double len = std::sqrt(dist2(s.out, ref));
    if (len <= 0) continue;
    for (int k = 0; k < 3; k++) s.out[k] -= (s.out[k] - ref[k]) * d / len;
  }
  return RTNORM;
}

int dim_run_pts::add(const ads_point p3d, const ads_point psh) {
  dim_pt a = {p3d[0], p3d[1], p3d[2]};
  if (!seen.insert(a).second) return 0;
  p3.push_back(a);
  ps.push_back({psh[0], psh[1], psh[2]});
  return 1;
}

void dim_run_pts::clear() {
  p3.clear();
  ps.clear();
  seen.clear();
}

int build_l_pt(const dim_cmp* c, int conn, const cls_index* ix, int fl_end, const ads_point i, const ads_point j,
               const ads_point far_pt, dim_run_pts* run) {
  if (!c || !run) return RTERROR;
  if (!cls_pos(ix, c->cls)) return RTNORM;
  int f[3];
  cls_flags(ix, c->cls, f);
  if (is_cls(c->cls, ZT_T("SOP   ")) && !f[0] && !f[1] && !f[2]) return RTNORM;
  slot s[k_slots] = {};
  int ncp = c->ncp < k_slots - 1 ? c->ncp : k_slots - 1;
  int flanged = 0, other = 0;
  for (int n = 1; n <= ncp; n++) {
    const list_cell* c3 = entry_pt(c->e3, n);
    const list_cell* cs = entry_pt(c->es, n);
    if (!c3 || !cs) return RTERROR;
    bool fl = end_flanged(cs);
    fl ? flanged++ : other++;
    if (gap_pts(c3, cs, c->lcc, c->p10, s[n].p3, s[n].ps) != RTNORM) return RTERROR;
    if (pt_aligned(i, j, s[n].ps, 1) == RTNORM) {
      s[n].aligned = true;
      s[n].flanged = fl;
    }
  }
  bool all_flg = ncp > 0 && other == 0, none_flg = flanged == 0;
  if (pt_aligned(i, j, c->p10, 1) == RTNORM) {
    copy3(s[0].ps, c->p10);
    copy3(s[0].p3, c->lcc);
    s[0].aligned = true;
  }
  for (int n = 1; n <= ncp; n++) {
    if (f[0] == 1 && s[n].aligned && s[n].flanged) s[n].mark = true;
    if (f[1] == 1 && s[n].aligned && !s[n].flanged) s[n].mark = true;
  }
  if (f[0] == 2 && s[0].aligned && all_flg) s[0].mark = true;
  if (f[1] == 2 && s[0].aligned && none_flg) s[0].mark = true;
  if (f[2] >= 1 && f[2] <= 5 && f[2] - 1 <= ncp && s[f[2] - 1].aligned) s[f[2] - 1].mark = true;
  bool pipe = is_cls(c->cls, ZT_T("PIPE  "));
  if (fl_end != 0) {
    auto mark_if = [&](int n) {
      if (n >= 0 && n <= ncp && s[n].aligned) s[n].mark = true;
    };
    if (pipe) {
      if (fl_end == 3 || fl_end == 2) mark_if(conn == 1 ? 2 : conn == 2 ? 1 : -1);
    } else if (is_cls(c->cls, ZT_T("FLANGE")) || is_cls(c->cls, ZT_T("OLET  "))) {
      mark_if(1);
    } else {
      bool any = false;
      for (int n = 0; n <= ncp; n++) any = any || s[n].mark;
      if (!any) mark_if(conn);
    }
  }
  int last = ncp;
  if (pipe) {
    const list_cell* c3 = entry_pt(c->e3, 3);
    const list_cell* cs = entry_pt(c->es, 3);
    int n = 3;
    for (; c3 && cs && n < k_slots; c3 = c3->cdr, cs = cs->cdr, n++) {
      copy3(s[n].p3, c3->resval.rpoint);
      copy3(s[n].ps, cs->resval.rpoint);
      if (pt_aligned(i, j, s[n].ps, 1) == RTNORM) s[n].aligned = s[n].mark = true;
    }
    last = n - 1 > ncp ? n - 1 : ncp;
  }
  for (;;) {
    int best = -1;
    double bd = 0;
    for (int n = 0; n <= last; n++) {
      if (!s[n].mark) continue;
      double d = dist2(s[n].ps, far_pt);
      if (best < 0 || d < bd) {
        best = n;
        bd = d;
      }
    }
    if (best < 0) break;
    run->add(s[best].p3, s[best].ps);
    s[best].mark = false;
  }
  return RTNORM;
}

int ins_pt_collect(const dim_cmp* c, const ads_point i, const ads_point j, std::vector<dim_pt>* ins) {
  if (!c || !ins) return RTERROR;
  if (is_cls(c->cls, ZT_T("OPER  ")) || is_cls(c->cls, ZT_T("NOZZLE"))) return RTNORM;
  std::vector<dim_pt> found;
  for (int n = 1; n <= c->ncp && found.size() < 2; n++) {
    const list_cell* cs = entry_pt(c->es, n);
    if (!cs) return RTERROR;
    if (pt_aligned(i, j, cs->resval.rpoint, 2) == RTNORM)
      found.push_back({cs->resval.rpoint[0], cs->resval.rpoint[1], cs->resval.rpoint[2]});
  }
  if (found.size() < 2 && pt_aligned(i, j, c->p10, 2) == RTNORM) ins->push_back({c->p10[0], c->p10[1], c->p10[2]});
  ins->insert(ins->end(), found.begin(), found.end());
  return RTNORM;
}

int pipe_pt_prune(list_cell* l3, list_cell* ls, dbf* lpt, bool (*is_pipe)(const list_cell* en, void* ctx),
                  void* ctx) {
  if (!lpt || !is_pipe) return RTERROR;
  int pt_pos = dbf_field_pos(lpt, ZT_T("PT")), en_pos = dbf_field_pos(lpt, ZT_T("EN"));
  if (pt_pos <= 0 || en_pos <= 0) return RTERROR;
  // The rows of lpt by sheet point, in table order.
  std::map<dim_pt, std::vector<list_cell*>> at;
  for (list_cell* r = lpt->head; r; r = r->cdr) {
    const list_cell* p = list_nth(pt_pos - 1, r->car);
    if (p) at[{p->resval.rpoint[0], p->resval.rpoint[1], p->resval.rpoint[2]}].push_back(r);
  }
  std::set<list_cell*> drop;
  for (list_cell *a = l3, *b = ls; a && b; a = a->cdr, b = b->cdr) {
    list_cell* e3 = a->car;
    list_cell* es = b->car;
    if (!e3 || !es) return RTERROR;
    if (!is_pipe(es, ctx)) continue;
    if (!es->cdr || !es->cdr->cdr || !e3->cdr || !e3->cdr->cdr) return RTERROR;
    list_cell *prev3 = e3->cdr->cdr, *prevs = es->cdr->cdr;
    while (prevs->cdr && prev3->cdr) {
      list_cell* ps = prevs->cdr;
      auto it = at.find({ps->resval.rpoint[0], ps->resval.rpoint[1], ps->resval.rpoint[2]});
      bool own = true;
      list_cell* last_own = nullptr;
      if (it != at.end())
        for (list_cell* r : it->second) {
          if (drop.count(r)) continue;
          const list_cell* en = list_nth(en_pos - 1, r->car);
          if (!en || en->resval.rlname[0] != es->resval.rlname[0] || en->resval.rlname[1] != es->resval.rlname[1])
            own = false;
          else
            last_own = r;
        }
      if (!own) {
        prev3 = prev3->cdr;
        prevs = ps;
        continue;
      }
      if (last_own) drop.insert(last_own);
      list_cell* p3 = prev3->cdr;
      prevs->cdr = ps->cdr;
      prev3->cdr = p3->cdr;
      ps->cdr = p3->cdr = nullptr;
      list_free(ps);
      list_free(p3);
    }
  }
  if (!drop.empty()) {
    list_cell** link = &lpt->head;
    while (*link) {
      list_cell* r = *link;
      if (drop.count(r)) {
        *link = r->cdr;
        r->cdr = nullptr;
        list_free(r);
      } else {
        link = &r->cdr;
      }
    }
    lpt->curr = lpt->head;
    dbf_touch(lpt);
  }
  return RTNORM;
}
