// Equipment items: name, rename, delete, copy, move, rotate, new, add to.
#include "equipment/equipment.h"
#include "records/cmd_entry.h"

int equ_name_cmd(zt_char* name, size_t cap) {
  void* outs[] = {name, &cap};
  return cmd_not_built(ZT_T("NAME"), ZT_T("equ_name_cmd"), outs, ZT_T("out"));
}

int equ_name_pick(zt_char* name, size_t cap, zt_char* layer, size_t layer_cap, ads_name ent, ads_point pick) {
  void* outs[] = {name, &cap, layer, &layer_cap, ent, pick};
  return cmd_not_built(ZT_T("3D_EQU"), ZT_T("equ_name_pick"), outs, ZT_T("out,out,out,out"));
}

int equ_mod_cmd() { return cmd_not_built(ZT_T("MOD"), ZT_T("equ_mod_cmd"), nullptr, nullptr); }

int equ_cmr_cmd(const zt_char* mode) {
  const zt_char* m = mode ? mode : ZT_T("");
  return cmd_not_built(m, ZT_T("equ_cmr_cmd"), nullptr, ZT_T("%s"), m);
}

int equ_new_cmd() { return cmd_not_built(ZT_T("NEW"), ZT_T("equ_new_cmd"), nullptr, nullptr); }

int equ_app_cmd() { return cmd_not_built(ZT_T("APP"), ZT_T("equ_app_cmd"), nullptr, nullptr); }

int equip_upd_50_cmd() { return cmd_not_built(ZT_T("EQUIP_UPD_50"), ZT_T("equip_upd_50_cmd"), nullptr, nullptr); }
