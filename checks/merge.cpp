// Merging other 3D model drawings.
#include "checks/checks.h"
#include "records/cmd_entry.h"

int merge_3d_cmd(short mode, const zt_char* name) {
  return cmd_not_built(ZT_T("3D_MERGE"), ZT_T("merge_3d_cmd"), nullptr, ZT_T("%d,%s"), mode,
                       name ? name : ZT_T("(none)"));
}
