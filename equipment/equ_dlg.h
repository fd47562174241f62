// The dialogs of the equipment commands: the name dialog "equ_new" (a new
// item's name, a copy's name or an item's new name, refused when the name
// exists in the drawing or in the project), the chooser "equ_sel" of an item
// of the drawing's equipment index, and the chooser "krm_copy" of the P&ID
// module's equipment that is not used yet.
//
// Names hold at most 25 characters; the dialogs cut every typed or chosen
// name to 25 and pad it with blanks while they work. Results are RTNORM or
// RTERROR.
#pragma once

#include <cstddef>

#include "base/dbft.h"
#include "cadkit/dlg.h"
#include "host/ads.h"
#include "host/dcl.h"

#define EQU_NAME_W 25
#define EQU_NAME_CAP 26
#define EQU_LAYER_CAP 33  // an equipment layer name: 32 characters

// Mode 1 a new item (starts empty), 2 a copy (starts with name), 0 a rename
// (starts with name, shown as the old name). With the project's registers
// (EXT_LR_EE not 0) the register's items of every drawing are listed and
// checked, else the drawing's index. Accepted: name (capacity cap) gets the
// name without trailing blanks. Cancelled, any other mode, or a register
// that cannot be read or does not agree with the drawing: RTERROR, name
// unchanged.
int dlg_equ_new(zt_char* name, size_t cap, short mode);
void equ_new_action(ads_callback_packet* cpkt);

// The chooser of an item of the drawing's equipment index (title text and
// help key as the caller gives them); its "pick" button takes the item of a
// picked object. Accepted: name (EQU_1000, padded to 25, capacity cap), its
// layer (capacity layer_cap) and its anchor insert; with select the set gets
// every entity of the layer (the caller frees it). RTERROR when cancelled or
// nothing could be chosen (the set is then not made).
int dlg_equ_sel(const zt_char* title, const zt_char* help_key, zt_char* name, size_t cap, zt_char* layer,
                size_t layer_cap, ads_name anchor, ads_name ss, short select);
void equ_sel_action(ads_callback_packet* cpkt);

// The chooser of the P&ID module's equipment list (DBF_D\<prj>EQU.DBF) less
// the names in use: those of the register table reg (the name dialog's,
// when the project keeps registers), else those of the drawing's index.
// Accepted: the chosen EQUIP goes into the caller's d->val, RTNORM. Nothing
// to offer, a missing list or a cancel: RTERROR (reported), d->val kept.
int dlg_krm_copy_e(dlg_def* d, dbft* reg);
void krm_copy_e_action(ads_callback_packet* cpkt);

// The name cut to 25 characters and padded with blanks (out capacity at
// least EQU_NAME_CAP).
void equ_name_pad(zt_char* out, size_t cap, const zt_char* name);
