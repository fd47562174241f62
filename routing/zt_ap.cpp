// The current-line defaults kept in the anchor block (zt_ap MOD is in
// modap.cpp).
#include "records/cmd_entry.h"
#include "routing/routing.h"

int zt_ap_show() { return cmd_not_built(ZT_T("SHO"), ZT_T("zt_ap_show"), nullptr, nullptr); }

int newline_cmd() { return cmd_not_built(ZT_T("NEWLINE"), ZT_T("newline_cmd"), nullptr, nullptr); }
