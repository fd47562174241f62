// The rebuild of line and equipment definitions from the placed objects.
#include "checks/checks.h"
#include "records/cmd_entry.h"

int lin_equ_rbl_cmd(FILE* log, const zt_char* log_path) {
  void* outs[] = {log};
  return cmd_not_built(ZT_T("LIN_EQU_RBL"), ZT_T("lin_equ_rbl_cmd"), outs, ZT_T("out,%s"),
                       log_path ? log_path : ZT_T(""));
}
