// Editing the connections, codes and reference points of components.
#include "records/cmd_entry.h"
#include "routing/routing.h"

int pt_con_cmd() { return cmd_not_built(ZT_T("PT_CON"), ZT_T("pt_con_cmd"), nullptr, nullptr); }

int cmp_ptref_cmd() { return cmd_not_built(ZT_T("CMP_PTREF"), ZT_T("cmp_ptref_cmd"), nullptr, nullptr); }
