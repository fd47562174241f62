// Checks of the extended data and of the entity chain.
#include "checks/checks.h"
#include "records/cmd_entry.h"

int eed_check() { return cmd_not_built(ZT_T("EED_CHCK"), ZT_T("eed_check"), nullptr, nullptr); }

int eof_check() { return cmd_not_built(ZT_T("EOF_CHCK"), ZT_T("eof_check"), nullptr, nullptr); }
