// The point printer.
#include "base/dump.h"

void pt_print(const ads_point pt, const zt_char* label) {
  if (!pt) return;
  acutPrintf(ZT_T("\nPoint %s: X=%.4f  Y=%.4f  Z=%.4f"), label ? label : ZT_T(""), pt[0], pt[1], pt[2]);
}
