// The drawn lengths of a line's pipes: isometric sheets are not drawn to
// scale, so the real lengths are mapped between a shortest and a longest
// drawn length.
#include <array>
#include <cmath>
#include <vector>

#include "base/dbf_typed.h"
#include "base/list.h"
#include "cadkit/trans.h"
#include "cadkit/ucs.h"
#include "cadkit/xdata.h"
#include "isometric/iso_sheet.h"
#include "isometric/iso_work.h"
#include "host/cmd.h"
#include "host/db.h"
#include "host/files.h"
#include "host/ss.h"
#include "records/globals.h"

namespace {

bool text_is(list_cell* c, const zt_char* t, size_t n) {
  return c && c->resval.rstring && zt_strncmp(c->resval.rstring, t, n) == 0 &&
         (n != 1 || c->resval.rstring[1] == 0);
}

double dist(const double* a, const double* b) {
  double dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

list_cell* segment(double len, int end, bool off, double dy, double dz) {
  list_cell* s = build_list(RTREAL, len, 0);
  if (!s) return nullptr;
  s->car = off ? build_list(RTSHORT, end, RTREAL, dy, RTREAL, dz, 0) : build_list(RTSHORT, end, 0);
  if (!s->car) return list_free(s);
  return s;
}

// A pipe with points on it: from the first point on, the nearest point
// ahead along the pipe's axis, until every point is used.
int branch_segments(const ads_name ent, list_cell* lp_en, list_cell* head) {
  if (ucs_object(ent) != RTNORM) return RTERROR;
  std::vector<std::array<double, 3>> pts;
  for (list_cell* p = lp_en->cdr; p; p = p->cdr) {
    ads_point u;
    if (trans_pt(p->resval.rpoint, 0, 1, u) != RTNORM) {
      ucs_prev();
      return RTERROR;
    }
    pts.push_back({u[0], u[1], u[2]});
  }
  double dir = pts[0][0] > 0 ? -1.0 : 1.0;
  std::vector<bool> used(pts.size(), false);
  used[0] = true;
  size_t at = 0, left = pts.size() - 1;
  list_cell* tail = head;
  while (left > 0) {
    size_t best = pts.size();
    double best_d = 0;
    for (size_t k = 0; k < pts.size(); k++) {
      if (used[k]) continue;
      double d = (pts[k][0] - pts[at][0]) * dir;
      if (d <= 0.01) continue;
      if (best == pts.size() || d < best_d) best = k, best_d = d;
    }
    if (best == pts.size()) break;  // nothing further ahead
    double y = pts[best][1], z = pts[best][2];
    bool off = std::fabs(y) > 0.01 || std::fabs(z) > 0.01;
    list_cell* s = segment(best_d, (int)best + 1, off, y, z);
    if (!s) {
      ucs_prev();
      return RTERROR;
    }
    tail->cdr = s;
    tail = s;
    used[best] = true;
    at = best;
    left--;
  }
  return ucs_prev();
}

double first_param(const ads_name ent) {
  list_cell v = {};
  if (xdata_get_val(ent, app_zt, ZT_T("PARAM"), 1040, &v) != RTNORM) return 0.0;
  return v.resval.rreal;
}

}  // namespace

const list_cell* iso_len_segs(const list_cell* lens, const ads_name ent) {
  for (const list_cell* el = lens; el; el = el->cdr)
    if (el->car && el->car->resval.rlname[0] == ent[0] && el->car->resval.rlname[1] == ent[1]) return el->car->cdr;
  return nullptr;
}

list_cell* iso_pipe_lengths(dbf* tcmp_line, list_cell* list, double* largest) {
  if (!tcmp_line || !largest) return nullptr;
  *largest = 0;
  iso_work w;
  if (iso_work_build(&w, nullptr, list, nullptr, nullptr) != RTNORM) return nullptr;
  list_cell* out = nullptr;
  list_cell* out_tail = nullptr;
  for (list_cell* r = tcmp_line->head; r; r = r->cdr) {
    tcmp_line->curr = r;
    list_cell* ord = dbf_field(ZT_T("ORD_1000"), tcmp_line);
    list_cell* cls = dbf_field(ZT_T("CLS_1000"), tcmp_line);
    list_cell* en = dbf_field(ZT_T("-1"), tcmp_line);
    if (!ord || !cls || !en) return list_free(out);
    bool pline = text_is(ord, ZT_T("2"), 1) && text_is(cls, ZT_T("PLINE "), 6);
    if (!text_is(ord, ZT_T("1"), 1) && !pline) continue;
    list_cell* lp_en = iso_lp_find(list, en->resval.rlname, &w);
    if (!lp_en || !lp_en->cdr || !lp_en->cdr->cdr) continue;
    list_cell* head = list_append_copy(en, nullptr);
    list_cell* el = head ? list_new() : nullptr;
    if (!el) {
      list_free(head);
      return list_free(out);
    }
    el->car = head;
    if (out_tail) out_tail->cdr = el;
    else out = el;
    out_tail = el;
    int npts = list_len(lp_en->cdr);
    if (npts > 2 && !pline) {
      if (branch_segments(en->resval.rlname, lp_en, head) != RTNORM) return list_free(out);
    } else {
      double len = pline ? first_param(en->resval.rlname) : dist(lp_en->cdr->resval.rpoint, lp_en->cdr->cdr->resval.rpoint);
      head->cdr = segment(len, 2, false, 0, 0);
      if (!head->cdr) return list_free(out);
    }
  }
  // The range of the real lengths: per segment, or per component (and the
  // shortest also per segment).
  bool have_c = false, have_d = false;
  double c = 0, d = 0, total = 0;
  auto take_c = [&](double v) {
    if (!have_c || v > c) c = v;
    have_c = true;
  };
  auto take_d = [&](double v) {
    if (!have_d || v < d) d = v;
    have_d = true;
  };
  for (list_cell* el = out; el; el = el->cdr) {
    double sum = 0;
    for (list_cell* s = el->car->cdr; s; s = s->cdr) {
      sum += s->resval.rreal;
      take_d(s->resval.rreal);
      if (iso_def.frm_ma_n == 1) take_c(s->resval.rreal);
    }
    total += sum;
    if (iso_def.frm_ma_n != 1) {
      take_c(sum);
      take_d(sum);
    }
  }
  *largest = c;
  double a = iso_def.frm_mi;
  double b = total > iso_def.frm_m3 ? a * iso_def.frm_m3_n : iso_def.frm_ma;
  for (list_cell* el = out; el; el = el->cdr)
    for (list_cell* s = el->car->cdr; s; s = s->cdr) {
      double l = s->resval.rreal;
      if (std::fabs(c - d) > gen_def.to_dim) s->resval.rreal = a + (l - d) * (b - a) / (c - d);
      else if (c > 0) s->resval.rreal = l * b / c;
      else s->resval.rreal = b;  // every length 0: drawn as the longest
    }
  return out;
}
