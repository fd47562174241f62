// Statuses of lines and equipment and the phase schedule.
#include "annotation/annotation.h"
#include "records/cmd_entry.h"

int status_cmd(const zt_char* kind) {
  zt_char keyword[40];
  zt_snprintf(keyword, 40, ZT_T("STATUS_%s"), kind ? kind : ZT_T(""));
  return cmd_not_built(keyword, ZT_T("status_cmd"), nullptr, ZT_T("%s"), kind ? kind : ZT_T(""));
}

int date_sch_cmd() { return cmd_not_built(ZT_T("DATE_SCH"), ZT_T("date_sch_cmd"), nullptr, nullptr); }
