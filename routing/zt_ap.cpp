// The current-line defaults kept in the anchor block (zt_ap MOD is in
// modap.cpp).
#include "records/cmd_entry.h"
#include "routing/routing.h"

int newline_cmd() { return cmd_not_built(ZT_T("NEWLINE"), ZT_T("newline_cmd"), nullptr, nullptr); }
