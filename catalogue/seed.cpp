// Seed blocks and the solid of a truncated transition.
#include "catalogue/catalogue.h"
#include "records/cmd_entry.h"

int seed_cyl(const zt_char* name) {
  return cmd_not_built(ZT_T("seed_cyl"), ZT_T("seed_cyl"), nullptr, ZT_T("%s"), name ? name : ZT_T(""));
}

int trnc_sol_build(double r1, double r2, double x_len, double z_off, ads_name out) {
  void* outs[] = {out};
  return cmd_not_built(ZT_T("trnc_sol_build"), ZT_T("trnc_sol_build"), outs, ZT_T("%g,%g,%g,%g,out"), r1, r2, x_len,
                       z_off);
}
