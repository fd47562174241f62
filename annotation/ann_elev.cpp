// Elevation texts of connection points in the model and of pipe ends on
// isometric sheets, and the length texts they share with the coordinates.
#include <cmath>

#include "annotation/ann_text.h"
#include "base/imperial.h"
#include "base/str.h"
#include "cadkit/msgbox.h"
#include "cadkit/xdata.h"
#include "catalogue/cat_lookup.h"
#include "records/cnpt_rec.h"
#include "records/code_str.h"
#include "records/globals.h"
#include "records/msg_table.h"

int ann_len_text(double v, short with_sign, zt_char* out, size_t cap) {
  if (!out || cap == 0) return RTERROR;
  out[0] = 0;
  if (gen_def.dim_mm_inc != 0) {
    // A precision setting of 0 stands for 16.
    int prec = gen_def.dim_inc_pr == 0 ? 16 : gen_def.dim_inc_pr;
    return mm_to_imperial(v, gen_def.dim_mm_inc, prec, out, cap);
  }
  zt_snprintf(out, cap, with_sign ? ZT_T("%+.0f") : ZT_T("%.0f"), v);
  return RTNORM;
}

int ann_diam_std(const zt_char* diam, const zt_char* std, double* val) {
  if (!diam || !val) return RTERROR;
  zt_char s[55], p[11];
  zt_strcpy_s(s, 55, std ? std : ZT_T(""));
  rtrim(s);
  zt_strcpy_s(p, 11, gen_def.std);
  rtrim(p);
  // Trailing blanks are removed from both names so that they do not spoil the comparison. The
  // project's own standard is looked up by diam_val, any other by name in pip_val_std.
  if (zt_strcmp(s, p) == 0) return diam_val(diam, val);
  return pip_val_std(s, diam, val);
}

namespace {
// z moved by half the outside diameter for the bottom (-1) or top (+1) of
// the pipe.
int move_half(ads_point pt, int dir, const zt_char* diam, const zt_char* std) {
  double d = 0;
  if (ann_diam_std(diam, std, &d) != RTNORM) return RTERROR;
  // The point itself is changed, so the caller sees the shifted z. For z 3000, direction -1 and
  // diameter 114.3 it becomes 2942.85, written as "+2943". A failed diameter lookup leaves the
  // point alone.
  pt[2] += dir * d / 2.0;
  return RTNORM;
}

// Takes the code without its family prefix. Codes other than EBP and ETP give 0, and their
// elevation is the point's own z.
int dir_of(const zt_char* code) {
  if (zt_strcmp(code, ZT_T("EBP")) == 0) return -1;
  if (zt_strcmp(code, ZT_T("ETP")) == 0) return 1;
  return 0;
}
}  // namespace

int ann_elev_3d(ads_point pt, const zt_char* type, const zt_char* diam, zt_char* out, size_t cap,
                const zt_char* std) {
  if (!pt || !type || !out || zt_strncmp(type, ZT_T("3D_"), 3) != 0) return RTERROR;
  int dir = dir_of(type + 3);
  // The diameter is needed only for the bottom and top of the pipe, so the other codes work
  // without one.
  if (dir != 0 && move_half(pt, dir, diam ? diam : ZT_T(""), std) != RTNORM) return RTERROR;
  return ann_len_text(pt[2], 1, out, cap);
}

int ann_elev_iso(ads_point pt, const zt_char* type, const ads_name ent, const zt_char* grp, cnpt_rec* cp,
                 zt_char* out, size_t cap, const zt_char* std) {
  if (!pt || !type || !out || zt_strncmp(type, ZT_T("ISO_"), 4) != 0) return RTERROR;
  int dir = dir_of(type + 4);
  if (dir != 0) {
    zt_char code[101];
    // Only bottom and top elevations need the connection group and the record cp; the other codes
    // accept null for both.
    if (!grp || !cp || xdata_get(ent, app_zt, grp, 1000, code, 101) != RTNORM) {
      ok_1(dcl_id, msg_text(446), msg_text(91));
      return RTERROR;
    }
    // Unpacks the group's code string into the caller's cp, whose diameter then gives the shift.
    // cp stays filled after the call.
    if (dn_unpack(cp->diam, sizeof cp->diam / sizeof(zt_char), cp->end, sizeof cp->end / sizeof(zt_char), cp->pcla,
                  sizeof cp->pcla / sizeof(zt_char), cp->jnt_l, sizeof cp->jnt_l / sizeof(zt_char), cp->jnt_n,
                  sizeof cp->jnt_n / sizeof(zt_char), &cp->num, code) != RTNORM)
      return RTERROR;
    if (move_half(pt, dir, cp->diam, std) != RTNORM) return RTERROR;
  }
  return ann_len_text(pt[2], 1, out, cap);
}
