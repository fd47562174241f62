// The layer manager of plan drawings.
#include "plans/plans.h"
#include "records/cmd_entry.h"

int ly_ple_cmd() { return cmd_not_built(ZT_T("LY_PLE"), ZT_T("ly_ple_cmd"), nullptr, nullptr); }
