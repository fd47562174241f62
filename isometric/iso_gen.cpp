// Extraction of isometric and spool sheets.
#include "isometric/isometric.h"
#include "records/cmd_entry.h"

int iso_gen() { return cmd_not_built(ZT_T("ISO_EXT"), ZT_T("iso_gen"), nullptr, nullptr); }
