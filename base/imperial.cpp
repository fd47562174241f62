#include "base/imperial.h"

#include <cmath>
#include <cstdarg>

#include "base/str.h"
#include "host/ads.h"

namespace {

const zt_char* const inch_mark = ZT_T("\"");

// Formats into out; on a text that does not fit, out becomes empty and the
// result is RTERROR.
int put(zt_char* out, size_t cap, const zt_char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  int n = zt_vsnprintf(out, cap, fmt, ap);
  va_end(ap);
  if (n < 0 || (size_t)n >= cap) {
    out[0] = 0;
    return RTERROR;
  }
  return RTNORM;
}

int gcd(int a, int b) {
  while (b) {
    int r = a % b;
    a = b;
    b = r;
  }
  return a;
}

// The largest whole number a text may carry, so that a rounding step up
// still fits the 16-bit number.
const double whole_max = 32766.0;

}  // namespace

int fraction_text(short* w, double f, int s, zt_char* out, size_t cap) {
  if (f > 1.0) return RTERROR;
  if (!out || cap == 0) return RTERROR;
  out[0] = 0;
  if (s != 8 && s != 16 && s != 32) return RTERROR;
  double h = 1.0 / (2.0 * s);
  for (int k = 1; k < s; k++) {
    double at = (double)k / s;
    if (at - h < f && f <= at + h) {
      int g = gcd(k, s);
      return put(out, cap, ZT_T("%d/%d"), k / g, s / g);
    }
  }
  if (f > 1.0 - h && w) *w = (short)(*w < 0 ? *w - 1 : *w + 1);
  return RTNORM;
}

int mm_to_imperial(double v, int mode, int s, zt_char* out, size_t cap) {
  if (!out || cap == 0) return RTERROR;
  out[0] = 0;
  if (mode < 1 || mode > 4) return RTERROR;
  if (!std::isfinite(v)) return RTERROR;
  if (v == 0.0) return put(out, cap, mode == 1 || mode == 4 ? ZT_T("0") : ZT_T("0\""));

  // The text is built for the length's size; the sign goes in front at the
  // end, so that a length below one unit keeps it too. The magnitudes are
  // the same numbers a signed computation gives (negation is exact).
  bool neg = v < 0.0;
  double a = std::fabs(v);
  bool zero = false;  // the text is a rounded zero, written without a sign
  zt_char body[64];
  zt_char t[16];
  t[0] = 0;

  if (mode == 1 || mode == 2) {
    double i = a / 25.4;
    if (std::trunc(i) > whole_max) return RTERROR;
    short w = (short)std::trunc(i);
    double f = i - w;
    if (f != 0.0) fraction_text(&w, std::fabs(f), s, t, sizeof t / sizeof t[0]);
    if (w != 0) {
      if (put(body, 64, ZT_T("%d %s"), (int)w, t) != RTNORM) return RTERROR;
      rtrim(body);
    } else if (t[0]) {
      zt_strcpy_s(body, 64, t);
    } else {
      zt_strcpy_s(body, 64, ZT_T("0"));
      zero = true;
    }
    if (mode == 2) zt_strcat_s(body, 64, inch_mark);
  } else {
    double feet = std::trunc(a / 304.8);
    if (feet > whole_max) return RTERROR;
    short F = (short)feet;
    double i = (a - F * 304.8) / 25.4;
    zt_char p[48];
    p[0] = 0;
    if (mode == 3) {
      short w = (short)std::trunc(i);
      double f = i - w;
      if (f != 0.0) fraction_text(&w, std::fabs(f), s, t, sizeof t / sizeof t[0]);
      if (w != 0) {
        if (t[0])
          put(p, 48, ZT_T("%d %s%s"), (int)w, t, inch_mark);
        else
          put(p, 48, ZT_T("%d%s"), (int)w, inch_mark);
      } else if (t[0]) {
        put(p, 48, ZT_T("%s%s"), t, inch_mark);
      }
      if (F != 0)
        put(body, 64, ZT_T("%d'-%s"), (int)F, p);
      else
        zt_strcpy_s(body, 64, p);
      if (F == 0 && w == 0 && !t[0]) {
        put(body, 64, ZT_T("0%s"), inch_mark);
        zero = true;
      }
    } else {
      if (i != 0.0) {
        // The remainder may come out a hair below zero (914.4 mm is
        // 3 feet and -1e-13 inches); only its size is written.
        put(p, 48, ZT_T("%.2f%s"), std::fabs(i), inch_mark);
        if (F != 0)
          put(body, 64, ZT_T("%d'-%s"), (int)F, p);
        else
          zt_strcpy_s(body, 64, p);
      } else {
        put(body, 64, ZT_T("%d'"), (int)F);
      }
    }
  }
  return put(out, cap, ZT_T("%s%s"), neg && !zero ? ZT_T("-") : ZT_T(""), body);
}
