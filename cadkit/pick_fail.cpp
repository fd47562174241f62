#include "cadkit/pick_fail.h"

#include "base/mem.h"
#include "host/ads.h"
#include "host/docs.h"
#include "records/msg_table.h"

int pick_fail_report() {
  struct resbuf v;
  if (acedGetVar(ZT_T("ERRNO"), &v) != RTNORM) return RTERROR;
  if (v.resval.rint == PICK_ERRNO_NO_MEMORY) mem_out_of_memory();
  else if (v.resval.rint != PICK_ERRNO_MISS) acutPrintf(ZT_T("%s"), msg_text(337));
  return RTNORM;
}
