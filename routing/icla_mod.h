// Editing one coded value of a placed component without rebuilding it:
// the insulation class of its component code (ICLA_MOD) and the mark of
// one of its connections (IMPL_MOD). The commands themselves are declared
// in routing/routing.h.
#pragma once

#include <cstddef>

#include "host/ads.h"
#include "host/dcl.h"

// RTNORM when the entity can be edited: an insert with the system's data on
// a component layer ("CLR...") or a nozzle ("NOZ..." block) on an equipment
// layer ("EE..."). Otherwise the box of message 206 (no insert) or 55 (not
// a component) and RTERROR; a missing layer or block name gives RTERROR.
int icla_pick_check(const ads_name ent);

// The dialog "icla_mod": the project's insulation classes with the given
// one selected (the first row when it is not there). RTNORM with the chosen
// class in icla (capacity cap), RTERROR when cancelled or when the dialog
// cannot be opened.
int dlg_icla_mod(zt_char* icla, size_t cap);
// Callback of the tiles "icla" (keeps the chosen index in its client data)
// and "help".
void icla_mod_action(ads_callback_packet* cpkt);
