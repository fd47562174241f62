// Phase scheduling.
#include "annotation/annotation.h"
#include "records/cmd_entry.h"

int date_sch_cmd() { return cmd_not_built(ZT_T("DATE_SCH"), ZT_T("date_sch_cmd"), nullptr, nullptr); }
