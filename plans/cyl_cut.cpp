// Cylinder cuts along pipes.
#include "plans/plans.h"
#include "records/cmd_entry.h"

int cyl_cut_cmd() { return cmd_not_built(ZT_T("CYL_CUT"), ZT_T("cyl_cut_cmd"), nullptr, nullptr); }
