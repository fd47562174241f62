// eq_cmd C, M and R: an equipment item with everything on its layer copied
// under a new name, moved or rotated.
#include <cmath>

#include "base/str.h"
#include "cadkit/ent.h"
#include "cadkit/hcmd.h"
#include "cadkit/hcmd_dialect.h"
#include "cadkit/ucs.h"
#include "catalogue/line_list.h"
#include "catalogue/registers.h"
#include "equipment/equ_data.h"
#include "equipment/equ_dlg.h"
#include "equipment/equ_layer.h"
#include "equipment/equipment.h"
#include "host/cmd.h"
#include "host/input.h"
#include "host/ss.h"
#include "records/globals.h"
#include "records/msg_table.h"
#include "routing/point_pick.h"

namespace {

// The copy: everything made after the marker goes onto a new layer, its
// anchor gets the new name, and every object on the new layer that has an
// LCC takes the name. *made_copy is set once the host made the copy.
int copy_item(ads_name ss, const ads_point base, const ads_point to, const zt_char* name, bool* made_copy) {
  ads_name mark;
  if (ent_last(mark) != RTNORM) return RTERROR;
#if HCMD_ZWCAD
  // The ZWCAD hosts go on asking for further points until Exit.
  int rc = acedCommandS(RTSTR, ZT_T("_COPY"), RTPICKS, ss, RTSTR, ZT_T(""), RT3DPOINT, base, RT3DPOINT, to, RTSTR,
                        ZT_T("_EXIT"), RTNONE);
#else
  int rc = acedCommandS(RTSTR, ZT_T("_COPY"), RTPICKS, ss, RTSTR, ZT_T(""), RT3DPOINT, base, RT3DPOINT, to, RTNONE);
#endif
  if (rc != RTNORM) return RTERROR;
  ads_name last;
  if (ent_last(last) != RTNORM || (last[0] == mark[0] && last[1] == mark[1])) return RTERROR;
  *made_copy = true;
  zt_char layer[EQU_LAYER_CAP];
  if (equ_layer_new(ZT_T("_LAYER"), layer, EQU_LAYER_CAP) != RTNORM) return RTERROR;
  ads_name at = {mark[0], mark[1]}, e;
  while (ent_next_main(at, e) == RTNORM) {
    if (ent_set_layer(e, layer) != RTNORM) return RTERROR;
    zt_char blk[64];
    if (ins_blk_name(e, blk, 64) == RTNORM && zt_strcmp(blk, ZT_T("EQUIP")) == 0 && equ_xdata_put(e, name) != RTNORM)
      return RTERROR;
  }
  struct resbuf* f = acutBuildList(8, layer, 0);
  ads_name made;
  rc = f ? acedSSGet(ZT_T("_X"), nullptr, nullptr, f, made) : RTERROR;
  acutRelRb(f);
  if (rc != RTNORM) return RTERROR;
  rc = equ_lcc_name_put(name, made);
  acedSSFree(made);
  if (rc != RTNORM) return RTERROR;
  return equ_index_build();
}

}  // namespace

int equ_cmr_cmd(const zt_char* mode) {
  if (!mode) return RTERROR;
  const bool copy = zt_strcmp(mode, ZT_T("C")) == 0, move = zt_strcmp(mode, ZT_T("M")) == 0,
             rotate = zt_strcmp(mode, ZT_T("R")) == 0;
  if (!copy && !move && !rotate) return RTERROR;
  // 2-3: the item of a picked object, highlighted.
  zt_char layer[EQU_LAYER_CAP], name[EQU_NAME_CAP];
  ads_name ent = {0, 0}, anchor = {0, 0}, ss = {0, 0};
  ads_point pick = {0, 0, 0};
  if (equ_pick_layer(layer, EQU_LAYER_CAP, ent, pick, ss, msg_text(copy ? 138 : move ? 139 : 140), 1) != RTNORM)
    return RTERROR;
  if (equ_find_by_layer(layer, name, EQU_NAME_CAP, anchor, 1) != RTNORM) {
    acedSSFree(ss);
    return RTERROR;
  }
  ss_redraw(ss, 3);
  ucsicon_refresh();
  // 4: the copy's name, its register row written at once.
  zt_char new_name[EQU_NAME_CAP];
  zt_strcpy_s(new_name, EQU_NAME_CAP, name);
  rtrim(new_name);
  bool row_added = false;
  // A copy that ends before it exists takes its register row back, so that
  // no row names an item that was never made.
  auto end = [&](bool unhighlight) {
    if (unhighlight) ss_redraw(ss, 4);
    acedSSFree(ss);
    if (row_added) equ_dbf_update(new_name, nullptr, 3);
    return RTERROR;
  };
  if (copy) {
    if (dlg_equ_new(new_name, EQU_NAME_CAP, 2) != RTNORM) return end(true);
    if (gen_def.ext_lr_ee != 0) {
      if (equ_dbf_update(new_name, nullptr, 1) != RTNORM) return end(true);
      row_added = true;
    }
  }
  // 5-6: the base point, then the angle or the second point.
  ads_point base, to = {0, 0, 0};
  if (dlg_pt_aca_con(msg_text(928), msg_text(840), base, 0, nullptr) != RTNORM) return end(true);
  ss_redraw(ss, 4);
  double deg = 0;
  if (rotate) {
    double rad = 0;
    acedInitGet(0, nullptr);
    int rc = acedGetAngle(base, msg_text(145), &rad);
    if (rc != RTNORM && rc != RTNONE) return end(false);
    if (rc == RTNORM) deg = rad * 180.0 / M_PI;
  } else if (dlg_pt_aca_con(msg_text(929), msg_text(841), to, 1, base) != RTNORM) {
    return end(false);
  }
  // 7-10: the change, then the 3D model report of the drawing.
  int rc = RTNORM;
  if (copy) {
    bool made = false;
    rc = copy_item(ss, base, to, new_name, &made);
    if (made) row_added = false;
    if (rc != RTNORM) return end(false);
  } else if (move) {
    rc = acedCommandS(RTSTR, ZT_T("_MOVE"), RTPICKS, ss, RTSTR, ZT_T(""), RT3DPOINT, base, RT3DPOINT, to, RTNONE) ==
                 RTNORM
             ? RTNORM
             : RTERROR;
  } else {
    rc = rotate_ss(ss, base, deg, 1);
  }
  acedSSFree(ss);
  if (rc == RTNORM && gen_def.ext_lr_ee != 0) check_dir_n();
  return rc;
}
