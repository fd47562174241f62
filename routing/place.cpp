// Placement of components: by code, from the menu dialog, defined by
// hand, and typical arrangements.
#include "records/cmd_entry.h"
#include "routing/routing.h"

int mdef_cmd(short test_mode) {
  return cmd_not_built(ZT_T("MDEF"), ZT_T("mdef_cmd"), nullptr, ZT_T("%d"), test_mode);
}
