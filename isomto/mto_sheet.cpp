// The material list, dimensions and annotation of a sheet the extraction
// draws, and their settings menus.
#include "isomto/mto_sheet.h"

#include "records/cmd_entry.h"

int mto_form_load(mto_form* form, short kind) {
  void* outs[] = {form};
  return cmd_not_built(ZT_T("ISO_MTO"), ZT_T("mto_form_load"), outs, ZT_T("out,%d"), kind);
}

int mto_collect(short mode, const mto_form*, short extract, ads_name ss, short msg, const zt_char* sheet, short spool,
                short log_flag, FILE* log) {
  void* outs[] = {ss, log};
  return cmd_not_built(ZT_T("ISO_MTO"), ZT_T("mto_collect"), outs, ZT_T("%d,form,%d,out,%d,%s,%d,%d"), mode, extract,
                       msg, sheet ? sheet : ZT_T(""), spool, log_flag);
}

int iso_dim_sheet(short mode, short add, ads_name ss, short spool, short msg) {
  void* outs[] = {ss};
  return cmd_not_built(ZT_T("DIM_A"), ZT_T("iso_dim_sheet"), outs, ZT_T("%d,%d,out,%d,%d"), mode, add, spool, msg);
}

int iso_ann_gen(short mode, short from_ext, ads_name ss, short msg) {
  void* outs[] = {ss};
  return cmd_not_built(ZT_T("ISO_ANN"), ZT_T("iso_ann_gen"), outs, ZT_T("%d,%d,out,%d"), mode, from_ext, msg);
}

int dlg_iso_mto3() { return cmd_not_built(ZT_T("ISO_MTO"), ZT_T("dlg_iso_mto3"), nullptr, nullptr); }

int dlg_iso_dim3() { return cmd_not_built(ZT_T("DIM_A"), ZT_T("dlg_iso_dim3"), nullptr, nullptr); }

int dlg_iso_ann3() { return cmd_not_built(ZT_T("ISO_ANN"), ZT_T("dlg_iso_ann3"), nullptr, nullptr); }
