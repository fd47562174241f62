// A line's component connection list, the on-pipe points of its pipes and
// the point table lpt.
#include <algorithm>
#include <cmath>
#include <vector>

#include "base/dbf_typed.h"
#include "base/list.h"
#include "base/pt.h"
#include "base/util.h"
#include "cadkit/msgbox.h"
#include "cadkit/trans.h"
#include "cadkit/ucs.h"
#include "cadkit/xdata.h"
#include "catalogue/connect.h"
#include "catalogue/pt_index.h"
#include "records/globals.h"
#include "records/msg_table.h"
#include "host/db.h"

namespace {

const int k_text_cap = 301;
const zt_char* const k_on_pipe_text = ZT_T("          0");

double dist(const double* a, const double* b) {
  double dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

int has_point(const list_cell* lp_en, const double* p) {
  for (const list_cell* c = lp_en ? lp_en->cdr : nullptr; c; c = c->cdr)
    if (c->resval.rpoint[0] == p[0] && c->resval.rpoint[1] == p[1] && c->resval.rpoint[2] == p[2]) return 1;
  return 0;
}

list_cell* last_cell(list_cell* l) {
  while (l && l->cdr) l = l->cdr;
  return l;
}

// The on-pipe points of one pipe from the candidates of the grid.
int branch_pts(const pt_grid* g, const ads_point end1, const ads_point end2, list_cell* lp_en) {
  ads_point u1, u2;
  if (trans_pt(end1, 0, 1, u1) != RTNORM || trans_pt(end2, 0, 1, u2) != RTNORM) return RTERROR;
  double length = dist(end1, end2);
  if (ucs_3pt(u1, u2, nullptr) != RTNORM) return RTERROR;
  std::vector<int32_t> cand;
  // Inside the band the point lies within 0.0142 of the axis.
  pt_grid_box(g, end1, end2, 0.02, &cand);
  list_cell* tail = last_cell(lp_en);
  for (int32_t i : cand) {
    const pt_entry& e = g->pts[(size_t)i];
    ads_point q;
    if (trans_pt(e.p, 0, 1, q) != RTNORM) return RTERROR;
    if (q[0] < 10.0 || q[0] > length - 10.0 || std::fabs(q[1]) > 0.01 || std::fabs(q[2]) > 0.01) continue;
    ads_point p = {e.p[0], e.p[1], e.p[2]};
    pt_round(p);
    if (has_point(lp_en, p)) continue;
    list_cell* c = build_list(RT3DPOINT, p, 0);
    if (!c) return RTERROR;
    c->car = build_list(1000, k_on_pipe_text, 0);
    if (!c->car) {
      list_free(c);
      return RTERROR;
    }
    tail->cdr = c;
    tail = c;
  }
  return RTNORM;
}

struct pipe_ends {
  list_cell* lp_en;
  ads_point e1, e2;
};

void text_of(list_cell* c, zt_char* out, size_t cap) {
  out[0] = 0;
  if (c && c->resval.rstring) zt_strcpy_s(out, cap, c->resval.rstring);
}

// The sub-list of one row; NULL after the row's box or an internal failure.
list_cell* row_points(dbf* t, int pt_code, short round, int pipe, pipe_ends* ends) {
  list_cell* en = dbf_field(ZT_T("-1"), t);
  list_cell* face = dbf_field(ZT_T("FACE_1070"), t);
  list_cell* blk = dbf_field(ZT_T("2"), t);
  if (!en || !face) return nullptr;
  list_cell* lp_en = list_append_copy(en, nullptr);
  if (!lp_en) return nullptr;
  ads_name e = {en->resval.rlname[0], en->resval.rlname[1]};
  struct resbuf* apps = acutBuildList(RTSTR, app_zt, 0);
  struct resbuf* data = apps ? acdbEntGetX(e, apps) : nullptr;
  acutRelRb(apps);
  if (!data) return list_free(lp_en);
  list_cell* tail = lp_en;
  int n = 1;
  zt_char title[k_text_cap], text[k_text_cap];
  for (;; n++) {
    zt_char grp[8];
    zt_snprintf(grp, 8, ZT_T("D%d"), n);
    struct resbuf* first = xdata_find_group(data, grp);
    struct resbuf* txt = first ? rb_find_in_group(first, 1000) : nullptr;
    if (!txt) break;
    struct resbuf* p = rb_find_in_group(first, pt_code);
    if (!p) {
      zt_snprintf(title, k_text_cap, ZT_T("%s %s"), msg_text(445), msg_text(91));
      zt_snprintf(text, k_text_cap, ZT_T("%s %d"), msg_text(159), n);
      ok_help_1(dcl_id, title, text, ZT_T("err_pt_cn"));
      acutRelRb(data);
      return list_free(lp_en);
    }
    ads_point pt = {p->resval.rpoint[0], p->resval.rpoint[1], p->resval.rpoint[2]};
    if (pipe && n <= 2) pt_copy(n == 1 ? ends->e1 : ends->e2, pt);
    if (round) pt_round(pt);
    list_cell* c = build_list(RT3DPOINT, pt, 0);
    list_cell* d = c ? build_list(1000, txt->resval.rstring ? txt->resval.rstring : ZT_T(""), 0) : nullptr;
    if (!c || !d) {
      list_free(c);
      acutRelRb(data);
      return list_free(lp_en);
    }
    c->car = d;
    tail->cdr = c;
    tail = c;
    if (face->resval.rint == 1) {
      struct resbuf* p2 = rb_find_in_group(p->rbnext, pt_code);
      if (!p2) {
        zt_char cod[40];
        text_of(dbf_field(ZT_T("COD_1000"), t), cod, 40);
        zt_snprintf(title, k_text_cap, ZT_T("%s %s %s"), msg_text(445), msg_text(484), cod);
        ok_help_1(dcl_id, title, msg_text(531), ZT_T("err_opt50"));
        acutRelRb(data);
        return list_free(lp_en);
      }
      d->cdr = build_list(RT3DPOINT, p2->resval.rpoint, 0);
    }
    struct resbuf* gap = rb_find_in_group(first, 1040);
    if (gap) d->car = build_list(1040, gap->resval.rreal, 0);
  }
  acutRelRb(data);
  if (n == 1) {
    zt_char name[k_text_cap];
    text_of(blk, name, k_text_cap);
    zt_snprintf(text, k_text_cap, ZT_T("%s: %s"), msg_text(107), name);
    ok_1(dcl_id, msg_text(448), text);
    return list_free(lp_en);
  }
  if (pipe) ends->lp_en = lp_en;
  return lp_en;
}

int is_text(list_cell* c, const zt_char* text) {
  return c && c->resval.rstring && zt_strcmp(c->resval.rstring, text) == 0;
}

}  // namespace

int pipe_branch_pts(dbf* tcnpt, const ads_point end1, const ads_point end2, list_cell* lp_en, int) {
  if (!tcnpt || !lp_en) return RTERROR;
  const pt_grid* g = pt_grid_of(tcnpt, ZT_T("PT"), dist(end1, end2));
  if (!g) return RTERROR;
  return branch_pts(g, end1, end2, lp_en);
}

list_cell* cmp_cnpt_list(dbf* tcmp_line, int pt_code, short skip_ord, short skip_sop, short cnt, short round,
                         dbf* tcnpt, short on_pipe, short iso_flag, short fill) {
  if (!tcmp_line || (pt_code != 1010 && pt_code != 1011)) return nullptr;
  if (fill && cmp_cols_fill(tcmp_line, cnt, iso_flag) != RTNORM) return nullptr;
  list_cell* result = nullptr;
  list_cell* result_tail = nullptr;
  std::vector<pipe_ends> pipes;
  for (list_cell* r = tcmp_line->head; r; r = r->cdr) {
    tcmp_line->curr = r;
    list_cell* ord = dbf_field(ZT_T("ORD_1000"), tcmp_line);
    list_cell* cls = dbf_field(ZT_T("CLS_1000"), tcmp_line);
    if (!ord || !cls) return list_free(result);
    if (skip_ord && (is_text(ord, ZT_T("A")) || is_text(ord, ZT_T("X")))) continue;
    if (skip_sop && is_text(cls, ZT_T("SOP   "))) continue;
    int pipe = is_text(cls, ZT_T("PIPE  "));
    pipe_ends ends = {};
    list_cell* lp_en = row_points(tcmp_line, pt_code, round, pipe, &ends);
    if (!lp_en) return list_free(result);
    list_cell* el = list_new();
    if (!el) {
      list_free(lp_en);
      return list_free(result);
    }
    el->car = lp_en;
    if (result_tail) result_tail->cdr = el;
    else result = el;
    result_tail = el;
    if (pipe && on_pipe && tcnpt) pipes.push_back(ends);
  }
  if (!pipes.empty()) {
    // One grid of the drawing's points serves every pipe; its cell is the
    // middle pipe length, so that a pipe's band meets only a few cells.
    std::vector<double> lengths;
    for (const pipe_ends& p : pipes) lengths.push_back(dist(p.e1, p.e2));
    std::nth_element(lengths.begin(), lengths.begin() + (long)(lengths.size() / 2), lengths.end());
    const pt_grid* g = pt_grid_of(tcnpt, ZT_T("PT"), lengths[lengths.size() / 2]);
    if (!g) return list_free(result);
    for (const pipe_ends& p : pipes)
      if (branch_pts(g, p.e1, p.e2, p.lp_en) != RTNORM) return list_free(result);
  }
  tcmp_line->curr = tcmp_line->head;
  return result;
}

int build_lpt(list_cell* list, dbf* lpt, short diam_flag) {
  if (!lpt) return RTERROR;
  for (list_cell* el = list; el; el = el->cdr) {
    list_cell* lp_en = el->car;
    if (!lp_en) {
      acutPrintf(ZT_T("\n**INTERNAL ERROR: lp_en == NULL 1"));
      return RTERROR;
    }
    if (!lp_en->cdr) {
      acutPrintf(ZT_T("\n**INTERNAL ERROR: lp_pt == NULL 2"));
      return RTERROR;
    }
    int k = 1;
    for (list_cell* lp_pt = lp_en->cdr; lp_pt; lp_pt = lp_pt->cdr, k++) {
      if (diam_flag && !lp_pt->car) {
        acutPrintf(ZT_T("\n**INTERNAL ERROR: lp_diam == NULL 3"));
        return RTERROR;
      }
      if (dbf_append(lpt) != RTNORM) {
        acutPrintf(ZT_T("\n**INTERNAL ERROR: dbf_append(lpt) != RTNORM"));
        return RTERROR;
      }
      if (dbf_replace(ZT_T("PT"), lp_pt, lpt) != RTNORM) {
        acutPrintf(ZT_T("\n**INTERNAL ERROR: dbf_replace('PT', lp_pt, lpt) != RTNORM-lp_pt->restype=%d-"),
                   lp_pt->restype);
        return RTERROR;
      }
      if (dbf_replace(ZT_T("EN"), lp_en, lpt) != RTNORM) {
        acutPrintf(ZT_T("\n**INTERNAL ERROR: dbf_replace('EN', lp_en, lpt) != RTNORM"));
        return RTERROR;
      }
      if (diam_flag && dbf_replace(ZT_T("DIAM"), lp_pt->car, lpt) != RTNORM) return RTERROR;
      zt_char d[12];
      zt_snprintf(d, 12, ZT_T("%d"), k);
      list_cell* dv = build_list(RTSTR, d, 0);
      int rc = dv ? dbf_replace(ZT_T("D"), dv, lpt) : RTERROR;
      list_free(dv);
      if (rc != RTNORM) {
        acutPrintf(ZT_T("\n**INTERNAL ERROR: dbf_replace('D', field, lpt) != RTNORM"));
        return RTERROR;
      }
    }
  }
  return RTNORM;
}
