// Isometric dimensioning.
#include "isomto/isomto.h"
#include "records/cmd_entry.h"

int dim_a_cmd() { return cmd_not_built(ZT_T("DIM_A"), ZT_T("dim_a_cmd"), nullptr, nullptr); }
