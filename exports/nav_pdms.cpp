// The Navisworks and PDMS exports.
#include "exports/exports.h"
#include "records/cmd_entry.h"

int nav_export(short interactive) {
  return cmd_not_built(ZT_T("NAV_EXPORT"), ZT_T("nav_export"), nullptr, ZT_T("%d"), interactive);
}

int pdms_export() {
  return cmd_not_built(ZT_T("PDMS_EXPORT"), ZT_T("pdms_export"), nullptr, nullptr);
}
