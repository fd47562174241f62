// Purges: undefined lines and their layers, components without their
// definition.
#include "checks/checks.h"
#include "records/cmd_entry.h"

int def_purge_cmd() { return cmd_not_built(ZT_T("DEF_PURGE"), ZT_T("def_purge_cmd"), nullptr, nullptr); }

int del_cmp_nd_cmd() { return cmd_not_built(ZT_T("DEL_CMP_ND"), ZT_T("del_cmp_nd_cmd"), nullptr, nullptr); }
