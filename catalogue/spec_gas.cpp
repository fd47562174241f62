// The gasket thickness that a pipe class gives to a gasket code.
#include "base/str.h"
#include "cadkit/msgbox.h"
#include "catalogue/cat_lookup.h"
#include "catalogue/spec.h"
#include "catalogue/spec_internal.h"
#include "records/cat_tab.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/msg_table.h"

namespace {

const size_t k_text_cap = 800;

// The two texts of a report: printed (report 0) as "\n<first>\n<second>
// <third>", otherwise in ok_help_2 with the first as title.
void report2(short report, const zt_char* first, const zt_char* second, const zt_char* third,
             const zt_char* help_key) {
  if (report == 0)
    acutPrintf(ZT_T("\n%s\n%s %s"), first, second, third);
  else
    ok_help_2(dcl_id, first, second, third, help_key);
}

}  // namespace

int spec_gas_thck(const zt_char* pcla, const zt_char* gas, const zt_char* diam, double* thck, short report,
                  double in_use) {
  if (!pcla || !gas || !diam || !thck) return RTERROR;
  if (spec_is_wildcard(pcla)) return RTERROR;
  *thck = 0;
  zt_char key[4];
  zt_strcpy_s(key, 4, gas);
  if (!tcod || dbf_locate(ZT_T("COD"), key, tcod, nullptr) != RTNORM) {
    acutPrintf(ZT_T("%s %s %s"), msg_text(22), key, msg_text(7));
    return RTERROR;
  }
  if (!dbft_field_pos(tcod, ZT_T("PC"))) {
    acutPrintf(ZT_T("%s %s - file :%s"), msg_text(95), ZT_T("PC"), tcod->name);
    return RTERROR;
  }
  zt_char v[256];
  if (dbft_field(ZT_T("PC"), tcod, v) != RTNORM || zt_strtol(v, nullptr, 10) != 2) return RTERROR;
  if (spec_class_ready(pcla) != RTNORM) return RTERROR;
  dbft* spec = ldwg_curr->tpcla;

  zt_char a[k_text_cap], b[k_text_cap];
  if (dbf_locate(ZT_T("COD"), gas, spec, nullptr) != RTNORM) {
    zt_snprintf(a, k_text_cap, ZT_T("%s %s %s"), msg_text(3), gas, msg_text(5));
    zt_snprintf(b, k_text_cap, ZT_T("%s %s %s"), msg_text(447), msg_text(111), pcla);
    report2(report, b, a, msg_text(1001), ZT_T("gas_thck2"));
    return RTERROR;
  }
  double od = 0;
  if (diam_val(diam, &od) != RTNORM) {
    acutPrintf(ZT_T("\n%s %s"), diam, msg_text(57));
    return RTERROR;
  }
  for (txt_node* row = spec->curr; row;) {
    spec->curr = row;
    double lo, hi;
    if (spec_range(spec, ZT_T("D1A"), gas, &lo) != RTNORM || spec_range(spec, ZT_T("D1B"), gas, &hi) != RTNORM)
      return RTERROR;
    if (lo <= od && od <= hi) {
      if (spec_field(spec, ZT_T("THCK"), v, 256, 0) != RTNORM) return RTERROR;
      *thck = zt_strtod(v, nullptr);
      if (*thck > 0) return RTNORM;
      zt_snprintf(a, k_text_cap, ZT_T("%s PCLA=%s COD=%s D1= %s"), msg_text(445), pcla, gas, diam);
      zt_snprintf(b, k_text_cap, ZT_T("%s = %.2f"), msg_text(1001), in_use);
      report2(report, a, msg_text(1000), b, ZT_T("gas_thck1"));
      return RTERROR;
    }
    row = row->next && dbf_locate(ZT_T("COD"), gas, spec, row->next) == RTNORM ? spec->curr : nullptr;
  }
  zt_snprintf(a, k_text_cap, ZT_T("%s %s %s"), msg_text(3), gas, msg_text(4));
  zt_snprintf(b, k_text_cap, ZT_T("%s %s %s D1= %s"), msg_text(445), msg_text(111), pcla, diam);
  report2(report, b, a, msg_text(1001), ZT_T("gas_thck3"));
  return RTERROR;
}
