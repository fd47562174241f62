// The component table file of the developer console.
#include "exports/exports.h"
#include "records/cmd_entry.h"

int ztn_write() { return cmd_not_built(ZT_T("ztn_write"), ZT_T("ztn_write"), nullptr, nullptr); }
