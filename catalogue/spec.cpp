// The specification lookup of a component in the drawing's loaded pipe class.
#include "catalogue/catalogue.h"
#include "records/cmd_entry.h"

int spec_lookup(cmp_p* rec, const zt_char* diam1, const zt_char* diam2, short mode) {
  void* outs[] = {rec};
  return cmd_not_built(ZT_T("spec_lookup"), ZT_T("spec_lookup"), outs, ZT_T("%s,%s,%s,%s,%d"), rec ? rec->pcla : ZT_T(""),
                       rec ? rec->cod : ZT_T(""), diam1 ? diam1 : ZT_T(""), diam2 ? diam2 : ZT_T(""), mode);
}
