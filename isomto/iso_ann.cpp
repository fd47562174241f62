// Isometric annotation and dimensioning.
#include "isomto/isomto.h"
#include "records/cmd_entry.h"

int iso_ann_cmd() { return cmd_not_built(ZT_T("ISO_ANN"), ZT_T("iso_ann_cmd"), nullptr, nullptr); }

int dim_a_cmd() { return cmd_not_built(ZT_T("DIM_A"), ZT_T("dim_a_cmd"), nullptr, nullptr); }
