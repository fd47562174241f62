// Services of the developer console: the shell opener and two small tests.
#include "checks/checks.h"
#include "records/cmd_entry.h"

int shell_open_sw(const zt_char* target, int show) {
  return cmd_not_built(ZT_T("shell_open_sw"), ZT_T("shell_open_sw"), nullptr, ZT_T("%s,%d"),
                       target ? target : ZT_T(""), show);
}

int mm_inches_test() { return cmd_not_built(ZT_T("mm_inches_test"), ZT_T("mm_inches_test"), nullptr, nullptr); }

int v7_test() { return cmd_not_built(ZT_T("v7_test"), ZT_T("v7_test"), nullptr, nullptr); }
