// Components against their pipe classes and their line definitions.
#include "checks/checks.h"
#include "records/cmd_entry.h"

int pcla_3d_check() { return cmd_not_built(ZT_T("PCLA_3D"), ZT_T("pcla_3d_check"), nullptr, nullptr); }

int lin_cmp_def_cmd() { return cmd_not_built(ZT_T("LIN_CMP_DEF"), ZT_T("lin_cmp_def_cmd"), nullptr, nullptr); }
