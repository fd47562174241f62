// The material list of a sheet and its position tags.
#include "isomto/isomto.h"
#include "records/cmd_entry.h"

int iso_mto_cmd() { return cmd_not_built(ZT_T("ISO_MTO"), ZT_T("iso_mto_cmd"), nullptr, nullptr); }

int mto_tag_cmd(short extract, ads_name ss, const iso_set_rec* set, short log_flag, FILE* log) {
  void* outs[] = {ss, log};
  return cmd_not_built(ZT_T("MTO_TAG"), ZT_T("mto_tag_cmd"), outs, ZT_T("%d,out,set %d,%d,%s"), extract,
                       set ? set->set_no : 0, log_flag, log ? ZT_T("log") : ZT_T("none"));
}

int iso_move_tag_cmd(short given, ads_point target, const iso_set_rec* set) {
  void* outs[] = {target};
  return cmd_not_built(ZT_T("ISO_MOVE_TAG"), ZT_T("iso_move_tag_cmd"), outs, ZT_T("%d,out,set %d"), given,
                       set ? set->set_no : 0);
}
