// The transform tests of the developer console.
#include "plans/plans.h"
#include "records/cmd_entry.h"

int trans_pt_test() { return cmd_not_built(ZT_T("trans_pt_test"), ZT_T("trans_pt_test"), nullptr, nullptr); }

int trans_ucs_test() { return cmd_not_built(ZT_T("trans_ucs_test"), ZT_T("trans_ucs_test"), nullptr, nullptr); }

int ucs_e_test() { return cmd_not_built(ZT_T("ucs_e_test"), ZT_T("ucs_e_test"), nullptr, nullptr); }
