// Pipe segments: the end point, the placement UCS along the pipe, the
// length with its limits, the start on a position along a pipe, the
// cut-backs at the surface of a larger pipe and the direction check.
#include "routing/pipe_seg.h"

#include <cmath>

#include "base/str.h"
#include "base/util.h"
#include "cadkit/msgbox.h"
#include "cadkit/trans.h"
#include "cadkit/ucs.h"
#include "catalogue/cat_lookup.h"
#include "catalogue/cmp_rec.h"
#include "catalogue/conn_check.h"
#include "host/input.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/msg_table.h"
#include "routing/place_cpt.h"
#include "routing/point_pick.h"

namespace {

const double k_pi = 3.14159265358979323846;

int is(const zt_char* a, const zt_char* b) { return zt_strcmp(a, b) == 0; }
int starts(const zt_char* a, const zt_char* prefix) {
  return zt_strncmp(a, prefix, zt_strlen(prefix)) == 0;
}

// The outside diameter of a diameter code at an end: from the standard of
// the component there when it is not the project's, else from the
// catalogue.
int end_od(const cmp_p* comp, const zt_char* diam, double* od) {
  zt_char std[55];
  zt_strcpy_s(std, 55, comp ? comp->std : ZT_T(""));
  rtrim(std);
  zt_char prj[11];
  zt_strcpy_s(prj, 11, gen_def.std);
  rtrim(prj);
  if (std[0] && !is(std, prj)) return pip_val_std(std, diam, od);
  return diam_val(diam, od);
}

// The cut-back of a pipe of outside radius r meeting a pipe of outside
// radius big_r. The question is asked once per pipe (*asked: 0 not yet, 1
// accepted, 2 declined).
double cut_back(double r, double big_r, int* asked) {
  if (big_r < r) return 0;
  if (*asked == 0)
    *asked = ok_can_hlp_1(dcl_id, msg_text(448), msg_text(1034), ZT_T("pipe_sur_p"), 1) == RTNORM ? 1 : 2;
  return *asked == 1 ? big_r * std::cos(std::asin(r / big_r)) : big_r;
}

// The oblique correction: the larger of the cut-back and the length at
// which a pipe meeting at the angle leaves the other pipe's surface.
double oblique(double cut, double angle, double r, double big_r) {
  ang_fold(&angle);
  const double d = std::fabs(k_pi / 2 - angle);
  const double v = std::fabs(big_r / std::cos(d) - std::tan(d) * r);
  return v > cut ? v : cut;
}

// Turns the UCS X axis towards the point e (current UCS), keeping the XY
// plane as near as it was.
int x_towards(const ads_point e) {
  const ads_point o = {0, 0, 0};
  const double len = std::sqrt(e[0] * e[0] + e[1] * e[1] + e[2] * e[2]);
  if (len <= 0) return RTNORM;
  ads_point py = {0, 1, 0};
  if (std::fabs(e[1]) / len > 0.999) py[1] = 0, py[2] = 1;
  return ucs_3pt(o, e, py);
}

int box(int title, int text) {
  ok_1(dcl_id, msg_text(title), msg_text(text));
  return RTERROR;
}

}  // namespace

void ang_fold(double* angle) {
  const double a = std::fabs(*angle);
  if (a > k_pi / 2 && a <= k_pi) *angle = k_pi - a;
  else if (a > k_pi && a <= 3 * k_pi / 2) *angle = a - k_pi;
  else if (a > 3 * k_pi / 2 && a <= 2 * k_pi) *angle = 2 * k_pi - a;
  else *angle = a;
}

int pipe_from_end(cmp_p* r, cmp_p* p, cnpt_rec* t, cmp_p* p2, cnpt_rec* t2) {
  if (place_conn_end(r, p, t) != RTNORM) return RTERROR;
  zt_strcpy_s(r->snap_w1, sizeof r->snap_w1 / sizeof(zt_char), t->kind);
  if (starts(t->kind, ZT_T("CX"))) {
    if (dlg_popup_1e(r, msg_text(1269), ZT_T("pip_pip_r1")) != RTNORM) return RTERROR;
    zt_strcpy_s(r->diam[1], sizeof r->diam[1] / sizeof(zt_char), r->diam[2]);
    pt_copy(t->pt_cn, t->pt_on_pipe);
  }
  return pipe_segment(r, p, t, p2, t2);
}

int pipe_segment(cmp_p* r, cmp_p* p, cnpt_rec* t, cmp_p* p2, cnpt_rec* t2) {
  // 1: the end point.
  cmp_p w;
  cmp_init(&w);
  zt_strcpy_s(w.cod, 8, r->cod);
  zt_strcpy_s(w.ord, 3, r->ord);
  zt_strcpy_s(w.cls, 8, r->cls);
  w.snap2 = r->snap2;
  zt_strcpy_s(t2->kind, 5, r->snap_c);
  if (place_pipe_end2(&w, p2, t2, t, r) != RTNORM) return RTERROR;
  zt_char k1[5], k2[5];
  zt_strcpy_s(k1, 5, t->kind);
  zt_strcpy_s(k2, 5, t2->kind);
  zt_strcpy_s(r->snap_w2, sizeof r->snap_w2 / sizeof(zt_char), k2);
  const int curved = is(r->cls, ZT_T("CPIPE "));

  // 2: an end on the axis of the pipe picked there.
  int32_t end_rotated = 0;
  double end_angle = 0;
  const int end_axis = k2[0] == ZT_T('C') && t2->axis != 0;
  if (end_axis) {
    ads_point given = {0, 0, 0};
    if (t2->axis == 3) {
      ads_point base, got;
      if (trans_pt(t->pt_cn, 0, 1, base) != RTNORM) return RTERROR;
      if (acedGetPoint(base, msg_text(1273), got) != RTNORM) return RTERROR;
      if (trans_pt(got, 1, 0, given) != RTNORM) return RTERROR;
    }
    if (axis_snap(t->pt_cn, t->pt_face, t2->axis, t2, given, &end_rotated, &end_angle) != RTNORM) return RTERROR;
  }

  // 3: both points in one place.
  if ((k2[0] == ZT_T('C') || k2[0] == ZT_T('L') || k2[0] == ZT_T('A')) &&
      !pt_differ(t->pt_cn, t2->pt_cn, gen_def.to_dim))
    return box(446, 914);

  // 4: the start's diameter.
  if (k1[0] == ZT_T('C') && !starts(k1, ZT_T("CX")) && !is(t->diam, r->diam[1]) && cmp_diam_same(r, t) != RTNORM)
    return RTERROR;

  // 5, 6: the UCS along the start direction.
  if (ucs_world() != RTNORM || ucs_3pt(t->pt_cn, t->pt_face, nullptr) != RTNORM) return RTERROR;
  ads_point e;
  if (!starts(k1, ZT_T("CX"))) {
    if (trans_pt(t2->pt_cn, 0, 1, e) != RTNORM) return RTERROR;
    if (!is(k2, ZT_T("D")) && std::fabs(e[2]) >= gen_def.to_dim) {
      if (ucs_world() != RTNORM || ucs_3pt(t->pt_cn, t->pt_face, t2->pt_cn) != RTNORM) return RTERROR;
    }
    if (k1[0] == ZT_T('C') || (k1[0] == ZT_T('L') && e[0] <= 0)) {
      if (ucs_axis(ZT_T("_Z"), 180) != RTNORM) return RTERROR;
    }
  }

  // 7: a curved pipe bends towards negative y.
  if (curved) {
    if (trans_pt(t2->pt_cn, 0, 1, e) != RTNORM) return RTERROR;
    if (e[1] >= 0 && ucs_axis(ZT_T("_X"), 180) != RTNORM) return RTERROR;
  }

  // 8, 9: the length.
  if (!is(k2, ZT_T("D"))) {
    if (curved) {
      if (cpipe_bend(r, t, t2) != RTNORM) return RTERROR;
    } else {
      double s = 0;
      for (int k = 0; k < 3; k++) s += (t2->pt_cn[k] - t->pt_cn[k]) * (t2->pt_cn[k] - t->pt_cn[k]);
      r->length = std::sqrt(s);
    }
  } else {
    r->length = w.length;
    r->radius = w.radius;
  }
  if (std::fabs(r->length) <= 0.01) return box(446, 631);
  if (std::fabs(r->length) < gen_def.min_pipe && !is(k2, ZT_T("D"))) {
    zt_char text[256];
    zt_snprintf(text, 256, ZT_T("%s  %.2f"), msg_text(877), gen_def.min_pipe);
    ok_help_1(dcl_id, msg_text(448), text, ZT_T("err_minpip"));
  }

  // 10: a route line drawn by the pipe's top, bottom, front or rear. The
  // end on a route line moves with the start, so that the pipe keeps the
  // route's direction.
  if (is(k1, ZT_T("L")) && (is(k2, ZT_T("L")) || is(k2, ZT_T("D"))) && ldwg_curr &&
      !is(ldwg_curr->line_ap.lr_ref, ZT_T("C"))) {
    ads_point scratch, o;
    pt_copy(scratch, t2->pt_cn);
    ads_real* third = is(k2, ZT_T("L")) ? t2->pt_cn : scratch;
    if (align_offset_od(t->pt_cn, t->pt_face, third, o, r->diam[1]) != RTNORM || ucs_origin(o) != RTNORM)
      return RTERROR;
  }

  // 11: a start at a position along a pipe.
  if (is(k1, ZT_T("CD")) && t->r1 > 0 && is(r->cls, ZT_T("PIPE  "))) {
    double h;
    if (t->w1 == 2) {
      h = t->r1 - t->gap;
    } else {
      ads_point ins;
      if (trans_pt(t->pt_ins, 0, 1, ins) != RTNORM) return RTERROR;
      h = t->r1 + ins[0];
    }
    if (h <= 0) {
      ok_help_1(dcl_id, msg_text(446), msg_text(871), ZT_T("err_dis_1"));
      return RTERROR;
    }
    if (!is(k2, ZT_T("D"))) r->length -= h;
    if (r->length <= 0) {
      ok_help_1(dcl_id, msg_text(446), msg_text(860), ZT_T("pipe_disp"));
      return RTERROR;
    }
    if (r->length < gen_def.min_pipe) {
      zt_char title[256], text[256];
      zt_snprintf(title, 256, ZT_T("%s %s  %.2f"), msg_text(447), msg_text(877), gen_def.min_pipe);
      zt_snprintf(text, 256, ZT_T("%s = %.2f"), msg_text(625), r->length);
      if (ok_can_hlp_1(dcl_id, title, text, ZT_T("err_minpip"), 2) != RTNORM) return RTERROR;
    }
    const ads_point o = {h, 0, 0};
    if (ucs_origin(o) != RTNORM) return RTERROR;
  }

  // 12: the cut-backs where the pipe meets the surface of a larger pipe.
  const int start_axis = starts(k1, ZT_T("CX"));
  if (start_axis || end_axis) {
    double od = 0;
    if (diam_val(r->diam[1], &od) != RTNORM) return RTERROR;
    const double rr = od / 2;
    int asked = 0;
    if (start_axis) {
      double big = 0;
      if (end_od(p, t->diam, &big) != RTNORM) return RTERROR;
      double cut = cut_back(rr, big / 2, &asked);
      if (trans_pt(t2->pt_cn, 0, 1, e) != RTNORM) return RTERROR;
      const double angle = std::atan2(e[1], e[0]);
      double folded = angle;
      ang_fold(&folded);
      if (std::fabs(k_pi / 2 - folded) * 180.0 / k_pi > gen_def.to_ang) cut = oblique(cut, angle, rr, big / 2);
      r->pipe_gap[1] = cut;
      zt_strcpy_s(t->kind, 5, ZT_T("L"));
    }
    if (end_axis) {
      double big = 0;
      if (end_od(p2, t2->diam, &big) != RTNORM) return RTERROR;
      double cut = cut_back(rr, big / 2, &asked);
      if (end_rotated) cut = oblique(cut, end_angle, rr, big / 2);
      r->pipe_gap[2] = cut;
      zt_strcpy_s(t2->kind, 5, ZT_T("L"));
    }
  }

  // 13, 14: the direction of a straight pipe towards its end.
  if (is(k2, ZT_T("D")) || curved) return RTNORM;
  if (trans_pt(t2->pt_cn, 0, 1, e) != RTNORM) return RTERROR;
  if (std::fabs(e[1]) > 0.004 || std::fabs(e[2]) > 0.004) {
    const double len = std::sqrt(e[0] * e[0] + e[1] * e[1] + e[2] * e[2]);
    const double dev = std::asin(std::sqrt(e[1] * e[1] + e[2] * e[2]) / len) * 180.0 / k_pi;
    if (start_axis) return x_towards(e);
    zt_char title[256];
    zt_snprintf(title, 256, ZT_T("%s %s %.6f"), msg_text(447), msg_text(641), dev);
    if (ok_can_hlp_1(dcl_id, title, msg_text(642), ZT_T("err_pip_pt"), 1) == RTNORM) return x_towards(e);
    return RTNORM;
  }
  return x_towards(e);
}

int cpipe_bend(cmp_p* r, const cnpt_rec* t, const cnpt_rec* t2) {
  (void)t;
  ads_point pp, q;
  if (trans_pt(t2->pt_cn, 0, 1, pp) != RTNORM || trans_pt(t2->pt_face, 0, 1, q) != RTNORM) return RTERROR;
  // 1: an end behind the start.
  if (pp[0] < 0 && std::fabs(pp[0]) > 0.001) {
    ok_help_1(dcl_id, msg_text(446), msg_text(915), ZT_T("pip_c_err0"));
    return RTERROR;
  }
  // 2: the end's direction out of the bend's plane.
  if (std::fabs(q[2]) > gen_def.to_dim) {
    zt_char text[256];
    zt_snprintf(text, 256, ZT_T("%s %.2f"), msg_text(916), q[2]);
    if (ok_can_hlp_1(dcl_id, msg_text(448), text, ZT_T("pip_c_err1"), 1) != RTNORM) return RTERROR;
  }
  // 3: no bend across, or an end direction along the start's.
  double a = pp[1], c = pp[0], b = q[0] - pp[0], d = q[1] - pp[1];
  if (std::fabs(a) <= gen_def.to_dim) {
    ok_help_1(dcl_id, msg_text(448), msg_text(917), ZT_T("pip_c_err2"));
    return RTERROR;
  }
  if (std::fabs(d) <= gen_def.to_dim) ok_help_1(dcl_id, msg_text(448), msg_text(918), ZT_T("pip_c_err3"));
  // 4: the end must turn away from the start's direction.
  if (std::fabs(b) < 0.0001) b = 0;
  if (std::fabs(d) < 0.0001) d = 0;
  if (std::fabs(a) < 0.0001) a = 0;
  if (!((b >= 0 && d >= 0 && a >= 0) || (b >= 0 && d <= 0 && a <= 0))) {
    ok_help_1(dcl_id, msg_text(448), msg_text(915), ZT_T("pip_c_err0"));
    return RTERROR;
  }
  // 5: the circular form, or the bend between the two tangents.
  int circular = 1;
  double f = 0, g = 0;
  // An end direction across the X axis (d 0) meets it nowhere ahead: as
  // with a meeting point behind the start, the circular form is used.
  if (d == 0) {
    ok_help_1(dcl_id, msg_text(448), msg_text(918), ZT_T("pip_c_err4"));
  } else {
    const double e = a * b / d;
    f = c - e;
    if (f <= 0) {
      ok_help_1(dcl_id, msg_text(448), msg_text(918), ZT_T("pip_c_err4"));
    } else {
      g = std::sqrt(e * e + a * a);
      if (std::fabs(f - g) >= 10 * gen_def.to_dim) {
        zt_char title[256];
        zt_snprintf(title, 256, ZT_T("%s %s 1 = %.2f - %s 2 = %.2f"), msg_text(447), msg_text(919), f,
                    msg_text(919), g);
        circular = ok_can_hlp_1(dcl_id, title, msg_text(920), ZT_T("pip_c_err5"), 1) == RTNORM;
      }
    }
  }
  if (circular && std::fabs(c) < 0.0001) {
    // An end level with the start across the X axis: no circle tangent at
    // the start passes through it.
    ok_help_1(dcl_id, msg_text(448), msg_text(915), ZT_T("pip_c_err0"));
    return RTERROR;
  }
  if (circular) {
    // 6: a circle tangent to the X axis at the start through the end.
    const double e1 = (c * c - a * a) / 2 / c;
    const double h = c - e1;
    r->radius = -c * h / a;
    r->length = r->radius * (k_pi / 2 - std::atan(std::fabs(e1 / a)));
  } else {
    // 7: the arc that fits the shorter tangent.
    const double m = f < g ? f : g;
    const double x = (c - m) * f / g + m;
    const double y = a * f / g;
    r->radius = -x * m / y;
    r->length = r->radius * (k_pi / 2 - std::atan(std::fabs(b / d)));
  }
  return RTNORM;
}
