// The one-line percentage of long loops.
#include "base/dump.h"

void print_progress(const zt_char* label, double fraction, int repeat) {
  if (repeat == 0) acutPrintf(ZT_T("%s"), label ? label : ZT_T(""));
  else acutPrintf(ZT_T("\b\b\b\b\b\b"));
  // Cut toward zero; a fraction far outside 0 .. 1 (or no number) is not
  // converted past what an int holds.
  double pct = fraction * 100.0;
  int whole = pct > -1e9 && pct < 1e9 ? (int)pct : 0;
  acutPrintf(ZT_T(" %2d %s "), whole, ZT_T("%"));
}
