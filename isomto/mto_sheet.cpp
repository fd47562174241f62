// The dimensions and annotation of a sheet the extraction draws, and their
// settings menus.
#include "isomto/mto_sheet.h"

#include "records/cmd_entry.h"

int iso_dim_sheet(short mode, short add, ads_name ss, short spool, short msg) {
  void* outs[] = {ss};
  return cmd_not_built(ZT_T("DIM_A"), ZT_T("iso_dim_sheet"), outs, ZT_T("%d,%d,out,%d,%d"), mode, add, spool, msg);
}

int iso_ann_gen(short mode, short from_ext, ads_name ss, short msg) {
  void* outs[] = {ss};
  return cmd_not_built(ZT_T("ISO_ANN"), ZT_T("iso_ann_gen"), outs, ZT_T("%d,%d,out,%d"), mode, from_ext, msg);
}

int dlg_iso_dim3() { return cmd_not_built(ZT_T("DIM_A"), ZT_T("dlg_iso_dim3"), nullptr, nullptr); }

int dlg_iso_ann3() { return cmd_not_built(ZT_T("ISO_ANN"), ZT_T("dlg_iso_ann3"), nullptr, nullptr); }
