// Placement of components: by code, from the menu dialog, defined by
// hand, and typical arrangements.
#include "records/cmd_entry.h"
#include "routing/routing.h"

int cmp_cmd(const zt_char* cod, short manual) {
  return cmd_not_built(ZT_T("cmp"), ZT_T("cmp_cmd"), nullptr, ZT_T("%s,%d"), cod ? cod : ZT_T(""), manual);
}

int cmp_mnu_cmd() { return cmd_not_built(ZT_T("CMP_MNU"), ZT_T("cmp_mnu_cmd"), nullptr, nullptr); }

int mdef_cmd(short test_mode) {
  return cmd_not_built(ZT_T("MDEF"), ZT_T("mdef_cmd"), nullptr, ZT_T("%d"), test_mode);
}

int tip_cmd() { return cmd_not_built(ZT_T("TIP"), ZT_T("tip_cmd"), nullptr, nullptr); }
