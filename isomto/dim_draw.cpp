// Single dimensions and chains of them, and the ISOD blocks that wrap
// dimensions and marks.
#include <cmath>

#include "base/imperial.h"
#include "cadkit/ent.h"
#include "cadkit/hcmd.h"
#include "cadkit/trans.h"
#include "catalogue/line.h"
#include "host/cmd.h"
#include "host/db.h"
#include "host/ss.h"
#include "isomto/dim_draw.h"
#include "records/globals.h"

namespace {

const int k_name_cap = 40;

struct ss_guard {
  ads_name ss = {0, 0};
  bool open = false;
  ~ss_guard() {
    if (open) acedSSFree(ss);
  }
};

long isod_next = 0;  // the number of the next ISOD block, 0 when not known

bool block_exists(const zt_char* name) {
  struct resbuf* b = acdbTblSearch(ZT_T("BLOCK"), name, 0);
  if (b) acutRelRb(b);
  return b != nullptr;
}

}  // namespace

void dim_isod_reset() { isod_next = 0; }

int dim_isod_name(zt_char* out, size_t cap) {
  if (isod_next <= 0) {
    if (new_block_name(ZT_T("ISOD"), out, cap) != RTNORM) return RTERROR;
    isod_next = zt_strtol(out + 4, nullptr, 10) + 1;
    return RTNORM;
  }
  for (;; isod_next++) {
    int n = zt_snprintf(out, cap, ZT_T("ISOD%ld"), isod_next);
    if (n < 0 || (size_t)n >= cap) return RTERROR;
    if (!block_exists(out)) break;
  }
  isod_next++;
  return RTNORM;
}

int dim_ss_last(ads_name ss) {
  ads_name e;
  if (ent_last(e) != RTNORM) return RTERROR;
  return acedSSAdd(e, ss, ss);
}

int dim_wrap(ads_name ss, const zt_char* layer, short add, ads_name sel) {
  int rc = ss_set_layer(ss, layer);
  zt_char name[k_name_cap];
  if (rc == RTNORM) rc = dim_isod_name(name, k_name_cap);
  const ads_point o = {0, 0, 0};
  if (rc == RTNORM)
    rc = acedCommandS(RTSTR, ZT_T("_-BLOCK"), RTSTR, name, RT3DPOINT, o, RTPICKS, ss, RTSTR, ZT_T(""), RTNONE);
  acedSSFree(ss);
  ss[0] = ss[1] = 0;
  if (rc != RTNORM) return RTERROR;
  ads_name ins;
  if (insert_blk(name, o, 1, 1, 1, 0) != RTNORM || acdbEntLast(ins) != RTNORM || ent_set_layer(ins, layer) != RTNORM)
    return RTERROR;
  if (add && acedSSAdd(ins, sel, sel) != RTNORM) return RTERROR;
  return RTNORM;
}

int dim_insert(const zt_char* path, const ads_point pt, double xs, double ys, double zs, double rot_deg) {
  const zt_char* name = path;
  for (const zt_char* c = path; *c; c++)
    if (*c == ZT_T('\\')) name = c + 1;
  struct resbuf* b = acdbTblSearch(ZT_T("BLOCK"), name, 0);
  if (b) acutRelRb(b);
  return insert_blk(b ? name : path, pt, xs, ys, zs, rot_deg);
}

void dim_len_text(double v, zt_char* out, size_t cap) {
  if (gen_def.dim_mm_inc != 0 && mm_to_imperial(v, gen_def.dim_mm_inc, gen_def.dim_inc_pr, out, cap) == RTNORM) return;
  zt_snprintf(out, cap, ZT_T("%.0f"), v);
}

int dim_draw(const ads_point a, const ads_point b, double value, const dim_style* st, int h, double d, double e,
             int foot) {
  const double l = std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                             (a[2] - b[2]) * (a[2] - b[2]));
  zt_char text[64];
  dim_len_text(value, text, 64);
  ss_guard g;
  if (acedSSAdd(nullptr, nullptr, g.ss) != RTNORM) return RTERROR;
  g.open = true;
  auto line = [&](const ads_point p, const ads_point q) {
    return draw_line(p, q) == RTNORM && dim_ss_last(g.ss) == RTNORM;
  };
  for (const double* p : {a, b}) {
    ads_point p1 = {p[0], p[1] + e, p[2]}, p2 = {p[0], p[1] + e - d, p[2]};
    if (!line(p1, p2)) return RTERROR;
  }
  const bool long_dim = l > iso_def.dim_sp;
  if (long_dim) {
    if (!line(a, b)) return RTERROR;
    if (st->arrows && st->arrow) {
      if (dim_insert(st->arrow, a, 1, 1, 1, st->facing ? 180 : 0) != RTNORM || dim_ss_last(g.ss) != RTNORM ||
          dim_insert(st->arrow, b, 1, 1, 1, st->facing ? 0 : 180) != RTNORM || dim_ss_last(g.ss) != RTNORM)
        return RTERROR;
    }
  }
  if (foot && iso_def.frm_of_n == 1) {
    ads_point fa = {a[0], a[1] - d, a[2]}, fb = {b[0], b[1] - d, b[2]};
    if (!line(fa, fb)) return RTERROR;
  }
  ads_point tp = {(a[0] + b[0]) / 2, a[1] + iso_def.dim_ti, 0};
  if (!long_dim) tp[1] = h > 0 ? a[1] + iso_def.dim_ti / 2 + e : a[1] - iso_def.dim_ti / 2 + e - iso_def.dim_th;
  if (draw_text_j(st->fixed_h, ZT_T("_C"), tp, 0, iso_def.dim_th, text) != RTNORM || dim_ss_last(g.ss) != RTNORM)
    return RTERROR;
  g.open = false;
  return dim_wrap(g.ss, iso_def.dim_ly, st->add, const_cast<dim_style*>(st)->sel);
}

int dim_chain_draw(const std::vector<dim_pt>& p3, const std::vector<dim_pt>& ps, const dim_style* st, int h,
                   double off) {
  if (p3.size() < 2 || ps.size() < 2) return RTERROR;
  const double d = (std::fabs(off) > 0.01 ? off : iso_def.dim_ds) * h, e = d / 5;
  ads_point prev;
  if (trans_pt(ps[0].data(), 0, 1, prev) != RTNORM) return RTERROR;
  prev[1] += d;
  size_t n = p3.size() < ps.size() ? p3.size() : ps.size();
  for (size_t k = 1; k < n; k++) {
    ads_point cur;
    if (trans_pt(ps[k].data(), 0, 1, cur) != RTNORM) return RTERROR;
    cur[1] += d;
    const dim_pt &q0 = p3[k - 1], &q1 = p3[k];
    double v = std::sqrt((q1[0] - q0[0]) * (q1[0] - q0[0]) + (q1[1] - q0[1]) * (q1[1] - q0[1]) +
                         (q1[2] - q0[2]) * (q1[2] - q0[2]));
    if (dim_draw(prev, cur, v, st, h, d, e, 0) != RTNORM) return RTERROR;
    prev[0] = cur[0];
    prev[1] = cur[1];
    prev[2] = cur[2];
  }
  return RTNORM;
}
