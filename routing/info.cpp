// Component information, linked documents and the P&ID module's records.
#include "records/cmd_entry.h"
#include "routing/routing.h"

// Entry points that do no work themselves: each passes its name, its output pointers and its
// inputs to cmd_not_built and returns that call's result.
int cmp_name_cmd(ads_name ent, short hint) {
  void* outs[] = {ent};
  return cmd_not_built(ZT_T("c:cmp_name"), ZT_T("cmp_name_cmd"), outs, ZT_T("out,%d"), hint);
}

int lnk_lookup(const zt_char* tag, dbft* docs) {
  // The input is passed separately, through the format, with a null tag as empty text.
  void* outs[] = {docs, nullptr};
  return cmd_not_built(ZT_T("lnk_lookup"), ZT_T("lnk_lookup"), outs, ZT_T("%s,out"), tag ? tag : ZT_T(""));
}

int edata_open(dbft* docs) {
  void* outs[] = {docs, nullptr};
  return cmd_not_built(ZT_T("edata_open"), ZT_T("edata_open"), outs, ZT_T("out"));
}

int krm_data_win(const zt_char* value, const zt_char* kind) {
  return cmd_not_built(ZT_T("krm_data_win"), ZT_T("krm_data_win"), nullptr, ZT_T("%s,%s"), value ? value : ZT_T(""),
                       kind ? kind : ZT_T(""));
}
