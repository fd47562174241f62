// The interference check and its marks.
#include "checks/checks.h"
#include "records/cmd_entry.h"

int inter_cmd(FILE* report, const zt_char* report_name, short debug) {
  void* outs[] = {report};
  return cmd_not_built(ZT_T("INTER"), ZT_T("inter_cmd"), outs, ZT_T("out,%s,%d"), report_name ? report_name : ZT_T(""),
                       debug);
}

int int_sh_cmd() { return cmd_not_built(ZT_T("INT_SH"), ZT_T("int_sh_cmd"), nullptr, nullptr); }

