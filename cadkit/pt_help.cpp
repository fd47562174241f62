#include "cadkit/pt_help.h"

#include "cadkit/trans.h"
#include "host/geom.h"
#include "host/ss.h"

namespace {

const double min_len = 0.0001;

// The offset (b - a) * d / |ab| from b, forward (+1) or back (-1).
int pt_dist_dir(const ads_real* a, const ads_real* b, double d, ads_real* out, double dir) {
  if (!a || !b || !out) return RTERROR;
  double len = acutDistance(a, b);
  if (!(len > min_len)) return RTERROR;
  for (int i = 0; i < 3; i++) out[i] = b[i] + dir * (b[i] - a[i]) * d / len;
  return RTNORM;
}

}  // namespace

int pt_dist_fwd(const ads_real* a, const ads_real* b, double d, ads_real* out) {
  return pt_dist_dir(a, b, d, out, 1.0);
}

int pt_dist_back(const ads_real* a, const ads_real* b, double d, ads_real* out) {
  return pt_dist_dir(a, b, d, out, -1.0);
}

void bbox_add_ucs(const ads_real* pt, ads_real* ll, ads_real* ur) {
  if (!pt || !ll || !ur) return;
  ads_point p;
  if (trans_pt(pt, 0, 1, p) != RTNORM) return;
  for (int k = 0; k < 2; k++) {
    if (p[k] < ll[k]) ll[k] = p[k];
    if (p[k] > ur[k]) ur[k] = p[k];
  }
}

int cwin_empty(const ads_real* centre, double w, double h) {
  if (!centre) return RTERROR;
  ads_point p1 = {centre[0] - w / 2.0, centre[1] - h / 2.0, 0.0};
  ads_point p2 = {centre[0] + w / 2.0, centre[1] + h / 2.0, 0.0};
  ads_name ss;
  int rc = acedSSGet(ZT_T("_C"), p1, p2, nullptr, ss);
  if (rc == RTERROR) return RTNORM;  // nothing found
  if (rc == RTNORM) acedSSFree(ss);
  return RTERROR;
}
