// eq_cmd MOD: an equipment item renamed; its anchor, its nozzles and the
// register take the new name, its layer stays.
#include "base/str.h"
#include "catalogue/line_list.h"
#include "catalogue/registers.h"
#include "equipment/equ_data.h"
#include "equipment/equ_dlg.h"
#include "equipment/equipment.h"
#include "host/ss.h"
#include "records/globals.h"
#include "records/msg_table.h"

int equ_mod_cmd() {
  zt_char name[EQU_NAME_CAP], layer[EQU_LAYER_CAP];
  ads_name anchor = {0, 0}, ss = {0, 0};
  if (dlg_equ_sel(msg_text(185), ZT_T("equ_mod0"), name, EQU_NAME_CAP, layer, EQU_LAYER_CAP, anchor, ss, 1) != RTNORM)
    return RTERROR;
  zt_char old[EQU_NAME_CAP], new_name[EQU_NAME_CAP];
  equ_name_pad(old, EQU_NAME_CAP, name);
  zt_strcpy_s(new_name, EQU_NAME_CAP, old);
  rtrim(new_name);
  int rc = dlg_equ_new(new_name, EQU_NAME_CAP, 0);
  if (rc == RTNORM && gen_def.ext_lr_ee != 0) rc = equ_dbf_update(new_name, old, 2);
  // The anchor's data are written anew (the status becomes empty).
  if (rc == RTNORM) rc = equ_xdata_put(anchor, new_name);
  if (rc == RTNORM) rc = equ_lcc_name_put(new_name, ss);
  acedSSFree(ss);
  if (rc != RTNORM) return RTERROR;
  if (equ_index_build() == RTNORM && gen_def.ext_lr_ee != 0) check_dir_n();
  return RTNORM;
}
