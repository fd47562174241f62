// Slope and skew marks of a run, and the reference block with its legs:
// which mark a run gets from its model direction, the slope symbol, the
// triangle of a run skewed in one plane and the box of one skewed in
// space, each leg a dimension of model lengths.
#include <cmath>

#include "cadkit/att.h"
#include "cadkit/ent.h"
#include "cadkit/hcmd.h"
#include "cadkit/msgbox.h"
#include "cadkit/trans.h"
#include "cadkit/ucs.h"
#include "host/db.h"
#include "host/files.h"
#include "host/ss.h"
#include "isomto/dim_marks.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

const double k_pi = 3.14159265358979323846;

double dist(const double* a, const double* b) {
  double dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

dim_pt pt(const double* p) { return {p[0], p[1], p[2]}; }

// A missing mark drawing: a box with the path and the same line.
int missing(const zt_char* path, const zt_char* help_key) {
  zt_char title[200], text[ZT_PATH_CAP + 8];
  zt_snprintf(title, 200, ZT_T("%s %s"), msg_text(445), msg_text(23));
  zt_snprintf(text, ZT_PATH_CAP + 8, ZT_T("%s.DWG"), path);
  ok_help_1(dcl_id, title, text, help_key);
  acutPrintf(ZT_T("\n%s %s"), title, text);
  return RTERROR;
}

int sym_path(const zt_char* folder, const zt_char* name, zt_char* path, size_t cap) {
  zt_snprintf(path, cap, ZT_T("%s\\%s"), folder, name);
  zt_char file[ZT_PATH_CAP + 8], found[ZT_PATH_CAP + 8];
  zt_snprintf(file, ZT_PATH_CAP + 8, ZT_T("%s.DWG"), path);
  return acedFindFile(file, found, ZT_PATH_CAP + 8);
}

// The inserted mark onto the dimension layer and into the set.
int placed(dim_style* st, ads_name ins) {
  if (acdbEntLast(ins) != RTNORM || ent_set_layer(ins, iso_def.dim_ly) != RTNORM) return RTERROR;
  if (st->add && acedSSAdd(ins, st->sel, st->sel) != RTNORM) return RTERROR;
  return RTNORM;
}

// One leg from sheet point a to b with model points q1, q2; the side from
// the run's end code (or the code of the point c) and the code of d.
int leg(const ads_point a, const ads_point b, const ads_point q1, const ads_point q2, int code1, const double* c1pt,
        int code2, const double* c2pt, dim_style* st, double off) {
  if (dist(a, b) <= gen_def.to_dim) return RTNORM;
  ads_point far_pt;
  int axis = 0, facing = 0, side = 0;
  if (dim_plane_set(a, b, far_pt, &axis, &facing) != RTNORM) return RTERROR;
  if (c1pt && dir_code(c1pt, &code1) != RTNORM) return RTERROR;
  if (c2pt && dir_code(c2pt, &code2) != RTNORM) return RTERROR;
  if (dim_orien(code1, code2, axis, facing, &side) != RTNORM) return RTERROR;
  st->facing = (short)facing;
  return dim_chain_draw({pt(q1), pt(q2)}, {pt(a), pt(b)}, st, side, off);
}

}  // namespace

int run_marks(const std::vector<dim_pt>& p3, const std::vector<dim_pt>& ps, dim_style* st, int ec1, int ec2,
              double off, short run_flag, const zt_char* ref) {
  if (p3.size() < 2 || ps.size() < 2) return RTERROR;
  const double* p1 = p3.front().data();
  const double* p2 = p3.back().data();
  const double* s1 = ps.front().data();
  const double* s2 = ps.back().data();
  const double k = std::tan(iso_def.dim_a2 * k_pi / 180.0);
  const double l = dist(p1, p2);
  const double lh = std::hypot(p1[0] - p2[0], p1[1] - p2[1]);
  const double dz = std::fabs(p1[2] - p2[2]);
  const double slope = lh > 0.1 ? dz / lh : 0;
  const double rz = dz - l * k;
  bool sloped = false;
  if (rz <= 0 && slope >= iso_def.dim_a3 / 100) {
    if (slope_mark(s1, s2, slope * 100, st) != RTNORM) return RTERROR;
    sloped = true;
  }
  const double rx = std::fabs(p1[0] - p2[0]) - l * k, ry = std::fabs(p1[1] - p2[1]) - l * k;
  if (run_flag && (rx <= 0) + (ry <= 0) + (rz <= 0) >= 2) return RTNORM;
  int kind = 4;
  // A sloped run skewed in the horizontal plane is skewed in space: it gets
  // the box, like the sloped runs that kinds 2 and 3 leave out.
  if (!run_flag || (rx >= 0 && ry >= 0 && rz < 0 && !sloped)) kind = 1;
  else if (rx >= 0 && ry < 0 && rz >= 0 && !sloped) kind = 2;
  else if (rx < 0 && ry >= 0 && rz >= 0 && !sloped) kind = 3;
  ads_point e = {s1[0], s1[1], s1[2]};
  if (kind == 3) e[1] = s2[1];
  else e[0] = s2[0];
  if (kind == 4) return skew3_mark(s1, s2, e, p1, p2, st, ec1, ec2, off);
  return skew_mark(kind, s1, s2, e, p1, p2, st, ec1, ec2, off, run_flag, ref);
}

int slope_mark(const ads_point s1, const ads_point s2, double slope, dim_style* st) {
  ads_point m = {(s1[0] + s2[0]) / 2, (s1[1] + s2[1]) / 2, (s1[2] + s2[2]) / 2 + 2 * iso_def.dim_ti};
  ads_point u = {s1[0], s1[1], s1[2] + 10};
  ads_point v1, v2;
  if (ucs_view() != RTNORM || trans_pt(s1, 0, 1, v1) != RTNORM || trans_pt(s2, 0, 1, v2) != RTNORM ||
      ucs_prev() != RTNORM)
    return RTERROR;
  const double* left = v1[0] > v2[0] ? s2 : s1;
  const double* right = left == s1 ? s2 : s1;
  int n = left[2] > right[2] ? 1 : 2;
  if (ucs_world() != RTNORM || ucs_3pt(left, right, u) != RTNORM) return RTERROR;
  zt_char name[16], path[ZT_PATH_CAP];
  zt_snprintf(name, 16, ZT_T("ISO_SLP%d"), n);
  if (sym_path(path_iso, name, path, ZT_PATH_CAP) != RTNORM) return missing(path, ZT_T("iso_slp"));
  ads_point mu;
  ads_name ins;
  if (trans_pt(m, 0, 1, mu) != RTNORM || dim_insert(path, mu, 1, 1, 1, 0) != RTNORM || placed(st, ins) != RTNORM)
    return RTERROR;
  zt_char text[40];
  zt_snprintf(text, 40, ZT_T("%% %.2f"), slope);
  att_set(ins, ZT_T("ANNO"), text, 0);
  return RTNORM;
}

int skew_mark(int kind, const ads_point s1, const ads_point s2, const ads_point e, const ads_point p1,
              const ads_point p2, dim_style* st, int ec1, int ec2, double off, short run_flag, const zt_char* ref) {
  if (ucs_world() != RTNORM) return RTERROR;
  zt_char path[ZT_PATH_CAP];
  double xs = 1, ys = 1;
  bool x_leg = true, y_leg = true;
  if (!run_flag) {
    if (ucs_origin(s2) != RTNORM) return RTERROR;
    if (sym_path(path_isoe, ZT_T("ISO_PTREF"), path, ZT_PATH_CAP) != RTNORM) return missing(path, ZT_T("iso_ptrefe"));
    x_leg = std::fabs(p1[0] - p2[0]) >= gen_def.to_dim;
    y_leg = std::fabs(p1[1] - p2[1]) >= gen_def.to_dim;
  } else {
    if (ucs_3pt(e, s1, s2) != RTNORM) return RTERROR;
    xs = dist(e, s1);
    ys = dist(e, s2);
    if (sym_path(path_iso, ZT_T("ISO_PRJ2"), path, ZT_PATH_CAP) != RTNORM) return missing(path, ZT_T("iso_ptrefe"));
  }
  const ads_point o = {0, 0, 0};
  ads_name ins;
  if (dim_insert(path, o, xs > 0 ? xs : 1, ys > 0 ? ys : 1, 1, 0) != RTNORM || placed(st, ins) != RTNORM)
    return RTERROR;
  if (!run_flag) att_set(ins, ZT_T("PTREF"), ref ? ref : ZT_T(""), 0);
  ads_point c = {p1[0], p1[1], p1[2]};
  if (kind == 3) c[1] = p2[1];
  else c[0] = p2[0];
  if (x_leg && leg(s1, e, p1, c, ec1, nullptr, 0, s2, st, off) != RTNORM) return RTERROR;
  if (y_leg && leg(e, s2, c, p2, 0, s1, ec2, nullptr, st, off) != RTNORM) return RTERROR;
  return RTNORM;
}

int skew3_mark(const ads_point s1, const ads_point s2, const ads_point e, const ads_point p1, const ads_point p2,
               dim_style* st, int ec1, int ec2, double off) {
  const ads_point r = {s2[0], s2[1], s1[2]};
  if (ucs_world() != RTNORM) return RTERROR;
  zt_char path[ZT_PATH_CAP];
  if (sym_path(path_iso, ZT_T("ISO_PRJ3"), path, ZT_PATH_CAP) != RTNORM) {
    acutPrintf(ZT_T("\n%s %s %s.DWG"), msg_text(447), msg_text(23), path);
    return RTERROR;
  }
  // A sheet extent of 0 (a flat sheet has no depth) keeps the scale 1: the
  // host takes no zero scale.
  double sc[3];
  for (int k = 0; k < 3; k++) sc[k] = std::fabs(s2[k] - s1[k]) > 1e-9 ? s2[k] - s1[k] : 1;
  ads_name ins;
  if (dim_insert(path, s1, sc[0], sc[1], sc[2], 0) != RTNORM || placed(st, ins) != RTNORM) return RTERROR;
  const ads_point c1 = {p2[0], p1[1], p1[2]}, c2 = {p2[0], p2[1], p1[2]};
  if (leg(s1, e, p1, c1, ec1, nullptr, 0, r, st, off) != RTNORM) return RTERROR;
  if (leg(e, r, c1, c2, 0, s1, 0, s2, st, off) != RTNORM) return RTERROR;
  return leg(r, s2, c2, p2, 0, e, ec2, nullptr, st, off);
}
