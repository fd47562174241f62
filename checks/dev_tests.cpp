// Services of the developer console: the shell opener with a show mode, the
// imperial-length test and the layer-and-colour test of a selection.
#include <cstdint>

#include "base/imperial.h"
#include "cadkit/ent.h"
#include "checks/checks.h"
#include "host/input.h"
#include "host/ss.h"
#include "host/win.h"

int shell_open_sw(const zt_char* target, int show) {
  if (!target) return RTERROR;
  HINSTANCE h = ShellExecute(nullptr, nullptr, target, nullptr, nullptr, show);
  return (intptr_t)h > 32 ? RTNORM : RTERROR;
}

int mm_inches_test() {
  int mode = 0, step = 0;
  ads_real v = 0;
  if (acedGetInt(ZT_T("\nEnter Flag Code (1/2/3/4): "), &mode) != RTNORM) return RTNORM;
  if (acedGetInt(ZT_T("\nEnter Precision (16/32): "), &step) != RTNORM) return RTNORM;
  if (acedGetReal(ZT_T("\nEnter a Real Number: "), &v) != RTNORM) return RTNORM;
  zt_char out[64];
  // The "-" closes the text so that trailing blanks show.
  if (mm_to_imperial(v, mode, step, out, 64) == RTNORM) acutPrintf(ZT_T("\nOutput: %s-"), out);
  return RTNORM;
}

int v7_test() {
  acutPrintf(ZT_T("\nv7_test: select objects:"));
  ads_name ss;
  if (acedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM) return RTNORM;
  if (ss_set_layer_color(ss, ZT_T("new-layer"), 6) == RTNORM) acedAlert(ZT_T("v7_test OK"));
  acedSSFree(ss);
  return RTNORM;
}
