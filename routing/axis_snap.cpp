// axis_snap: a position on a pipe's axis, from a pick beside the pipe or
// from the crossing of a line with the axis.
#include <cmath>

#include "cadkit/msgbox.h"
#include "cadkit/trans.h"
#include "cadkit/ucs.h"
#include "cadkit/xdata.h"
#include "host/geom.h"
#include "records/globals.h"
#include "records/msg_table.h"
#include "routing/point_pick.h"

namespace {

// A position closer than 10 to an end of a pipe of length len is put to
// the user (Cancel focused); RTNORM when accepted or not near an end.
int near_end_ok(double x, double len, const zt_char* help) {
  if (x >= 10 && x <= len - 10) return RTNORM;
  return ok_can_hlp_1(dcl_id, msg_text(446), msg_text(1025), help, 2);
}

}  // namespace

int axis_snap(const ads_point p1, const ads_point p2, short kind, cnpt_rec* target, const ads_point p3,
              int32_t* rotated, double* angle) {
  if (rotated) *rotated = 0;
  if (angle) *angle = 0;
  if (kind < 1 || kind > 3 || !target || !p1 || (kind == 2 && !p2) || (kind == 3 && !p3)) return RTERROR;
  // 1-2: the pipe's axis from D1 to D2 as the X axis of a UCS.
  ads_point d1, d2, u1, u2;
  if (xdata_get_pt(target->ent, app_zt, ZT_T("D1"), 1011, d1) != RTNORM ||
      xdata_get_pt(target->ent, app_zt, ZT_T("D2"), 1011, d2) != RTNORM)
    return RTERROR;
  double len = acutDistance(d1, d2);
  if (trans_pt(d1, 0, 1, u1) != RTNORM || trans_pt(d2, 0, 1, u2) != RTNORM || ucs_3pt(u1, u2, nullptr) != RTNORM)
    return RTERROR;
  ads_point a;
  if (trans_pt(kind == 3 ? p3 : p1, 0, 1, a) != RTNORM) return RTERROR;
  ads_point found;
  if (kind != 2) {
    // 3: the projection of point 1 or point 3.
    if (kind == 1 && std::fabs(a[1]) <= 0.01 && std::fabs(a[2]) <= 0.01) {
      ok_1(dcl_id, msg_text(446), msg_text(1061));
      return RTERROR;
    }
    if (near_end_ok(a[0], len, kind == 1 ? ZT_T("snap_axis0") : ZT_T("snap_axis1")) != RTNORM) return RTERROR;
    ads_point on = {a[0], 0, 0};
    if (trans_pt(on, 1, 0, found) != RTNORM) return RTERROR;
    if (kind == 3) {
      // The angle of the approach from point 1 to the axis: between the
      // projected point and point 1, whose own foot point 3 need not be.
      ads_point b;
      if (trans_pt(p1, 0, 1, b) != RTNORM) return RTERROR;
      double ang = acutAngle(on, b);
      if (angle) *angle = ang;
      if (rotated && std::fabs(ang) > gen_def.to_ang) *rotated = 1;
    }
  } else {
    // 4: the crossing of the line through points 1 and 2 with the axis.
    ads_point b;
    if (trans_pt(p2, 0, 1, b) != RTNORM) return RTERROR;
    double dy = b[1] - a[1], dx = b[0] - a[0];
    if (std::fabs(dy) <= gen_def.to_dim) {
      ok_help_1(dcl_id, msg_text(446), msg_text(1030), ZT_T("snap_axis2"));
      return RTERROR;
    }
    // A line at right angles to the axis (dx 0) crosses it below its
    // first point.
    double x0 = a[0], ang = dy > 0 ? M_PI / 2 : -M_PI / 2;
    if (dx != 0) {
      double m = dy / dx;
      x0 = -(a[1] - m * a[0]) / m;
      ang = std::atan(m);
    }
    if (rotated) *rotated = 1;
    if (angle) *angle = ang;
    if (near_end_ok(x0, len, ZT_T("snap_axis3")) != RTNORM) return RTERROR;
    ads_point on = {x0, 0, 0}, off;
    if (trans_pt(on, 1, 0, found) != RTNORM || ucs_3pt(a, b, nullptr) != RTNORM || trans_pt(found, 0, 1, off) != RTNORM)
      return RTERROR;
    if (std::fabs(off[2]) > gen_def.to_dim) {
      zt_char title[400];
      zt_snprintf(title, 400, ZT_T("%s %s"), msg_text(446), msg_text(1032));
      if (ok_can_hlp_1(dcl_id, title, msg_text(1033), ZT_T("snap_axis4"), 2) != RTNORM) return RTERROR;
    }
  }
  // The position is both the record's point and its connection point,
  // which the placement of a pipe end reads.
  for (int i = 0; i < 3; i++) target->pt[i] = target->pt_cn[i] = found[i];
  return RTNORM;
}
