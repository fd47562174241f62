// Reading a view insert into a view record, in the form of each engine.
#include <cmath>

#include "base/dbf_typed.h"
#include "base/str.h"
#include "base/dbft.h"
#include "cadkit/msgbox.h"
#include "cadkit/trans.h"
#include "cadkit/xdata.h"
#include "plans/plans.h"
#include "plans/view.h"
#include "records/cat_tab.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

struct resbuf* read_data(const ads_name en) {
  struct resbuf* apps = acutBuildList(RTSTR, app_zt, 0);
  struct resbuf* d = acdbEntGetX(en, apps);
  acutRelRb(apps);
  return d;
}

int grp_real(struct resbuf* d, int code, double* out) {
  for (struct resbuf* r = d; r && r->restype != -3; r = r->rbnext)
    if (r->restype == code) {
      *out = r->resval.rreal;
      return RTNORM;
    }
  return RTERROR;
}

int grp_pt(struct resbuf* d, int code, ads_point out) {
  for (struct resbuf* r = d; r && r->restype != -3; r = r->rbnext)
    if (r->restype == code) {
      for (int i = 0; i < 3; i++) out[i] = r->resval.rpoint[i];
      return RTNORM;
    }
  return RTERROR;
}

// Groups 41, 42, 43, 50 and 210 of the insert.
int read_box(struct resbuf* d, view_rec* v) {
  if (grp_real(d, 41, &v->scale[0]) != RTNORM || grp_real(d, 42, &v->scale[1]) != RTNORM ||
      grp_real(d, 43, &v->scale[2]) != RTNORM || grp_real(d, 50, &v->rot) != RTNORM ||
      grp_pt(d, 210, v->normal) != RTNORM)
    return RTERROR;
  return RTNORM;
}

int item_real(struct resbuf* d, const zt_char* grp, double* out) {
  struct resbuf* r = xdata_find_item(d, grp, 1040);
  if (!r) return RTERROR;
  *out = r->resval.rreal;
  return RTNORM;
}

// The outside diameter of a code from the standard's pipe table; not found:
// the fallback, silently.
double diam_od(const zt_char* code, double fallback) {
  if (!tpip || dbf_locate_trim(ZT_T("DIAM"), code, tpip, nullptr) != RTNORM) return fallback;
  zt_char val[41];
  if (dbft_field(ZT_T("VAL"), tpip, val) != RTNORM) return fallback;
  return zt_strtod(val, nullptr);
}

void derived(zt_char (*l)[VIEW_TXT_CAP], int with_x) {
  if (with_x) zt_snprintf(l[1], VIEW_TXT_CAP, ZT_T("%s_X"), l[0]);
  zt_snprintf(l[2], VIEW_TXT_CAP, ZT_T("%s_H"), l[0]);
}

int scale_ok(const view_rec* v, const zt_char* t) {
  if (v->scale[0] >= 0 && v->scale[1] >= 0 && v->scale[2] >= 0) return RTNORM;
  ok_help_1(dcl_id, t, msg_text(1255), ZT_T("view2d-e10"));
  return RTERROR;
}

void diam_limits(view_rec* v) {
  if (v->d_min_tog == 1) v->d_min_val = diam_od(v->d_min, 0.0);
  if (v->d_max_tog == 1) v->d_max_val = diam_od(v->d_max, 2000.0);
}

// LAYER_PIP1, LAYER_PIP2, LAYER_EQU, LAYER_LUV (each required), then
// PIP_D1 and PIP_D2.
int layers_and_limits(struct resbuf* d, view_rec* v, int with_x) {
  struct lay {
    const zt_char* grp;
    zt_char (*l)[VIEW_TXT_CAP];
  };
  const lay lays[] = {{ZT_T("LAYER_PIP1"), v->layer_pip1},
                      {ZT_T("LAYER_PIP2"), v->layer_pip2},
                      {ZT_T("LAYER_EQU"), v->layer_equ},
                      {ZT_T("LAYER_LUV"), v->layer_luv}};
  for (const lay& l : lays) {
    if (xdata_list_get(d, l.grp, 1000, l.l[0], VIEW_TXT_CAP) != RTNORM) return RTERROR;
    derived(l.l, with_x);
  }
  return RTNORM;
}

int limits(struct resbuf* d, view_rec* v) {
  if (item_real(d, ZT_T("PIP_D1"), &v->pip_d1) != RTNORM || item_real(d, ZT_T("PIP_D2"), &v->pip_d2) != RTNORM)
    return RTERROR;
  return RTNORM;
}

int read_solid(struct resbuf* d, view_rec* v) {
  if (read_box(d, v) != RTNORM) return RTERROR;
  if (xdata_list_get(d, ZT_T("VIEW"), 1000, v->view, VIEW_TXT_CAP) != RTNORM) return RTERROR;
  rtrim(v->view);
  zt_char t[3 * VIEW_TXT_CAP];
  zt_snprintf(t, 3 * VIEW_TXT_CAP, ZT_T("%s %s %s"), msg_text(445), msg_text(962), v->view);
  if (pl_ext_engine == 1) {
    bool flat = std::fabs(v->rot) <= 0.01 && std::fabs(v->normal[0]) <= 0.01 && std::fabs(v->normal[1]) <= 0.01 &&
                std::fabs(v->normal[2] - 1.0) <= 0.01;
    if (!flat) {
      acutPrintf(ZT_T("\n%s %s"), t, msg_text(1448));
      ok_help_1(dcl_id, t, msg_text(1448), ZT_T("view2d-e15"));
      return RTERROR;
    }
  }
  bool have_layout = xdata_list_get(d, ZT_T("LAYOUT"), 1000, v->layout, VIEW_TXT_CAP) == RTNORM;
  if (!have_layout) {
    acutPrintf(ZT_T("\n%s %s"), t, msg_text(1438));
    ok_help_2(dcl_id, t, msg_text(1438), msg_text(1440), ZT_T("view2d-e11"));
    zt_strcpy_s(v->layout, VIEW_TXT_CAP, ZT_T("-"));
  }
  bool have_vp = xdata_list_get(d, ZT_T("VPORT_H"), 1000, v->vport_h, VIEW_H_CAP) == RTNORM;
  if (!have_vp) {
    acutPrintf(ZT_T("\n%s %s"), t, msg_text(1439));
    ok_help_2(dcl_id, t, msg_text(1439), msg_text(1440), ZT_T("view2d-e11"));
    zt_strcpy_s(v->vport_h, VIEW_H_CAP, ZT_T("-"));
  }
  if (have_layout && have_vp && v->tvp) {
    dbf* tvp = v->tvp;
    tvp->curr = tvp->head;
    list_cell* want = build_list(RTSTR, v->vport_h, 0);
    int found = want ? dbf_locate_v(ZT_T("5"), want, tvp, nullptr) : RTERROR;
    list_free(want);
    if (found == RTNORM) {
      list_cell* en = dbf_field(ZT_T("-1"), tvp);
      list_cell* dir = dbf_field(ZT_T("16"), tvp);
      if (!en || !dir) {
        tvp->curr = tvp->head;
        return RTERROR;
      }
      list_get_ename(v->vport_en, en);
      list_get_pt(v->vport_dir, dir);
      if (!vport_dir_ok(v->vport_dir)) {
        acutPrintf(ZT_T("\n%s %s"), t, msg_text(1450));
        ok_help_2(dcl_id, t, msg_text(1450), msg_text(1451), ZT_T("view2d-e18"));
      }
      v->vport_ok = 1;
    } else {
      ok_help_2(dcl_id, t, msg_text(1443), msg_text(1444), ZT_T("view2d-e13"));
    }
    tvp->curr = tvp->head;
  }
  if (scale_ok(v, t) != RTNORM) return RTERROR;
  zt_char fl[VIEW_TXT_CAP];
  if (xdata_list_get(d, ZT_T("FL"), 1000, fl, VIEW_TXT_CAP) != RTNORM) return RTERROR;
  view_fl_parse(v, fl);
  diam_limits(v);
  if (layers_and_limits(d, v, 1) != RTNORM) return RTERROR;
  if (xdata_list_get(d, ZT_T("LAYER_EXT"), 1000, v->layer_ext[0], VIEW_TXT_CAP) != RTNORM) {
    zt_char n[VIEW_TXT_CAP];
    zt_strcpy_s(n, VIEW_TXT_CAP, v->view);
    zt_strupr(n);
    for (zt_char* p = n; *p; p++)
      if (*p == ZT_T(' ')) *p = ZT_T('_');
    zt_snprintf(v->layer_ext[0], VIEW_TXT_CAP, ZT_T("%s%s"), n, gen_def.ext_ly[6].name);
  }
  zt_snprintf(v->layer_ext[1], VIEW_TXT_CAP, ZT_T("%s_H"), v->layer_ext[0]);
  return limits(d, v);
}

int read_sym(struct resbuf* d, view_rec* v) {
  if (read_box(d, v) != RTNORM) return RTERROR;
  if (xdata_list_get(d, ZT_T("VIEW"), 1000, v->view, VIEW_TXT_CAP) != RTNORM) return RTERROR;
  rtrim(v->view);
  zt_char t[3 * VIEW_TXT_CAP];
  zt_snprintf(t, 3 * VIEW_TXT_CAP, ZT_T("%s %s %s"), msg_text(445), msg_text(962), v->view);
  if (scale_ok(v, t) != RTNORM) return RTERROR;
  zt_char fl[VIEW_TXT_CAP];
  if (xdata_list_get(d, ZT_T("FL"), 1000, fl, VIEW_TXT_CAP) != RTNORM) return RTERROR;
  view_fl_parse_old(v, fl);
  diam_limits(v);
  if (layers_and_limits(d, v, 0) != RTNORM) return RTERROR;
  return limits(d, v);
}

}  // namespace

int vport_dir_ok(const ads_point dir) {
  double n = std::sqrt(dir[0] * dir[0] + dir[1] * dir[1] + dir[2] * dir[2]);
  if (n <= 0) return 0;
  int big = 0;
  for (int i = 0; i < 3; i++) {
    double c = std::fabs(dir[i] / n);
    if (std::fabs(c - 1.0) <= 1e-4) big++;
    else if (c > 1e-4) return 0;
  }
  return big == 1 ? 1 : 0;
}

int view_read(view_rec* v) {
  v->vport_ok = 0;
  zt_strcpy_s(v->vport_h, VIEW_H_CAP, ZT_T("-"));
  if (ent_pt_wcs(v->en, 10, v->ins_pt) != RTNORM) return RTERROR;
  struct resbuf* d = read_data(v->en);
  if (!d) return RTERROR;
  int rc = read_solid(d, v);
  acutRelRb(d);
  return rc;
}

int view_read_old(view_rec* v) {
  ads_point p;
  if (ent_pt_wcs(v->en, 10, p) != RTNORM) return RTERROR;
  struct resbuf* d = read_data(v->en);
  if (!d) return RTERROR;
  int rc = read_sym(d, v);
  acutRelRb(d);
  return rc;
}
