// Equipment items in a 3D model drawing: the anchor's own data, the lookup
// of an item by its layer, the picks of an item or of one of its parts, and
// the equipment name written into the code of its nozzles.
//
// An equipment item is one insert of the empty block "EQUIP" (the anchor)
// on the item's own layer "EE<n>" ("XE<n>" when marked old), carrying the
// groups EQU (the name, at most 25 characters, stored without trailing
// blanks) and ST (the status text) of "3R-EZ". Everything on that layer
// belongs to the item; a nozzle is a component of class "NOZZLE" on it
// whose LCC columns 1 to 25 hold the item's name. An object on another
// layer may name its owner by its group H (one 1005 handle); it is read
// here and never written.
//
// Results are RTNORM or RTERROR; the boxes shown on the way are named at
// each function.
#pragma once

#include <cstddef>

#include "host/ads.h"
#include "host/dcl.h"

#define EQU_NAME_LEN 25   // significant characters of an equipment name
#define EQU_NAME_CAP 26

// The anchor's whole "3R-EZ" data become EQU (the name) and ST (empty);
// every other group of the application is dropped. RTERROR when the host
// refuses the change (the entity is then as it was).
int equ_xdata_put(const ads_name ent, const zt_char* name);
// The first 1000 item of ST takes the status; an entity without ST gets the
// group as the first of its "3R-EZ" data (the application's data made when
// it has none). Other groups stay.
int equ_status_put(const ads_name ent, const zt_char* status);
// The row of the drawing's equipment index whose layer equals the layer in
// full: name (capacity cap; EQU_1000 padded or cut to 25) and the anchor
// insert; the index's current row is put back. Not found: RTERROR, with
// show set after the box 446/186 ("err_eq_01") and the box 448/743.
int equ_find_by_layer(const zt_char* layer, zt_char* name, size_t cap, ads_name ent, short show);
// The user picks one object (prompt); its equipment layer goes to layer
// (capacity cap): its own when it begins with "EE", else that of the owner
// its H item names, the owner then replacing the picked object in ent. With
// select set, ss receives every entity on that layer (the caller frees
// it). No owner, or an owner not on an equipment layer: box 448/146; an
// owner handle that names no object: box 448/636. A cancel or a miss:
// RTERROR without a box.
int equ_pick_layer(zt_char* layer, size_t cap, ads_name ent, ads_point pick, ads_name ss, const zt_char* prompt,
                   short select);
// Columns 1 to 25 of the LCC of every entity of the set that has one take
// the first 25 characters of the name (the rest of the code unchanged).
// RTERROR as soon as one write is refused.
int equ_lcc_name_put(const zt_char* name, const ads_name ss);
// The user picks an object (prompt message 184); when one was picked the
// UCS becomes its own ("_UCS" "_OBJECT").
void pick_ucs_object();

// The dialog "equ_name": the name (title message 785, "equ_t1" message 187
// and the name, "equ_t2" the second text) with the buttons of the linked
// documents ("edata") and of the P&ID module's record ("pdata"). old set
// shows the box 448/1465 ("3d_noemto") first.
void dlg_equ_name(const zt_char* name, const zt_char* text2, short old);
void equ_name_action(ads_callback_packet* cpkt);
