// The coordinate block of sheets with its two texts in the two vertical
// planes, and the paper-space point of a pick through a viewport.
#include <cmath>

#include "annotation/ann_engine.h"
#include "cadkit/ent.h"
#include "cadkit/hcmd.h"
#include "host/db.h"
#include "cadkit/msgbox.h"
#include "cadkit/sysvar.h"
#include "cadkit/trans.h"
#include "cadkit/ucs.h"
#include "host/cmd.h"
#include "records/globals.h"
#include "records/msg_table.h"

int ann_draw_texts(short add1, short add2, ads_name ss, short fixed_h, const zt_char* text1, const zt_char* text2,
                   const ads_point pt, const zt_char* blk, double x_off) {
  if (!pt || !blk || !text1 || !text2) return RTERROR;
  short add = add1 != 0 && add2 != 0 && ss;
  if (ucs_world() != RTNORM) return RTERROR;
  ads_point ins = {pt[0], pt[1], pt[2] + (x_off - 5.0)};
  ads_name e;
  if (ann_insert_file(blk, ins, 1, 1, 1.0, 0) != RTNORM || acdbEntLast(e) != RTNORM) return RTERROR;
  if (ent_set_layer(e, iso_def.ann_ll) != RTNORM) return RTERROR;
  if (add && ss_add_ent(e, ss) != RTNORM) return RTERROR;
  for (int i = 0; i < 2; i++) {
    int rc = i == 0 ? ucs_axis(ZT_T("_X"), 90)
                    : (ucs_world() == RTNORM && ucs_axis(ZT_T("_Y"), 90) == RTNORM ? ucs_axis(ZT_T("_Z"), 90)
                                                                                    : RTERROR);
    if (rc != RTNORM) return RTERROR;
    // A text reads from the left: an x axis pointing left on the screen is
    // turned about y.
    ads_point o = {0, 0, 0}, x = {1, 0, 0}, od, xd;
    if (trans_pt(o, 1, 2, od) != RTNORM || trans_pt(x, 1, 2, xd) != RTNORM) return RTERROR;
    double shift = -x_off;
    if (od[0] > xd[0]) {
      if (ucs_axis(ZT_T("_Y"), 180) != RTNORM) return RTERROR;
      shift = 5.0;
    }
    ads_point tp;
    if (trans_pt(ins, 0, 1, tp) != RTNORM) return RTERROR;
    tp[0] += shift;
    tp[1] += 2.0;
    if (draw_text(fixed_h, tp, 0, iso_def.ann_th, i == 0 ? text1 : text2) != RTNORM || acdbEntLast(e) != RTNORM)
      return RTERROR;
    if (ent_set_layer(e, iso_def.ann_ly) != RTNORM) return RTERROR;
    if (add && ss_add_ent(e, ss) != RTNORM) return RTERROR;
  }
  return RTNORM;
}

int ann_ps_point(const ads_point pt, ads_point out, short interactive) {
  if (!pt || !out) return RTERROR;
  int32_t tile = 1;
  if (get_sysvar_int(ZT_T("TILEMODE"), &tile) != RTNORM) return RTERROR;
  if (tile != 0) {
    if (interactive) ok_1(dcl_id, msg_text(446), msg_text(45));
    return RTERROR;
  }
  ads_point dcs, ps;
  if (trans_pt(pt, 1, 2, dcs) != RTNORM || trans_pt(dcs, 2, 3, ps) != RTNORM) return RTERROR;
  if (acedCommandS(RTSTR, ZT_T("_PSPACE"), RTNONE) != RTNORM) return RTERROR;
  ads_point z = {0, 0, 1}, zw;
  if (trans_vec(z, 1, 0, zw) != RTNORM) return RTERROR;
  if (std::fabs(zw[2] - 1.0) >= 0.01) {
    if (!interactive || ok_cancel_1(dcl_id, msg_text(1002), msg_text(406)) != RTNORM) return RTERROR;
  }
  return trans_pt(ps, 0, 1, out);
}
