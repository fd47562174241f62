// Editing the connection points of components.
#include "records/cmd_entry.h"
#include "routing/routing.h"

int pt_con_cmd() { return cmd_not_built(ZT_T("PT_CON"), ZT_T("pt_con_cmd"), nullptr, nullptr); }
