// TORUS_SEG: a bent tube from a circular section, as ruled surfaces between
// turned copies of the section or as the section extruded along the arc of
// the bend.
#include <cmath>

#include "cadkit/ent.h"
#include "cadkit/hcmd.h"
#include "cadkit/sysvar.h"
#include "cadkit/ucs.h"
#include "catalogue/pdl/pdl_draw.h"
#include "catalogue/pdl/pdl_draw_internal.h"
#include "catalogue/pdl/pdl_seed.h"
#include "catalogue/pdl/pdl_stmt.h"
#include "host/cmd.h"
#include "host/db.h"
#include "records/msg_table.h"

namespace {

const double k_deg = 180.0 / M_PI;
// The most steps along the bend: the host's largest mesh density.
const int32_t k_steps_max = 32766;

// The circular start section of radius r about P, across the X axis: drawn
// as an ellipse in the UCS turned 90 degrees about Y, where P lies at
// (-z, y, x).
int start_section(const ads_point p, double r, ads_name made) {
  if (ucs_axis(ZT_T("_Y"), 90) != RTNORM) return RTERROR;
  const ads_point c = {-p[2], p[1], p[0]}, a1 = {c[0], c[1] + r, c[2]}, a2 = {c[0], c[1], c[2] + r};
  ads_name before;
  bool had = pdl_last_main(before);
  int rc = pdl_made_after(acedCommandS(RTSTR, ZT_T("_ELLIPSE"), RTSTR, ZT_T("_C"), RT3DPOINT, c, RT3DPOINT, a1,
                                       RT3DPOINT, a2, RTNONE),
                          before, had, made);
  if (ucs_prev() != RTNORM) rc = RTERROR;
  return rc;
}

// The ratio of minor to major axis (group 40) of an ellipse.
int set_ratio(const ads_name ent, double ratio) {
  struct resbuf* d = acdbEntGet(ent);
  if (!d) return RTERROR;
  int rc = RTERROR;
  for (struct resbuf* r = d; r; r = r->rbnext)
    if (r->restype == 40) {
      r->resval.rreal = ratio;
      rc = RTNORM;
    }
  if (rc == RTNORM && acdbEntMod(d) != RTNORM) rc = RTERROR;
  acutRelRb(d);
  return rc;
}

int solid_form(const ads_point c, double radius, double sweep, const ads_name section, pdl_sink* sink) {
  const ads_point start = {c[0] - radius * std::sin(sweep), c[1] - radius * std::cos(sweep), c[2]};
  ads_name arc, body;
  if (pdl_made_after(acedCommandS(RTSTR, ZT_T("_ARC"), RTSTR, ZT_T("_CE"), RT3DPOINT, c, RT3DPOINT, start, RTSTR,
                                  ZT_T("_A"), RTANG, sweep * k_deg, RTNONE),
                     section, true, arc) != RTNORM)
    return RTERROR;
  svar_save sv;
  save_delobj(&sv);
  int rc = extrude_path(section, arc, body);
  if (rest_delobj(&sv) != RTNORM) rc = RTERROR;
  if (rc == RTNORM) rc = pdl_sink_add(sink, body);
  ent_del_live(arc);
  return rc;
}

// The ruled surfaces take their two curves by entity name (a pick by point
// could take another entity of the section lying there).
int surface_form(const ads_point c, double r1, double r2, double radius, double sweep, int m2, const ads_point p,
                 const ads_name section, pdl_sink* sink) {
  double step = sweep / m2, rstep = r1 != r2 ? (r1 - r2) / m2 : 0;
  ads_name prev = {section[0], section[1]};
  int rc = RTNORM;
  for (int i = 1; i <= m2 && rc == RTNORM; i++) {
    double t = i * step;
    const ads_point q = {c[0] - radius * std::sin(t), radius * (1 - std::cos(t)), 0};
    ads_name copy, surf;
    rc = copy_ent(section, p, q, copy);
    if (rc == RTNORM) rc = rotate_ent(copy, q, -t * k_deg, 1);
    if (rc == RTNORM && rstep != 0) rc = set_ratio(copy, (r1 - i * rstep) / r1);
    if (rc == RTNORM)
      rc = pdl_made_after(acedCommandS(RTSTR, ZT_T("_RULESURF"), RTENAME, prev, RTENAME, copy, RTNONE), copy, true,
                          surf);
    if (rc == RTNORM) rc = pdl_sink_add(sink, surf);
    if (i > 1) ent_del_live(prev);
    prev[0] = copy[0], prev[1] = copy[1];
  }
  if (prev[0] != section[0] || prev[1] != section[1]) ent_del_live(prev);
  return rc;
}

}  // namespace

int pdl_torus_seg(const zt_char* line, const pdl_ctx* ctx, int16_t trace, const cmp_p* cmp, pdl_sink* sink) {
  int n[8];
  const zt_char* rest = line + 10;
  for (int k = 0; k < 3; k++)
    if (pdl_ref_s(rest, &n[k], &rest) != RTNORM) return RTERROR;
  if (pdl_ref_pt(rest, &n[3], &rest) != RTNORM || pdl_ref_an(rest, &n[4], &rest) != RTNORM ||
      pdl_ref_s(rest, &n[5], &rest) != RTNORM || pdl_ref_s(rest, &n[6], &rest) != RTNORM)
    return RTERROR;
  if (!((rest[0] == ZT_T('0') || rest[0] == ZT_T('1')) && rest[1] == 0)) {
    acutPrintf(ZT_T("%s %s"), msg_text(395), line);
    return RTERROR;
  }
  int f = rest[0] - ZT_T('0');
  if (trace)
    acutPrintf(ZT_T("%s TORUS_SEG S%d S%d S%d PT%d AN%d S%d S%d %d"), msg_text(400), n[0], n[1], n[2], n[3], n[4],
               n[5], n[6], f);
  double r1 = ctx->s[n[0]], r2 = ctx->s[n[1]], radius = ctx->s[n[2]], sweep = ctx->an[n[4]];
  const double* c = ctx->pt[n[3]];
  int32_t m1 = pdl_trunc(ctx->s[n[5]]), m2 = pdl_trunc(ctx->s[n[6]]);
  bool surface = ctx->mesh_solid == 1 || f == 1;
  int32_t old = 0, dummy = 0;
  if (surface) {
    int rc = m1 < 1 ? surftab_by_diam(cmp ? cmp->diam[1] : ZT_T(""), 1, &old, &m1, &m2)
                    : set_sysvar_int(ZT_T("SURFTAB1"), m1, &old);
    if (rc != RTNORM) return RTERROR;
    // More steps than a host mesh holds would only make the host wait.
    if (m2 < 1 || m2 > k_steps_max) {
      set_sysvar_int(ZT_T("SURFTAB1"), old, &dummy);
      acutPrintf(ZT_T("%s %s"), msg_text(395), line);
      return RTERROR;
    }
  }
  const ads_point p = {c[0], c[1] - radius, c[2]};
  ads_name section;
  int rc = start_section(p, r1, section);
  if (rc == RTNORM)
    rc = surface ? surface_form(c, r1, r2, radius, sweep, m2, p, section, sink) : solid_form(c, radius, sweep, section, sink);
  if (surface && set_sysvar_int(ZT_T("SURFTAB1"), old, &dummy) != RTNORM) rc = RTERROR;
  ent_del_live(section);
  return rc;
}
