// Extraction of plans and elevations, and the void inserts it leaves.
#include "plans/plans.h"
#include "records/cmd_entry.h"

short pl_ext_engine = 0;

int pl_ext_cmd(short test_mode) {
  const zt_char* keyword = pl_ext_engine == 1 ? ZT_T("PL_EXT") : ZT_T("PL_EXT_OLD");
  return cmd_not_built(keyword, ZT_T("pl_ext_cmd"), nullptr, ZT_T("%d,engine %d"), test_mode, pl_ext_engine);
}

int del_void_cmd() { return cmd_not_built(ZT_T("DEL_VOID"), ZT_T("del_void_cmd"), nullptr, nullptr); }
