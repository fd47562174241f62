// Component information.
#include "records/cmd_entry.h"
#include "routing/routing.h"

int cmp_name_cmd(ads_name ent, short hint) {
  void* outs[] = {ent};
  return cmd_not_built(ZT_T("c:cmp_name"), ZT_T("cmp_name_cmd"), outs, ZT_T("out,%d"), hint);
}
