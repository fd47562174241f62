// Snaps to piping points in the model and on sheets.
#include "records/cmd_entry.h"
#include "routing/routing.h"

int snap_pt(const zt_char* mode, ads_point pt1, ads_point pt2, ads_name ent, zt_char* grp, size_t grp_cap,
            short allow_c, short allow_x, short allow_e, short show_cross, const zt_char* std) {
  void* outs[] = {pt1, pt2, ent, grp, &grp_cap};
  return cmd_not_built(ZT_T("SNAP"), ZT_T("snap_pt"), outs, ZT_T("%s,out,out,out,out,%d,%d,%d,%d,%s"),
                       mode ? mode : ZT_T(""), allow_c, allow_x, allow_e, show_cross, std ? std : ZT_T(""));
}
