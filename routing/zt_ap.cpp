// The current-line defaults kept in the anchor block (zt_ap MOD is in
// modap.cpp, NEWLINE in line_cmds.cpp).
#include "records/cmd_entry.h"
#include "routing/routing.h"

