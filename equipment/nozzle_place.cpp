// The placement and change of nozzles.
#include "equipment/nozzle.h"
#include "records/cmd_entry.h"

int nozzle_place(cmp_p* rec, short mode) {
  void* outs[] = {rec, nullptr};
  return cmd_not_built(ZT_T("NOZZLE"), ZT_T("nozzle_place"), outs, ZT_T("out,%d"), (int)mode);
}
