// Editing the connections, codes and reference points of components.
#include "records/cmd_entry.h"
#include "routing/routing.h"

int pt_con_cmd() { return cmd_not_built(ZT_T("PT_CON"), ZT_T("pt_con_cmd"), nullptr, nullptr); }

int impl_mod_cmd() { return cmd_not_built(ZT_T("IMPL_MOD"), ZT_T("impl_mod_cmd"), nullptr, nullptr); }

int icla_mod_cmd() { return cmd_not_built(ZT_T("ICLA_MOD"), ZT_T("icla_mod_cmd"), nullptr, nullptr); }

int cmp_ptref_cmd() { return cmd_not_built(ZT_T("CMP_PTREF"), ZT_T("cmp_ptref_cmd"), nullptr, nullptr); }
