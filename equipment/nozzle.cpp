// Nozzles.
#include "entry/cmd_entry.h"
#include "equipment/equipment.h"

int nozzle_ch_cmd() { return cmd_not_built(ZT_T("NOZZLE_CH"), ZT_T("nozzle_ch_cmd"), nullptr, nullptr); }
