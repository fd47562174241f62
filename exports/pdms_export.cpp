// The PDMS export.
#include "exports/exports.h"
#include "records/cmd_entry.h"

int pdms_export() {
  return cmd_not_built(ZT_T("PDMS_EXPORT"), ZT_T("pdms_export"), nullptr, nullptr);
}
