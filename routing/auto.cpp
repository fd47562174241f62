// Automatic piping between open ends and fitting placement along route
// lines.
#include "records/cmd_entry.h"
#include "routing/routing.h"

int auto_plc_cmd() { return cmd_not_built(ZT_T("AUTO_PLC"), ZT_T("auto_plc_cmd"), nullptr, nullptr); }
