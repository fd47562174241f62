// Tag search.
#include "annotation/annotation.h"
#include "records/cmd_entry.h"

int tag_srch_cmd() { return cmd_not_built(ZT_T("TAG_SRCH"), ZT_T("tag_srch_cmd"), nullptr, nullptr); }

