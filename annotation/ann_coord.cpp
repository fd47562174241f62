// North/east coordinate texts and the 3D coordinate annotation: two texts
// on leader lines at right angles, in the UCS moved to the picked point.
#include <cmath>

#include "annotation/ann_engine.h"
#include "annotation/ann_text.h"
#include "cadkit/ent.h"
#include "cadkit/hcmd.h"
#include "cadkit/msgbox.h"
#include "cadkit/ucs.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {
// Degrees by which the north angle may miss a table value: 89.9995 still counts as 90.
const double k_ang_tol = 0.001;

// Letters of message 332: north, south, east, west.
zt_char letter(int i) {
  // A message with fewer than four letters yields "?" instead of a read past its end.
  const zt_char* m = msg_text(332);
  return m && (int)zt_strlen(m) > i ? m[i] : ZT_T('?');
}
// Positions in message 332, whose letters must keep this order.
const int N = 0, S = 1, E = 2, W = 3;
}  // namespace

// Both texts are emptied first, so they are blank after any later failure.
int coord_ne_text(double north, const ads_point pt, zt_char* t1, zt_char* t2) {
  if (!pt || !t1 || !t2) return RTERROR;
  t1[0] = t2[0] = 0;
  // Letters for x >= 0 / x < 0 and y >= 0 / y < 0, per north angle.
  static const int k_angles[4] = {0, 90, 180, -90};
  // The row is the north angle and the column the sign of the coordinate. With north at 90, x
  // -1200 and y 300, row 1 gives N for the negative x and E for the positive y, so in millimetres
  // the texts read "N 1200" and "E 300".
  static const int k_first[4][2] = {{E, W}, {S, N}, {W, E}, {N, S}};
  static const int k_second[4][2] = {{N, S}, {E, W}, {S, N}, {W, E}};
  int a = -1;
  for (int i = 0; i < 4; i++)
    if (std::fabs(north - k_angles[i]) < k_ang_tol) a = i;
  if (a < 0) {
    ok_help_1(dcl_id, msg_text(446), msg_text(1003), ZT_T("north_err"));
    return RTERROR;
  }
  zt_char nx[ANN_COORD_CAP], ny[ANN_COORD_CAP];
  // The letter already carries the sign, so the length is written without one.
  if (ann_len_text(std::fabs(pt[0]), 0, nx, ANN_COORD_CAP) != RTNORM) return RTERROR;
  if (ann_len_text(std::fabs(pt[1]), 0, ny, ANN_COORD_CAP) != RTNORM) return RTERROR;
  zt_char l1[2] = {letter(k_first[a][pt[0] < 0 ? 1 : 0]), 0};
  zt_char l2[2] = {letter(k_second[a][pt[1] < 0 ? 1 : 0]), 0};
  zt_snprintf(t1, ANN_COORD_CAP, ZT_T("%s %s"), l1, nx);
  zt_snprintf(t2, ANN_COORD_CAP, ZT_T("%s %s"), l2, ny);
  return RTNORM;
}

int ann_coords_3d(double north, const zt_char* type, const ann_style* st, const ads_point pt,
                  const ads_point pick, ads_name text_ss, ads_name line_ss, short fixed_h) {
  if (!type || !st || !pt || !pick) return RTERROR;
  zt_char t[2][ANN_COORD_CAP];
  if (zt_strcmp(type, ZT_T("3D_COG")) == 0) {
    if (coord_ne_text(north, pt, t[0], t[1]) != RTNORM) return RTERROR;
  } else {
    // Without direction letters the sign itself must show on which side of the origin the point
    // lies.
    if (ann_len_text(pt[0], 1, t[0], ANN_COORD_CAP) != RTNORM) return RTERROR;
    if (ann_len_text(pt[1], 1, t[1], ANN_COORD_CAP) != RTNORM) return RTERROR;
  }
  // The UCS is still moved, and after the second pass turned, when this function returns.
  if (ucs_origin(pick) != RTNORM) return RTERROR;
  const double h = st->th;
  // For a text height of 2.5 the line starts 25 to the left of the point and the text sits 1.25
  // above it.
  ads_point a = {-10.0 * h, 0, 0}, o = {0, 0, 0}, tp = {-10.0 * h, h / 2.0, 0};
  for (int i = 0; i < 2; i++) {
    // The second pass reuses the same points after a quarter turn, which puts its line and text at
    // a right angle to the first.
    if (i == 1 && ucs_axis(ZT_T("_Z"), 90) != RTNORM) return RTERROR;
    // ss_add_last takes the newest entity, so it must directly follow each drawing call.
    if (draw_line(a, o) != RTNORM || ss_add_last(line_ss) != RTNORM) return RTERROR;
    if (draw_text(fixed_h, tp, 0, h, t[i]) != RTNORM || ss_add_last(text_ss) != RTNORM) return RTERROR;
  }
  return RTNORM;
}
