// The PCF export.
#include "exports/exports.h"
#include "records/cmd_entry.h"

int pcf_export() { return cmd_not_built(ZT_T("PCF_EXPORT"), ZT_T("pcf_export"), nullptr, nullptr); }
