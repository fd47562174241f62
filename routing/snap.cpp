// Snaps to piping points in the model and on sheets.
#include "records/cmd_entry.h"
#include "routing/routing.h"

int snap_cnpt(const zt_char* mode, const zt_char* prompt, cmp_p* cur, cmp_p* picked, cnpt_rec* cp, short line_flag) {
  void* outs[] = {cur, picked, cp};
  return cmd_not_built(ZT_T("SNAP"), ZT_T("snap_cnpt"), outs, ZT_T("%s,%s,%s,%s,%d"), mode ? mode : ZT_T(""),
                       prompt ? prompt : ZT_T(""), cur ? cur->cod : ZT_T(""), cur ? cur->ord : ZT_T(""), line_flag);
}

int snap_pt(const zt_char* mode, ads_point pt1, ads_point pt2, ads_name ent, zt_char* grp, size_t grp_cap,
            short allow_c, short allow_x, short allow_e, short show_cross, const zt_char* std) {
  void* outs[] = {pt1, pt2, ent, grp, &grp_cap};
  return cmd_not_built(ZT_T("SNAP"), ZT_T("snap_pt"), outs, ZT_T("%s,out,out,out,out,%d,%d,%d,%d,%s"),
                       mode ? mode : ZT_T(""), allow_c, allow_x, allow_e, show_cross, std ? std : ZT_T(""));
}
