// The plane of a dimension run, the end codes of its end components and
// the side and turn of its dimensions.
#include <cmath>

#include "base/list.h"
#include "cadkit/trans.h"
#include "cadkit/ucs.h"
#include "isomto/dim_draw.h"
#include "records/globals.h"

namespace {

// Side tables by axis kind group (0 and 1, 2, 3), end code 1 (row) and
// end code 2 (column).
const signed char k_side[3][5][5] = {
    {{-1, -1, -1, 1, 1}, {-1, -1, -1, -1, -1}, {-1, -1, -1, -1, -1}, {-1, -1, -1, 1, 1}, {1, 1, -1, 1, 1}},
    {{-1, -1, -1, 1, 1}, {-1, -1, -1, -1, 1}, {-1, -1, -1, -1, -1}, {1, -1, -1, 1, 1}, {1, 1, -1, 1, 1}},
    {{1, 1, -1, -1, 1}, {1, 1, 1, -1, 1}, {-1, -1, -1, -1, -1}, {-1, -1, -1, -1, 1}, {1, 1, -1, -1, 1}},
};
const short k_angle[3][5][5] = {
    {{0, 0, 0, 0, 0}, {0, 0, 0, 0, -90}, {0, 0, 0, 0, -90}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
    {{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, -90}, {0, 0, 0, 0, 0}, {0, 0, -90, 0, 0}},
    {{90, 90, 0, 90, 0}, {90, 90, 90, 90, 0}, {0, 0, 0, 0, 0}, {90, 0, 0, 90, 0}, {90, 90, 90, 90, 0}},
};

int group(int axis) { return axis <= 1 ? 0 : axis - 1; }
bool code_ok(int c) { return c >= 0 && c <= 4; }

}  // namespace

int dim_orien_side(int axis, int c1, int c2) {
  if (axis < 0 || axis > 3 || !code_ok(c1) || !code_ok(c2)) return 0;
  return k_side[group(axis)][c1][c2];
}

double dim_orien_angle(int axis, int c1, int c2) {
  if (axis < 0 || axis > 3 || !code_ok(c1) || !code_ok(c2)) return 0;
  return k_angle[group(axis)][c1][c2];
}

int dim_plane_set(const ads_point i, const ads_point j, ads_point far_pt, int* axis, int* facing) {
  const double tol = 5 * gen_def.to_dim;
  const ads_point o = {0, 0, 0}, px = {1, 0, 0}, py = {0, 1, 0};
  ads_point so, sx, sy;
  if (trans_pt(o, 0, 2, so) != RTNORM || trans_pt(px, 0, 2, sx) != RTNORM || trans_pt(py, 0, 2, sy) != RTNORM)
    return RTERROR;
  bool x_right = sx[0] > so[0], y_right = sy[0] > so[0];
  bool screen = x_right != y_right;
  if (ucs_world() != RTNORM || ucs_3pt(i, j, nullptr) != RTNORM || ucs_axis(ZT_T("_X"), 90) != RTNORM)
    return RTERROR;
  const ads_point back = {-1000, 0, 0};
  if (trans_pt(back, 1, 0, far_pt) != RTNORM) return RTERROR;
  double dx = std::fabs(j[0] - i[0]), dy = std::fabs(j[1] - i[1]), dz = std::fabs(j[2] - i[2]);
  int k = dy <= tol && dz <= tol ? 1 : dx <= tol && dz <= tol ? 2 : dx <= tol && dy <= tol ? 3 : 0;
  if (screen && (k == 1 || k == 2)) k = 3 - k;
  *axis = k;
  ads_point di, dj;
  if (trans_pt(i, 0, 2, di) != RTNORM || trans_pt(j, 0, 2, dj) != RTNORM) return RTERROR;
  *facing = k == 3 ? di[1] > dj[1] : di[0] > dj[0];
  if (*facing && ucs_axis(ZT_T("_Y"), 180) != RTNORM) return RTERROR;
  if (k == 3) {
    const ads_point uy = {0, 1, 0};
    ads_point dy_pt;
    if (trans_pt(uy, 1, 2, dy_pt) != RTNORM) return RTERROR;
    bool right = dy_pt[0] > di[0], above = dy_pt[1] > di[1], below = dy_pt[1] < di[1];
    double a = right && above ? 90 : right ? 180 : below ? 270 : 0;
    if (a != 0 && ucs_axis(ZT_T("_X"), a) != RTNORM) return RTERROR;
  }
  return RTNORM;
}

int dir_code(const ads_point p, int* code) {
  ads_point u;
  if (trans_pt(p, 0, 1, u) != RTNORM) return RTERROR;
  const double t = gen_def.to_dim, ax = std::fabs(u[0]), ay = std::fabs(u[1]);
  if (ax <= t && ay <= t) *code = 0;
  else if (ax < ay) *code = u[1] <= 0 ? 1 : 3;
  else if (ax > ay) *code = u[0] > 0 ? 2 : 4;
  else *code = 0;
  return RTNORM;
}

int dim_end_code(int ncp, zt_char ord, int conn, int* code, const list_cell* es) {
  *code = 0;
  if (ord == ZT_T('1') || ncp == 1) return RTNORM;
  int pos = conn == 1 || conn == 3 ? 2 : 1;
  const list_cell* c = es ? es->cdr : nullptr;
  for (int k = 1; c && k < pos; k++) c = c->cdr;
  if (!c) return RTERROR;
  return dir_code(c->resval.rpoint, code);
}

int dim_orien(int c1, int c2, int axis, int facing, int* side) {
  if (axis < 0 || axis > 3) return RTERROR;
  if (facing) {
    int t = c1;
    c1 = c2;
    c2 = t;
  }
  *side = dim_orien_side(axis, c1, c2);
  if (!*side) return RTERROR;
  return ucs_axis(ZT_T("_X"), dim_orien_angle(axis, c1, c2));
}
