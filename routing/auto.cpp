// Automatic piping between open ends and fitting placement along route
// lines.
#include "records/cmd_entry.h"
#include "routing/routing.h"

int auto_pip_cmd(const zt_char* text) {
  return cmd_not_built(ZT_T("AUTO_PIP"), ZT_T("auto_pip_cmd"), nullptr, ZT_T("%s"), text ? text : ZT_T(""));
}

int auto_plc_cmd() { return cmd_not_built(ZT_T("AUTO_PLC"), ZT_T("auto_plc_cmd"), nullptr, nullptr); }
