// The layer manager of plan drawings.
#include "entry/cmd_entry.h"
#include "plans/plans.h"

int ly_ple_cmd() { return cmd_not_built(ZT_T("LY_PLE"), ZT_T("ly_ple_cmd"), nullptr, nullptr); }
