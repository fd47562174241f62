// The solid-model export and solid profiles.
#include "exports/exports.h"
#include "records/cmd_entry.h"

int zt_solid_cmd() { return cmd_not_built(ZT_T("ZT_SOLID"), ZT_T("zt_solid_cmd"), nullptr, nullptr); }

int solprof_cmd() { return cmd_not_built(ZT_T("SOLPROF"), ZT_T("solprof_cmd"), nullptr, nullptr); }
