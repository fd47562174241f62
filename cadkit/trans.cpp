// Point conversions through the host and the object-coordinate helpers.
#include "cadkit/trans.h"

#include <cmath>

#include "base/dump.h"
#include "base/dxf_type.h"
#include "base/list.h"
#include "base/pt.h"
#include "base/rb.h"
#include "cadkit/ucs.h"
#include "host/db.h"
#include "host/geom.h"

namespace {
void code_rb(struct resbuf* rb, int code) {
  rb->rbnext = nullptr;
  rb->restype = RTSHORT;
  rb->resval.rint = (short)code;
}
void ent_rb(struct resbuf* rb, const ads_name ent) {
  rb->rbnext = nullptr;
  rb->restype = RTENAME;
  rb->resval.rlname[0] = ent[0];
  rb->resval.rlname[1] = ent[1];
}

int host_trans(const ads_point in, const struct resbuf* from, const struct resbuf* to, int disp, ads_point out) {
  ads_point p = {in[0], in[1], in[2]}, r;
  if (acedTrans(p, from, to, disp, r) != RTNORM) {
    acutPrintf(ZT_T("\n**ERROR: ads_trans failed"));
    return RTERROR;
  }
  out[0] = r[0], out[1] = r[1], out[2] = r[2];
  return RTNORM;
}

void report_ecs(const ads_point in, const ads_point out, const ads_name ent) {
  pt_print(in, ZT_T("pt1"));
  pt_print(out, ZT_T("pt2"));
  acutPrintf(ZT_T("\n<Entity name: %8I64x>"), (long long)ent[0]);
}

int by_code(const ads_point pt, int from, int to, int disp, ads_point out) {
  if (!pt || !out) return RTERROR;
  struct resbuf f, t;
  code_rb(&f, from);
  code_rb(&t, to);
  return host_trans(pt, &f, &t, disp, out);
}

bool near_axis(const ads_point a, double x, double y, double z) {
  return std::fabs(a[0] - x) <= 1e-4 && std::fabs(a[1] - y) <= 1e-4 && std::fabs(a[2] - z) <= 1e-4;
}
}  // namespace

int trans_pt(const ads_point pt, int from, int to, ads_point out) { return by_code(pt, from, to, 0, out); }

int trans_vec(const ads_point vec, int from, int to, ads_point out) { return by_code(vec, from, to, 1, out); }

int trans_to_ecs(const ads_point pt, int from, const ads_name ent, ads_point out) {
  if (!pt || !ent || !out || (from != 0 && from != 1)) return RTERROR;
  struct resbuf f, t;
  code_rb(&f, from);
  ent_rb(&t, ent);
  ads_point in = {pt[0], pt[1], pt[2]};
  if (host_trans(in, &f, &t, 0, out) != RTNORM) {
    report_ecs(in, out, ent);
    return RTERROR;
  }
  return RTNORM;
}

int trans_from_ecs(const ads_point pt, const ads_name ent, int to, ads_point out) {
  if (!pt || !ent || !out || (to != 0 && to != 1)) return RTERROR;
  struct resbuf f, t;
  ent_rb(&f, ent);
  code_rb(&t, to);
  ads_point in = {pt[0], pt[1], pt[2]};
  if (host_trans(in, &f, &t, 0, out) != RTNORM) {
    report_ecs(in, out, ent);
    return RTERROR;
  }
  return RTNORM;
}

int trans_ms_ps(const ads_point pt, int from, int to_ucs, ads_point out) {
  if (!pt || !out || (from != 0 && from != 1) || (to_ucs != 0 && to_ucs != 1)) return RTERROR;
  ads_point p;
  if (trans_pt(pt, from, 2, p) != RTNORM) return RTERROR;
  if (trans_pt(p, 2, 3, p) != RTNORM) return RTERROR;
  if (to_ucs == 1 && trans_pt(p, 0, 1, p) != RTNORM) return RTERROR;
  out[0] = p[0], out[1] = p[1], out[2] = p[2];
  return RTNORM;
}

int trans_za_wcs(const ads_point pt, const ads_point pz, ads_point out) {
  if (!pt || !pz || !out) return RTERROR;
  if (ucs_save(ZT_T("_VX_AUX")) != RTNORM) return RTERROR;
  static const ads_point world_origin = {0, 0, 0};
  ads_point p;
  int rc = ucs_world();
  if (rc == RTNORM) rc = ucs_za(world_origin, pz);
  if (rc == RTNORM) rc = trans_pt(pt, 1, 0, p);
  // The caller's UCS comes back on every path once it was saved.
  int rest = ucs_restore(ZT_T("_VX_AUX"));
  if (rc != RTNORM || rest != RTNORM) return RTERROR;
  out[0] = p[0], out[1] = p[1], out[2] = p[2];
  return RTNORM;
}

int ent_pt_wcs(const ads_name ent, int code, ads_point out) {
  if (!ent || !out || (code != 10 && code != 11)) return RTERROR;
  struct resbuf* data = acdbEntGet(ent);
  if (!data) return RTERROR;
  ads_point p;
  int rc = rb_get_pt(p, rb_find(code, data));
  rb_release(data);
  if (rc != RTNORM) return RTERROR;
  return trans_from_ecs(p, ent, 0, out);
}

int ent_pt_val(const ads_name ent, int code, list_cell* val) {
  if (!ent || !val || dxf_restype(code) != RT3DPOINT) return RTERROR;
  struct resbuf* data = acdbEntGet(ent);
  if (!data) return RTERROR;
  ads_point p;
  int rc = rb_get_pt(p, rb_find(code, data));
  rb_release(data);
  if (rc != RTNORM || trans_from_ecs(p, ent, 0, p) != RTNORM) return RTERROR;
  pt_round(p);
  return list_set_pt(val, p);
}

void arb_axis_pt(const ads_point pt, const ads_point origin, const ads_point n, int dir, ads_point out) {
  double ax[3];
  if (std::fabs(n[0]) < 1.0 / 64 && std::fabs(n[1]) < 1.0 / 64) {
    ax[0] = n[2], ax[1] = 0, ax[2] = -n[0];
  } else {
    ax[0] = -n[1], ax[1] = n[0], ax[2] = 0;
  }
  double l = std::sqrt(ax[0] * ax[0] + ax[1] * ax[1] + ax[2] * ax[2]);
  if (l > 0) ax[0] /= l, ax[1] /= l, ax[2] /= l;
  double ay[3] = {n[1] * ax[2] - n[2] * ax[1], n[2] * ax[0] - n[0] * ax[2], n[0] * ax[1] - n[1] * ax[0]};
  l = std::sqrt(ay[0] * ay[0] + ay[1] * ay[1] + ay[2] * ay[2]);
  if (l > 0) ay[0] /= l, ay[1] /= l, ay[2] /= l;
  double r[3];
  if (dir) {
    for (int i = 0; i < 3; i++) r[i] = pt[0] * ax[i] + pt[1] * ay[i] + pt[2] * n[i];
  } else {
    r[0] = ax[0] * pt[0] + ax[1] * pt[1] + ax[2] * pt[2];
    r[1] = ay[0] * pt[0] + ay[1] * pt[1] + ay[2] * pt[2];
    r[2] = n[0] * pt[0] + n[1] * pt[1] + n[2] * pt[2];
  }
  for (int i = 0; i < 3; i++) out[i] = r[i] + origin[i];
}

int axis_permute(const ads_point vec, const ads_point axis, ads_point out, int* idx) {
  *idx = 2;
  double x = vec[0], y = vec[1], z = vec[2];
  double r[3] = {x, y, z};
  int rc = RTNORM;
  if (near_axis(axis, 0, 0, 1)) {
    *idx = 2;
  } else if (near_axis(axis, 0, 0, -1)) {
    r[0] = y, r[1] = x, r[2] = -z;
    *idx = 2;
  } else if (near_axis(axis, 0, 1, 0) || near_axis(axis, 0, -1, 0)) {
    r[0] = x, r[1] = z, r[2] = -y;
    *idx = 1;
  } else if (near_axis(axis, 1, 0, 0)) {
    r[0] = y, r[1] = z, r[2] = x;
    *idx = 0;
  } else if (near_axis(axis, -1, 0, 0)) {
    r[0] = z, r[1] = y, r[2] = -x;
    *idx = 0;
  } else {
    rc = RTERROR;
  }
  out[0] = r[0], out[1] = r[1], out[2] = r[2];
  return rc;
}

int in_paper_space(int* flag) {
  if (!flag) return RTERROR;
  struct resbuf* vl = nullptr;
  if (acedVports(&vl) != RTNORM || !vl) {
    rb_release(vl);
    return RTERROR;
  }
  int rc = RTERROR;
  if (dxf_restype(vl->restype) == RTSHORT && vl->resval.rint >= 1) {
    *flag = vl->resval.rint == 1 ? 1 : 0;
    rc = RTNORM;
  }
  rb_release(vl);
  return rc;
}
