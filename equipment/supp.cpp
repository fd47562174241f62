// Support structures.
#include "equipment/equipment.h"
#include "records/cmd_entry.h"

int supp_stru_cmd() { return cmd_not_built(ZT_T("SUPP_STRU"), ZT_T("supp_stru_cmd"), nullptr, nullptr); }
