// The angle, axis and UCS helpers of the symbolic drawers, and the
// primitive record's life.
#include <cmath>

#include "base/list.h"
#include "base/rb.h"
#include "cadkit/ent.h"
#include "cadkit/trans.h"
#include "cadkit/ucs.h"
#include "host/db.h"
#include "plans/sym.h"
#include "records/globals.h"

namespace {
const double k_pi = 3.141592653589793;

double tol_view() { return std::fabs(gen_def.to_view) <= 0.001 ? 0.02 : std::fabs(gen_def.to_view); }

// |a| equals |b| on every coordinate within the tolerance.
bool along(const ads_point a, const ads_point b, double tol) {
  for (int i = 0; i < 3; i++)
    if (std::fabs(std::fabs(a[i]) - std::fabs(b[i])) > tol) return false;
  return true;
}
}  // namespace

void angle_norm360(double* a) {
  while (std::fabs(*a) >= 359.99999) *a += *a > 0 ? -360.0 : 360.0;
}

void view_axis_class(const ads_point xu, const ads_point yu, const ads_point zu, const ads_point dir, int* code,
                     int nx, zt_char* letter) {
  double t = tol_view();
  *code = 0;
  zt_strcpy_s(letter, SYM_LETTER_CAP, ZT_T("A"));
  if (along(dir, zu, t)) {
    *code = 3;
    zt_strcpy_s(letter, SYM_LETTER_CAP, ZT_T("Z"));
  } else if (along(dir, xu, t)) {
    *code = 1;
    zt_strcpy_s(letter, SYM_LETTER_CAP, ZT_T("X"));
  } else if (along(dir, yu, t)) {
    *code = 2;
    zt_strcpy_s(letter, SYM_LETTER_CAP, ZT_T("Y"));
  }
  if (nx != 0 && std::fabs(dir[0]) < t) zt_strcpy_s(letter, SYM_LETTER_CAP, ZT_T("NX"));
}

int ucs_entity(const ads_point pt, const ads_point normal, double rot_deg, int mirrored, int flip) {
  if (ucs_world() != RTNORM || ucs_origin(pt) != RTNORM) return RTERROR;
  const ads_point o = {0, 0, 0};
  if (ucs_za(o, normal) != RTNORM) return RTERROR;
  if (std::fabs(rot_deg) >= 1e-4 && ucs_axis(ZT_T("_Z"), rot_deg) != RTNORM) return RTERROR;
  if (mirrored && flip && ucs_flip_y(normal) != RTNORM) return RTERROR;
  return RTNORM;
}

int ucs_proj_rot(double angle_deg) {
  const ads_point o = {0, 0, 0};
  ads_point px = {1, 0, 0};
  double a = angle_deg * k_pi / 180.0;
  if (std::fabs(a) > 0.01) {
    px[0] = std::cos(a);
    px[1] = std::sin(a);
  }
  ads_point wo, wx;
  if (trans_pt(o, 1, 0, wo) != RTNORM || trans_pt(px, 1, 0, wx) != RTNORM) return RTERROR;
  if (ucs_restore(ZT_T("PL_PROJ")) != RTNORM) return RTERROR;
  ads_point uo, ux;
  if (trans_pt(wo, 0, 1, uo) != RTNORM || trans_pt(wx, 0, 1, ux) != RTNORM) return RTERROR;
  return ucs_3pt(uo, ux, nullptr);
}

int ucs_proj_2pt(const ads_point p1, const ads_point p2, const ads_point p3, int test, int* same_side, double* dist) {
  if (ucs_restore(ZT_T("PL_PROJ")) != RTNORM) return RTERROR;
  ads_point a, b, c = {0, 0, 0};
  if (trans_pt(p1, 0, 1, a) != RTNORM || trans_pt(p2, 0, 1, b) != RTNORM) return RTERROR;
  if (test) {
    if (trans_pt(p3, 0, 1, c) != RTNORM) return RTERROR;
    double ab = std::atan2(b[1] - a[1], b[0] - a[0]), ac = std::atan2(c[1] - a[1], c[0] - a[0]);
    if (same_side) *same_side = std::fabs(ab - ac) < k_pi / 2 ? 1 : 0;
    if (dist) *dist = std::hypot(c[0] - b[0], c[1] - b[1]);
  }
  return ucs_3pt(a, b, nullptr);
}

int ent_last_orient(const ads_point normal, const ads_point pt, double angle_deg) {
  ads_name e;
  if (ent_last(e) != RTNORM) return RTERROR;
  struct resbuf* d = acdbEntGet(e);
  struct resbuf* n = d ? rb_find(210, d) : nullptr;
  if (!n) {
    rb_release(d);
    return RTERROR;
  }
  for (int i = 0; i < 3; i++) n->resval.rpoint[i] = normal[i];
  int rc = acdbEntMod(d);
  rb_release(d);
  if (rc != RTNORM) return RTERROR;
  ads_point at;
  if (ent_pt_wcs(e, 10, at) != RTNORM) return RTERROR;
  bool same = true;
  for (int i = 0; i < 3; i++) same = same && std::fabs(at[i] - pt[i]) <= 0.01;
  if (same) return RTNORM;
  ads_point own;
  if (trans_to_ecs(pt, 0, e, own) != RTNORM) return RTERROR;
  d = acdbEntGet(e);
  struct resbuf* p = d ? rb_find(10, d) : nullptr;
  struct resbuf* r = d ? rb_find(50, d) : nullptr;
  if (!p) {
    rb_release(d);
    return RTERROR;
  }
  if (std::fabs(angle_deg) >= 0.01) {
    own[0] = 0;
    if (r) r->resval.rreal = angle_deg * k_pi / 180.0;
  }
  for (int i = 0; i < 3; i++) p->resval.rpoint[i] = own[i];
  rc = acdbEntMod(d);
  rb_release(d);
  return rc == RTNORM ? RTNORM : RTERROR;
}

void prim_rec_init(prim_rec* p, const zt_char* xref) {
  *p = prim_rec{};
  p->xref_flag = 1;
  zt_strcpy_s(p->xref_name, SYM_NAME_CAP, xref ? xref : ZT_T(""));
  p->xref_len = (int)zt_strlen(p->xref_name);
}

void prim_rec_clear(prim_rec* p) {
  struct {
    short* flag;
    list_cell** list;
  } kinds[] = {{&p->has_cyl, &p->cyl_list},   {&p->has_flg, &p->flg_list},     {&p->has_soc, &p->soc_list},
               {&p->has_line, &p->line_list}, {&p->has_cone, &p->cone_list},   {&p->has_box, &p->box_list},
               {&p->has_trcn, &p->trcn_list}, {&p->has_hesph, &p->hesph_list}, {&p->att_found, &p->att_list}};
  for (auto& k : kinds) {
    if (*k.flag) *k.list = list_free(*k.list);
    *k.flag = 0;
  }
}

void prim_rec_free(prim_rec* p) {
  for (list_cell** l : {&p->cyl_list, &p->flg_list, &p->soc_list, &p->line_list, &p->cone_list, &p->box_list,
                        &p->trcn_list, &p->hesph_list, &p->att_list})
    *l = list_free(*l);
  prim_rec_clear(p);
}
