// eq_cmd NEW and APP: a new equipment item (its anchor on a new "EE"
// layer), and objects added to an item.
#include "base/str.h"
#include "cadkit/ent.h"
#include "cadkit/hcmd.h"
#include "cadkit/msgbox.h"
#include "cadkit/undo_mark.h"
#include "catalogue/line.h"
#include "catalogue/line_list.h"
#include "catalogue/registers.h"
#include "equipment/equ_data.h"
#include "equipment/equ_dlg.h"
#include "equipment/equ_layer.h"
#include "equipment/equipment.h"
#include "host/cmd.h"
#include "host/db.h"
#include "host/ss.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

// The empty block "EQUIP" on layer "0" with its base point at the origin,
// made when the drawing has none.
int equip_block() {
  struct resbuf* rec = acdbTblSearch(ZT_T("BLOCK"), ZT_T("EQUIP"), 0);
  if (rec) {
    acutRelRb(rec);
    return RTNORM;
  }
  const ads_point o = {0, 0, 0};
  struct resbuf* b = acutBuildList(RTDXF0, ZT_T("BLOCK"), 2, ZT_T("EQUIP"), 8, ZT_T("0"), 10, o, 70, 0, 0);
  int rc = b ? acdbEntMake(b) : RTERROR;
  acutRelRb(b);
  if (rc != RTNORM) return RTERROR;
  struct resbuf* e = acutBuildList(RTDXF0, ZT_T("ENDBLK"), 0);
  rc = e ? acdbEntMake(e) : RTERROR;
  acutRelRb(e);
  return rc == RTNORM ? RTNORM : RTERROR;
}

}  // namespace

// A new layer "EE<n>" with the colour EE_CO, through the given LAYER
// command ("_-LAYER" or "_LAYER").
int equ_layer_new(const zt_char* cmd, zt_char* layer, size_t cap) {
  int highest = 0;
  if (new_layer_name(ZT_T("EE"), layer, cap, &highest) != RTNORM) return RTERROR;
  return acedCommandS(RTSTR, cmd, RTSTR, ZT_T("_N"), RTSTR, layer, RTSTR, ZT_T("_C"), RTSHORT, (short)gen_def.ee_co,
                      RTSTR, layer, RTSTR, ZT_T(""), RTNONE) == RTNORM
             ? RTNORM
             : RTERROR;
}

int equ_new_cmd() {
  zt_char name[EQU_NAME_CAP] = ZT_T("");
  if (dlg_equ_new(name, EQU_NAME_CAP, 1) != RTNORM) return RTERROR;
  const bool registers = gen_def.ext_lr_ee != 0;
  if (registers && equ_dbf_update(name, nullptr, 1) != RTNORM) return RTERROR;
  // An item that is not made takes its register row back.
  auto not_made = [&name, registers] {
    if (registers) equ_dbf_update(name, nullptr, 3);
    return RTERROR;
  };
  if (equip_block() != RTNORM) return not_made();
  const ads_point o = {0, 0, 0};
  ads_name anchor;
  if (insert_blk(ZT_T("EQUIP"), o, 1, 1, 1, 0) != RTNORM || ent_last(anchor) != RTNORM) return not_made();
  // An anchor without its data or its layer is no item: it goes again.
  zt_char layer[EQU_LAYER_CAP];
  if (equ_xdata_put(anchor, name) != RTNORM || equ_layer_new(ZT_T("_-LAYER"), layer, EQU_LAYER_CAP) != RTNORM ||
      ent_set_layer(anchor, layer) != RTNORM) {
    acdbEntDel(anchor);
    return not_made();
  }
  equ_index_build();
  if (gen_def.ext_lr_ee != 0) check_dir_n();
  zt_char text[DLG_S_CAP];
  zt_snprintf(text, DLG_S_CAP, ZT_T("%s %s"), msg_text(739), name);
  ok_1(dcl_id, msg_text(448), text);
  return RTNORM;
}

int equ_app_cmd() {
  zt_char name[EQU_NAME_CAP], layer[EQU_LAYER_CAP];
  ads_name anchor = {0, 0}, item = {0, 0}, sel = {0, 0};
  if (dlg_equ_sel(msg_text(148), ZT_T("equ_add"), name, EQU_NAME_CAP, layer, EQU_LAYER_CAP, anchor, item, 1) != RTNORM)
    return RTERROR;
  ss_redraw(item, 3);
  acutPrintf(ZT_T("\n%s"), msg_text(149));
  if (acedSSGet(nullptr, nullptr, nullptr, nullptr, sel) != RTNORM) {
    ss_redraw(item, 4);
    acedSSFree(item);
    return RTERROR;
  }
  // An allocation that fails part of the way takes back what was moved.
  undo_mark undo;
  int rc = undo_mark_set(&undo);
  if (rc == RTNORM) rc = ss_set_layer(sel, layer);
  if (rc == RTNORM) rc = equ_lcc_name_put(name, sel);
  if (undo_mark_end(&undo) != RTNORM) rc = RTERROR;
  ss_redraw(item, 4);
  ss_redraw(sel, 4);
  acedSSFree(item);
  acedSSFree(sel);
  return rc;
}
