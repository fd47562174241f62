// Nozzles.
#include "equipment/equipment.h"
#include "records/cmd_entry.h"

// Hands the command's two names to cmd_not_built and returns its result.
int nozzle_ch_cmd() { return cmd_not_built(ZT_T("NOZZLE_CH"), ZT_T("nozzle_ch_cmd"), nullptr, nullptr); }
