// The dispatch of the primitives, the sink of the faceted ones and the
// simple primitives: lines, circles, arcs and copies of the section's last
// entity.
#include <cmath>

#include "cadkit/ent.h"
#include "cadkit/hcmd.h"
#include "catalogue/pdl/pdl_draw.h"
#include "catalogue/pdl/pdl_stmt.h"
#include "host/cmd.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

bool begins(const zt_char* line, const zt_char* key) { return zt_strncmp(line, key, zt_strlen(key)) == 0; }

// The operands after the keyword of length at: points, reals and angles in
// the order the pattern gives ('P', 'S', 'A').
int operands(const zt_char* line, size_t at, const char* pattern, int* n) {
  if (zt_strlen(line) < at) return RTERROR;
  const zt_char* rest = line + at;
  for (int k = 0; pattern[k]; k++) {
    int rc = pattern[k] == 'P'   ? pdl_ref_pt(rest, &n[k], &rest)
             : pattern[k] == 'S' ? pdl_ref_s(rest, &n[k], &rest)
                                 : pdl_ref_an(rest, &n[k], &rest);
    if (rc != RTNORM) return RTERROR;
  }
  return RTNORM;
}

int accepted(int rc) { return rc == RTNORM ? RTNORM : RTERROR; }

// Two points that differ in no coordinate by more than TO_DIM.
bool same_place(const ads_point a, const ads_point b) {
  for (int k = 0; k < 3; k++)
    if (std::fabs(a[k] - b[k]) > gen_def.to_dim) return false;
  return true;
}

}  // namespace

int pdl_sink_add(pdl_sink* sink, const ads_name ent) {
  if (!sink || !sink->ss) return RTERROR;
  if (ss_add_ent(ent, sink->ss) != RTNORM) return RTERROR;
  if (sink->first_pending && *sink->first_pending) {
    sink->first[0] = ent[0], sink->first[1] = ent[1];
    *sink->first_pending = 0;
  }
  return RTNORM;
}

int pdl_line(const zt_char* line, const pdl_ctx* ctx, int16_t trace) {
  int n[2];
  if (operands(line, 5, "PP", n) != RTNORM) return RTERROR;
  const double* a = ctx->pt[n[0]];
  const double* b = ctx->pt[n[1]];
  if (trace) {
    acutPrintf(ZT_T("%s LINE PT%d PT%d"), msg_text(400), n[0], n[1]);
    acutPrintf(ZT_T("\nPT%d=%f,%f,%f PT%d=%f,%f,%f"), n[0], a[0], a[1], a[2], n[1], b[0], b[1], b[2]);
  }
  return draw_line(a, b);
}

int pdl_circle(const zt_char* line, const pdl_ctx* ctx, int16_t trace) {
  int n[2];
  if (operands(line, 7, "PS", n) != RTNORM) return RTERROR;
  if (trace) acutPrintf(ZT_T("%s CIRCLE PT%d S%d"), msg_text(400), n[0], n[1]);
  return draw_circle(ctx->pt[n[0]], ctx->s[n[1]]);
}

int pdl_arc(const zt_char* line, const pdl_ctx* ctx, int16_t trace) {
  int n[3];
  if (begins(line, ZT_T("ARC SCE "))) {
    if (operands(line, 8, "PPP", n) != RTNORM) return RTERROR;
    if (trace) acutPrintf(ZT_T("%s ARC SCE PT%d PT%d PT%d"), msg_text(400), n[0], n[1], n[2]);
    return accepted(acedCommandS(RTSTR, ZT_T("_ARC"), RT3DPOINT, ctx->pt[n[0]], RTSTR, ZT_T("_C"), RT3DPOINT,
                                 ctx->pt[n[1]], RT3DPOINT, ctx->pt[n[2]], RTNONE));
  }
  if (begins(line, ZT_T("ARC SER "))) {
    if (operands(line, 8, "PPS", n) != RTNORM) return RTERROR;
    if (trace) acutPrintf(ZT_T("%s ARC SER PT%d PT%d S%d"), msg_text(400), n[0], n[1], n[2]);
    return accepted(acedCommandS(RTSTR, ZT_T("_ARC"), RT3DPOINT, ctx->pt[n[0]], RTSTR, ZT_T("_E"), RT3DPOINT,
                                 ctx->pt[n[1]], RTSTR, ZT_T("_R"), RTREAL, ctx->s[n[2]], RTNONE));
  }
  return RTERROR;
}

int pdl_copy_move(const zt_char* line, const pdl_ctx* ctx, const ads_name last, int16_t trace) {
  int n[2];
  if (operands(line, 10, "PP", n) != RTNORM) return RTERROR;
  if (trace) acutPrintf(ZT_T("%s COPY_MOVE PT%d PT%d"), msg_text(400), n[0], n[1]);
  if (n[0] == n[1] || same_place(ctx->pt[n[0]], ctx->pt[n[1]])) {
    acutPrintf(ZT_T("\n%s %s"), msg_text(445), msg_text(615));
    return RTERROR;
  }
  return copy_ent(last, ctx->pt[n[0]], ctx->pt[n[1]], nullptr);
}

int pdl_copy_rotate(const zt_char* line, const pdl_ctx* ctx, const ads_name last, int16_t trace) {
  int n[3];
  if (operands(line, 12, "PPA", n) != RTNORM) return RTERROR;
  if (trace) acutPrintf(ZT_T("%s COPY_ROTATE PT%d PT%d AN%d"), msg_text(400), n[0], n[1], n[2]);
  if (!(std::fabs(ctx->an[n[2]]) > gen_def.to_dim)) {
    acutPrintf(ZT_T("%s %s"), msg_text(445), msg_text(616));
    return RTERROR;
  }
  if (copy_ent(last, ctx->pt[n[0]], ctx->pt[n[1]], nullptr) != RTNORM) return RTERROR;
  // The entity that was copied turns about the copy's base point; the copy
  // stays where it was put.
  return rotate_ent(last, ctx->pt[n[1]], ctx->an[n[2]], 1);
}

int pdl_primitive(const zt_char* line, pdl_ctx* ctx, pdl_sink* sink, int32_t* drawn, int* made, const ads_name last,
                  int16_t ent_exists, int16_t trace, const cmp_p* cmp, ads_name marker) {
  if (!line || !ctx || !drawn || !made) return RTERROR;
  *made = PDL_MADE_NONE;
  int rc;
  int kind = PDL_MADE_ONE;
  if (begins(line, ZT_T("INSERT "))) {
    rc = pdl_insert(line, ctx, trace, cmp, 0, marker);
  } else if (begins(line, ZT_T("INSEXP "))) {
    rc = pdl_insert(line, ctx, trace, cmp, 1, marker);
    kind = PDL_MADE_MANY;
  } else if (begins(line, ZT_T("LINE "))) {
    rc = pdl_line(line, ctx, trace);
  } else if (begins(line, ZT_T("PLINE "))) {
    rc = pdl_pline(line, ctx, trace);
  } else if (begins(line, ZT_T("3DFACE"))) {
    rc = pdl_3dface(line, ctx, trace);
  } else if (begins(line, ZT_T("CIRC_SEG ")) || begins(line, ZT_T("CIRC_INV ")) || begins(line, ZT_T("ARC_SEG ")) ||
             begins(line, ZT_T("TORUS_SEG "))) {
    if (begins(line, ZT_T("CIRC_SEG "))) rc = pdl_circ_seg(line, ctx, trace, sink);
    else if (begins(line, ZT_T("CIRC_INV "))) rc = pdl_circ_inv(line, ctx, trace, sink);
    else if (begins(line, ZT_T("ARC_SEG "))) rc = pdl_arc_seg(line, ctx, trace, sink);
    else rc = pdl_torus_seg(line, ctx, trace, cmp, sink);
    if (rc != RTNORM) return RTERROR;
    *drawn = 1;
    return 1;
  } else if (begins(line, ZT_T("CIRCLE "))) {
    rc = pdl_circle(line, ctx, trace);
  } else if (begins(line, ZT_T("ARC "))) {
    rc = pdl_arc(line, ctx, trace);
  } else if (begins(line, ZT_T("TRC_CONE "))) {
    rc = pdl_trc_cone(line, ctx, trace, cmp);
  } else if (begins(line, ZT_T("COPY_MOVE ")) || begins(line, ZT_T("COPY_ROTATE "))) {
    bool move = begins(line, ZT_T("COPY_MOVE "));
    if (!ent_exists) {
      acutPrintf(move ? ZT_T("%s %s COPY_MOVE ") : ZT_T("%s %s COPY_ROTATE "), msg_text(445), msg_text(613));
      return RTERROR;
    }
    rc = move ? pdl_copy_move(line, ctx, last, trace) : pdl_copy_rotate(line, ctx, last, trace);
  } else {
    return RTNORM;
  }
  if (rc != RTNORM) return RTERROR;
  *drawn = 1;
  *made = kind;
  return RTNORM;
}
