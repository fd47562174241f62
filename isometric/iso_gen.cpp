// Extraction of isometric and spool sheets.
#include "entry/cmd_entry.h"
#include "isometric/isometric.h"

int iso_gen() { return cmd_not_built(ZT_T("ISO_EXT"), ZT_T("iso_gen"), nullptr, nullptr); }
