// The annotation engine: the set-up.
#include "annotation/annotation.h"
#include "records/cmd_entry.h"

int ann_a_cmd() { return cmd_not_built(ZT_T("ANN_A"), ZT_T("ann_a_cmd"), nullptr, nullptr); }
