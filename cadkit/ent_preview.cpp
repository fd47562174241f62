// Temporary vector previews drawn with the host's acedGrDraw, highlighted.
#include "cadkit/ent.h"
#include "cadkit/sysvar.h"
#include "host/db.h"

namespace {
void vec(double x0, double y0, double z0, double x1, double y1, double z1, int color) {
  const ads_point a = {x0, y0, z0}, b = {x1, y1, z1};
  acedGrDraw(a, b, color, 1);
}
}  // namespace

void grdraw_cross(const ads_point pt, int color, double size_pct) {
  double vs = 0;
  if (!pt || get_sysvar_real(ZT_T("VIEWSIZE"), &vs) != RTNORM) return;
  double h = vs * size_pct / 100;
  vec(pt[0], pt[1] - h, pt[2], pt[0], pt[1] + h, pt[2], color);
  vec(pt[0] - h, pt[1], pt[2], pt[0] + h, pt[1], pt[2], color);
}

void grdraw_rect(const ads_point c, int color, double width, double height) {
  if (!c) return;
  double x0 = c[0] - width / 2, x1 = c[0] + width / 2, y0 = c[1] - height / 2, y1 = c[1] + height / 2;
  vec(x0, y0, 0, x1, y0, 0, color);
  vec(x1, y0, 0, x1, y1, 0, color);
  vec(x1, y1, 0, x0, y1, 0, color);
  vec(x0, y1, 0, x0, y0, 0, color);
}

void grdraw_box3d(const ads_point b, int color, double x0, double x1, double y0, double y1, double z1, double z0) {
  if (!b) return;
  const double xs[2] = {b[0] + x0, b[0] + x1}, ys[2] = {b[1] + y0, b[1] + y1}, zs[2] = {b[2] + z0, b[2] + z1};
  // The corners of a rectangle in order round it.
  const int cx[4] = {0, 1, 1, 0}, cy[4] = {0, 0, 1, 1};
  for (int level = 0; level < 2; level++)
    for (int k = 0; k < 4; k++) {
      int n = (k + 1) % 4;
      vec(xs[cx[k]], ys[cy[k]], zs[level], xs[cx[n]], ys[cy[n]], zs[level], color);
    }
  for (int k = 0; k < 4; k++) vec(xs[cx[k]], ys[cy[k]], zs[0], xs[cx[k]], ys[cy[k]], zs[1], color);
}
