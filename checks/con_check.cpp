// The connectivity check.
#include "checks/checks.h"
#include "records/cmd_entry.h"

int zt_con_loop() { return cmd_not_built(ZT_T("CON_CHECK"), ZT_T("zt_con_loop"), nullptr, nullptr); }
