// The annotation engine: set-up, update and the placing loop.
#include "annotation/annotation.h"
#include "records/cmd_entry.h"

int ann_a_cmd() { return cmd_not_built(ZT_T("ANN_A"), ZT_T("ann_a_cmd"), nullptr, nullptr); }

int anno_update() { return cmd_not_built(ZT_T("ANNO_UPDATE"), ZT_T("anno_update"), nullptr, nullptr); }
