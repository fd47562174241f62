// The line commands: change, copy and delete a line.
#include "records/cmd_entry.h"
#include "routing/routing.h"

int line_ch_cmd(short* option) {
  void* outs[] = {option};
  return cmd_not_built(ZT_T("LINE_CH"), ZT_T("line_ch_cmd"), outs, ZT_T("%d"), option ? *option : -1);
}

int line_co_cmd() { return cmd_not_built(ZT_T("LINE_CO"), ZT_T("line_co_cmd"), nullptr, nullptr); }

int line_del_cmd() { return cmd_not_built(ZT_T("LINE_DEL"), ZT_T("line_del_cmd"), nullptr, nullptr); }
