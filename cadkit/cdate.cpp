// The two texts made from the host's clock CDATE (YYYYMMDD.HHMMSSmsec): the
// date stamp kept with new objects and the time stamp of log-file names.
//
// Both are cut, never rounded, to their last unit: a clock at 14:59:59.9995
// shows 14:59 and 14-59-59, never a minute or second 60 that rounding the
// decimal text would give.
#include <cmath>

#include "cadkit/sysvar.h"

namespace {

struct clock_parts {
  long long date;  // YYYYMMDD
  int hh, mm, ss;
};

// Splits CDATE. Its fraction carries the milliseconds only to the precision
// of a double at this size (half a unit in the last place is about 2 ms), so
// a clock at a whole second may be held a little below it: the fraction is
// taken in milliseconds, that error is added back, and then the seconds are
// cut. A field that this makes 60 (a clock in the last milliseconds of a
// minute) is taken back to 59, since the clock never shows 60.
bool split_cdate(double c, clock_parts* p) {
  if (!std::isfinite(c) || c < 0 || c >= 1e9) return false;
  double day = std::floor(c);
  double half_ulp_ms = (std::nextafter(c, 2e9) - c) * 0.5 * 1e9;
  long long tol = (long long)std::ceil(half_ulp_ms) + 1;
  long long ms = std::llround((c - day) * 1e9);
  long long hhmmss = (ms + tol) / 1000;
  p->date = (long long)day;
  p->hh = (int)(hhmmss / 10000);
  p->mm = (int)(hhmmss / 100 % 100);
  p->ss = (int)(hhmmss % 100);
  if (p->hh > 23) p->hh = 23;
  if (p->mm > 59) p->mm = 59;
  if (p->ss > 59) p->ss = 59;
  return true;
}

int read_cdate(double* c) { return get_sysvar_real(ZT_T("CDATE"), c); }

}  // namespace

int cdate_text(zt_char* out, size_t cap) {
  if (!out || cap == 0) return RTERROR;
  out[0] = 0;
  double c;
  clock_parts p;
  if (read_cdate(&c) != RTNORM || !split_cdate(c, &p)) return RTERROR;
  zt_char buf[40];
  int n = zt_snprintf(buf, 40, ZT_T("%08lld.%02d%02d"), p.date, p.hh, p.mm);
  if (n < 0 || (size_t)n >= cap) return RTERROR;
  zt_strcpy_s(out, cap, buf);
  return RTNORM;
}

int cdate_stamp(zt_char* out, size_t cap) {
  if (!out || cap == 0) return RTERROR;
  out[0] = 0;
  double c;
  clock_parts p;
  if (read_cdate(&c) != RTNORM || !split_cdate(c, &p)) return RTERROR;
  zt_char buf[40];
  int n = zt_snprintf(buf, 40, ZT_T("%04lld-%02lld-%02lld-%02d-%02d-%02d"), p.date / 10000, p.date / 100 % 100,
                      p.date % 100, p.hh, p.mm, p.ss);
  if (n < 0 || (size_t)n >= cap) return RTERROR;
  zt_strcpy_s(out, cap, buf);
  return RTNORM;
}
