// 2D support drawings.
#include "equipment/supp.h"
#include "records/cmd_entry.h"

int supp_2d_run() { return cmd_not_built(ZT_T("SUPP_STRU"), ZT_T("supp_2d_run"), nullptr, nullptr); }

int dlg_supp_2d_s1() { return cmd_not_built(ZT_T("SUPP_STRU"), ZT_T("dlg_supp_2d_s1"), nullptr, nullptr); }
