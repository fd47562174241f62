// The sheet and frame settings dialogs.
#include "isometric/isometric.h"
#include "records/cmd_entry.h"

void dlg_iso_fr2() { cmd_not_built(ZT_T("ISO_EXT"), ZT_T("dlg_iso_fr2"), nullptr, nullptr); }

int iso_crt() { return cmd_not_built(ZT_T("ISO_EXT"), ZT_T("iso_crt"), nullptr, nullptr); }
