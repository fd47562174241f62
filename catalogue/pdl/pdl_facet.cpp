// The faceted surfaces: rows of 3D faces for a flat annulus sector
// (CIRC_SEG), a cylindrical strip (ARC_SEG) and the region between an arc
// and its end tangents (CIRC_INV). Each face is one "_3DFACE" command whose
// points may follow "_I" to hide the edge that starts at them; the faces go
// into the section's set themselves.
#include <cmath>

#include "catalogue/pdl/pdl_draw.h"
#include "catalogue/pdl/pdl_draw_internal.h"
#include "catalogue/pdl/pdl_stmt.h"
#include "host/cmd.h"
#include "records/msg_table.h"

namespace {

const double k_rad = M_PI / 180.0;

// A flag digit 0 or 1 followed by one blank.
int flag_digit(const zt_char* line, const zt_char** rest, int* v) {
  const zt_char* p = *rest;
  if (!((p[0] == ZT_T('0') || p[0] == ZT_T('1')) && p[1] == ZT_T(' '))) {
    acutPrintf(ZT_T("%s %s"), msg_text(395), line);
    return RTERROR;
  }
  *v = p[0] - ZT_T('0');
  *rest = p + 2;
  return RTNORM;
}

// The face count: S<n> truncated, 1 to 20.
int face_count(const zt_char* line, const zt_char* rest, const pdl_ctx* ctx, int* sn, int* count) {
  if (pdl_ref_s(rest, sn, &rest) != RTNORM) return RTERROR;
  double v = ctx->s[*sn];
  if (!(v >= 1 && v < 21)) {
    acutPrintf(ZT_T("%s %s"), msg_text(395), line);
    acutPrintf(ZT_T("%s %s"), msg_text(445), msg_text(614));
    return RTERROR;
  }
  *count = (int)v;
  return RTNORM;
}

// One face: up to four points, each with its invisible mark; three points
// end with two Enters. The face goes into the sink.
int face(const ads_point* pts, const bool* hide, int n, pdl_sink* sink) {
  struct resbuf* head = acutBuildList(RTSTR, ZT_T("_3DFACE"), 0);
  struct resbuf* tail = head;
  for (int i = 0; tail && i < n; i++) {
    if (hide[i]) tail = tail->rbnext = acutBuildList(RTSTR, ZT_T("_I"), 0);
    if (tail) tail = tail->rbnext = acutBuildList(RT3DPOINT, pts[i], 0);
  }
  for (int k = 0; tail && k < (n == 3 ? 2 : 1); k++) tail = tail->rbnext = acutBuildList(RTSTR, ZT_T(""), 0);
  if (!tail) {
    acutRelRb(head);
    return RTERROR;
  }
  ads_name before, made;
  bool had = pdl_last_main(before);
  int rc = pdl_made_after(acedCmdS(head), before, had, made);
  acutRelRb(head);
  if (rc != RTNORM) return RTERROR;
  return pdl_sink_add(sink, made);
}

// The edge marks of face i of count by the three patterns (first with its
// flag, last with its flag, middle).
void marks(int i, int count, int b, int c, const bool* first_b, const bool* first_no, const bool* last_c,
           const bool* middle, bool* out, int n) {
  const bool* m = middle;
  if (i == 0) m = b ? first_b : first_no;
  else if (i == count - 1 && c) m = last_c;
  for (int k = 0; k < n; k++) out[k] = m[k];
}

void at(ads_point p, const ads_point c, double r, double t, double z) {
  p[0] = c[0] + r * std::cos(t);
  p[1] = c[1] + r * std::sin(t);
  p[2] = z;
}

}  // namespace

int pdl_circ_seg(const zt_char* line, const pdl_ctx* ctx, int16_t trace, pdl_sink* sink) {
  int pc = 0, s1 = 0, s2 = 0, a1 = 0, a2 = 0, b = 0, c = 0, sn = 0, count = 0;
  const zt_char* rest = line + 9;
  if (pdl_ref_pt(rest, &pc, &rest) != RTNORM || pdl_ref_s(rest, &s1, &rest) != RTNORM ||
      pdl_ref_s(rest, &s2, &rest) != RTNORM || pdl_ref_an(rest, &a1, &rest) != RTNORM ||
      pdl_ref_an(rest, &a2, &rest) != RTNORM || flag_digit(line, &rest, &b) != RTNORM ||
      flag_digit(line, &rest, &c) != RTNORM || face_count(line, rest, ctx, &sn, &count) != RTNORM)
    return RTERROR;
  if (trace)
    acutPrintf(ZT_T("%s CIRC_SEG PT%d S%d S%d AN%d AN%d %d %d %d "), msg_text(400), pc, s1, s2, a1, a2, b, c, sn);
  const double* ctr = ctx->pt[pc];
  double r1 = ctx->s[s1], r2 = ctx->s[s2], t0 = ctx->an[a1] * k_rad;
  double step = (ctx->an[a2] - ctx->an[a1]) * k_rad / count;
  static const bool first_b[4] = {false, false, true, false}, first_no[4] = {true, false, true, false},
                    last_c[4] = {true, false, false, false}, middle[4] = {true, false, true, false};
  for (int i = 0; i < count; i++) {
    double t = t0 + i * step, u = t + step;
    ads_point p[4];
    at(p[0], ctr, r1, t, ctr[2]);
    at(p[1], ctr, r2, t, ctr[2]);
    at(p[2], ctr, r2, u, ctr[2]);
    at(p[3], ctr, r1, u, ctr[2]);
    bool hide[4];
    marks(i, count, b, c, first_b, first_no, last_c, middle, hide, 4);
    if (face(p, hide, 4, sink) != RTNORM) return RTERROR;
  }
  return RTNORM;
}

int pdl_arc_seg(const zt_char* line, const pdl_ctx* ctx, int16_t trace, pdl_sink* sink) {
  int pc = 0, sr = 0, sh = 0, a1 = 0, a2 = 0, b = 0, c = 0, sn = 0, count = 0;
  const zt_char* rest = line + 8;
  if (pdl_ref_pt(rest, &pc, &rest) != RTNORM || pdl_ref_s(rest, &sr, &rest) != RTNORM ||
      pdl_ref_s(rest, &sh, &rest) != RTNORM || pdl_ref_an(rest, &a1, &rest) != RTNORM ||
      pdl_ref_an(rest, &a2, &rest) != RTNORM || flag_digit(line, &rest, &b) != RTNORM ||
      flag_digit(line, &rest, &c) != RTNORM || face_count(line, rest, ctx, &sn, &count) != RTNORM)
    return RTERROR;
  if (trace)
    acutPrintf(ZT_T("%s ARC_SEG PT%d S%d S%d AN%d AN%d %d %d %d "), msg_text(400), pc, sr, sh, a1, a2, b, c, sn);
  const double* ctr = ctx->pt[pc];
  double r = ctx->s[sr], h = ctx->s[sh], t0 = ctx->an[a1] * k_rad;
  double step = (ctx->an[a2] - ctx->an[a1]) * k_rad / count;
  static const bool first_b[4] = {true, false, false, false}, first_no[4] = {true, false, true, false},
                    last_c[4] = {false, false, true, false}, middle[4] = {true, false, true, false};
  for (int i = 0; i < count; i++) {
    double t = t0 + i * step, u = t + step;
    ads_point p[4];
    at(p[0], ctr, r, t, ctr[2]);
    at(p[1], ctr, r, t, ctr[2] + h);
    at(p[2], ctr, r, u, ctr[2] + h);
    at(p[3], ctr, r, u, ctr[2]);
    bool hide[4];
    marks(i, count, b, c, first_b, first_no, last_c, middle, hide, 4);
    if (face(p, hide, 4, sink) != RTNORM) return RTERROR;
  }
  return RTNORM;
}

int pdl_circ_inv(const zt_char* line, const pdl_ctx* ctx, int16_t trace, pdl_sink* sink) {
  int pc = 0, sr = 0, a1 = 0, a2 = 0, b = 0, c = 0, sn = 0, count = 0;
  const zt_char* rest = line + 9;
  if (pdl_ref_pt(rest, &pc, &rest) != RTNORM || pdl_ref_s(rest, &sr, &rest) != RTNORM ||
      pdl_ref_an(rest, &a1, &rest) != RTNORM || pdl_ref_an(rest, &a2, &rest) != RTNORM ||
      flag_digit(line, &rest, &b) != RTNORM || flag_digit(line, &rest, &c) != RTNORM ||
      face_count(line, rest, ctx, &sn, &count) != RTNORM)
    return RTERROR;
  if (trace) acutPrintf(ZT_T("%s CIRC_INV PT%d S%d AN%d AN%d %d %d %d "), msg_text(400), pc, sr, a1, a2, b, c, sn);
  const double* ctr = ctx->pt[pc];
  double r = ctx->s[sr], t0 = ctx->an[a1] * k_rad;
  double sweep = (ctx->an[a2] - ctx->an[a1]) * k_rad, step = sweep / count;
  ads_point w;
  at(w, ctr, r / std::cos(sweep / 2), t0 + sweep / 2, ctr[2]);
  static const bool first_b[3] = {false, false, true}, first_no[3] = {true, false, true},
                    last_c[3] = {true, false, false}, middle[3] = {true, false, true};
  for (int i = 0; i < count; i++) {
    double t = t0 + i * step, u = t + step;
    ads_point p[3];
    for (int k = 0; k < 3; k++) p[0][k] = w[k];
    at(p[1], ctr, r, t, ctr[2]);
    at(p[2], ctr, r, u, ctr[2]);
    bool hide[3];
    marks(i, count, b, c, first_b, first_no, last_c, middle, hide, 3);
    if (face(p, hide, 3, sink) != RTNORM) return RTERROR;
  }
  return RTNORM;
}
