// Tag search and the first-component mark.
#include "annotation/annotation.h"
#include "records/cmd_entry.h"

int tag_srch_cmd() { return cmd_not_built(ZT_T("TAG_SRCH"), ZT_T("tag_srch_cmd"), nullptr, nullptr); }

int first_cmp_cmd() { return cmd_not_built(ZT_T("FIRST_CMP"), ZT_T("first_cmp_cmd"), nullptr, nullptr); }
