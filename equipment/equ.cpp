// Equipment items: rename, delete, copy, move, rotate, new, add to.
#include "equipment/equipment.h"
#include "records/cmd_entry.h"

// Each command here hands cmd_not_built a command word, or for equ_cmr_cmd the mode, together with
// its own function name, and returns whatever that call returns.
int equ_mod_cmd() { return cmd_not_built(ZT_T("MOD"), ZT_T("equ_mod_cmd"), nullptr, nullptr); }

int equ_cmr_cmd(const zt_char* mode) {
  // A null mode becomes an empty string, since the text also fills the %s.
  const zt_char* m = mode ? mode : ZT_T("");
  return cmd_not_built(m, ZT_T("equ_cmr_cmd"), nullptr, ZT_T("%s"), m);
}

int equ_new_cmd() { return cmd_not_built(ZT_T("NEW"), ZT_T("equ_new_cmd"), nullptr, nullptr); }

int equ_app_cmd() { return cmd_not_built(ZT_T("APP"), ZT_T("equ_app_cmd"), nullptr, nullptr); }

int equip_upd_50_cmd() { return cmd_not_built(ZT_T("EQUIP_UPD_50"), ZT_T("equip_upd_50_cmd"), nullptr, nullptr); }
