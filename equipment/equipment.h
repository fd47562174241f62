// What the keyword dispatchers call of equipment, nozzles and supports.
//
// Results are RTNORM or RTERROR; the dispatchers do not look at them.
#pragma once

#include <cstddef>

#include "host/ads.h"

// eq_cmd NAME: the user picks an equipment item or a nozzle (also in
// attached drawings); its name goes into name (capacity cap).
int equ_name_cmd(zt_char* name, size_t cap);
// The equipment picker of the annotation: the user picks an equipment part
// or a nozzle; its equipment name (capacity cap), the picked object's layer
// (capacity layer_cap), the object (an owner in place of a part carrying
// one) and the pick point come back.
int equ_name_pick(zt_char* name, size_t cap, zt_char* layer, size_t layer_cap, ads_name ent, ads_point pick);
// eq_cmd MOD, DEL: rename or delete an equipment item.
int equ_mod_cmd();
int equ_del_cmd();
// eq_cmd C, M, R (mode "C", "M" or "R"): copy, move or rotate an item.
int equ_cmr_cmd(const zt_char* mode);
// eq_cmd NEW, APP: a new item; objects added to an item.
int equ_new_cmd();
int equ_app_cmd();
// eq_cmd NOZZLE_CH: the nozzle placement.
int nozzle_ch_cmd();
// eq_cmd PARAM: a parametric item of a type of the equipment class, drawn
// by the type's EDL script (equipment/param.h).
int equ_param_cmd(const zt_char* cls);
// eq_cmd EQUIP_UPD_50: the owning equipment's name into every nozzle.
int equip_upd_50_cmd();
// c:eq_build: primitive equipment bodies chosen in a dialog.
int eq_build_cmd();
// zt_cmd SUPP_STRU: the support menu dialog.
int supp_stru_cmd();
