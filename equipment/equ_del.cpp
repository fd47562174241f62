// eq_cmd DEL: an equipment item deleted with everything on its layer, its
// layer purged and its register row deleted.
#include "base/str.h"
#include "cadkit/layer.h"
#include "cadkit/msgbox.h"
#include "catalogue/line_list.h"
#include "catalogue/registers.h"
#include "equipment/equ_dlg.h"
#include "equipment/equipment.h"
#include "host/cmd.h"
#include "host/ss.h"
#include "records/globals.h"
#include "records/msg_table.h"

int equ_del_cmd() {
  zt_char name[EQU_NAME_CAP], layer[EQU_LAYER_CAP];
  ads_name anchor = {0, 0}, ss = {0, 0};
  if (dlg_equ_sel(msg_text(740), ZT_T("equ_del1"), name, EQU_NAME_CAP, layer, EQU_LAYER_CAP, anchor, ss, 1) !=
      RTNORM)
    return RTERROR;
  // Confirmation: the objects on the layer less the anchor.
  int32_t n = 0;
  acedSSLength(ss, &n);
  zt_char shown[EQU_NAME_CAP], title[DLG_NAME_CAP], text[DLG_S_CAP];
  zt_strcpy_s(shown, EQU_NAME_CAP, name);
  rtrim(shown);
  zt_snprintf(title, DLG_NAME_CAP, ZT_T("%s %s %s ?"), msg_text(448), msg_text(741), shown);
  zt_snprintf(text, DLG_S_CAP, ZT_T("%s %ld"), msg_text(742), (long)(n - 1));
  if (ok_can_hlp_1(dcl_id, title, text, ZT_T("equ_del2"), 2) != RTNORM) {
    acedSSFree(ss);
    return RTERROR;
  }
  zt_char padded[EQU_NAME_CAP];
  equ_name_pad(padded, EQU_NAME_CAP, name);
  if (gen_def.ext_lr_ee != 0 && equ_dbf_update(padded, nullptr, 3) != RTNORM) {
    acedSSFree(ss);
    return RTERROR;
  }
  // The layer made current, its objects erased, the layer purged; a refused
  // host command ends the command there.
  int rc = layer_set_cur(layer);
  if (rc == RTNORM)
    rc = acedCommandS(RTSTR, ZT_T("_ERASE"), RTPICKS, ss, RTSTR, ZT_T(""), RTNONE) == RTNORM ? RTNORM : RTERROR;
  acedSSFree(ss);
  if (rc == RTNORM)
    rc = acedCommandS(RTSTR, ZT_T("_-PURGE"), RTSTR, ZT_T("_LAYERS"), RTSTR, layer, RTSTR, ZT_T("_N"), RTNONE) ==
                 RTNORM
             ? RTNORM
             : RTERROR;
  if (rc != RTNORM) return RTERROR;
  if (equ_index_build() != RTNORM) return RTERROR;
  if (gen_def.ext_lr_ee != 0) check_dir_n();
  return RTNORM;
}
