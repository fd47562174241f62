// The PCF export.
#include "entry/cmd_entry.h"
#include "exports/exports.h"

int pcf_export() { return cmd_not_built(ZT_T("PCF_EXPORT"), ZT_T("pcf_export"), nullptr, nullptr); }
