// Work on a drawn sheet: move a group.
#include "isometric/isometric.h"
#include "records/cmd_entry.h"

int iso_mclose_cmd() { return cmd_not_built(ZT_T("ISO_MCLOSE"), ZT_T("iso_mclose_cmd"), nullptr, nullptr); }
