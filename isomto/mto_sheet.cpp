// The dimensions of a sheet the extraction draws, and their settings menu.
#include "isomto/mto_sheet.h"

#include "records/cmd_entry.h"

int iso_dim_sheet(short mode, short add, ads_name ss, short spool, short msg) {
  void* outs[] = {ss};
  return cmd_not_built(ZT_T("DIM_A"), ZT_T("iso_dim_sheet"), outs, ZT_T("%d,%d,out,%d,%d"), mode, add, spool, msg);
}

int dlg_iso_dim3() { return cmd_not_built(ZT_T("DIM_A"), ZT_T("dlg_iso_dim3"), nullptr, nullptr); }
