// The split of a line name by the project's line-number format.
#include "catalogue/catalogue.h"
#include "records/cmd_entry.h"

int line_iso_name(const zt_char* line, zt_char* iso_name, size_t iso_cap, zt_char* fluid, size_t fluid_cap,
                  short iso_flag, short log_flag, FILE* log) {
  void* outs[] = {iso_name, &iso_cap, fluid, &fluid_cap, log};
  return cmd_not_built(ZT_T("line_iso_name"), ZT_T("line_iso_name"), outs, ZT_T("%s,out,out,%d,%d"),
                       line ? line : ZT_T(""), iso_flag, log_flag);
}
