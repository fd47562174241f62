// Typical arrangements (zt_cmd TIP, tip_cmd in routing/routing.h): small
// drawings of ready-made piping kept in the project's TIP folder
// (path_tip), each "<name>.DWG" with a slide "<name>" beside it. The user
// chooses one by its slide, picks where it is to be attached, and its
// contents are inserted there: route lines and components move onto the
// picked line, the LINE definition and the anchor of the arrangement's own
// drawing are left out, and the whole is moved so that the arrangement's
// connection nearest to the attach point lands on it.
#pragma once

#include <cstddef>

#include "host/ads.h"
#include "host/dcl.h"

// The chooser "tip_sel" over the drawings of the TIP folder, the one named
// by glo_par proposed. RTNORM with the chosen name (no trailing blanks, at
// most cap - 1 characters) also stored in glo_par; RTERROR when the folder
// has no drawing (box 836), the dialog cannot be opened or the user
// cancels.
int dlg_tip_sel(zt_char* name, size_t cap);
// Its callback: "type" shows the chosen drawing's slide, "help" the help
// window.
void tip_sel_action(ads_callback_packet* cpkt);

// Inserts the arrangement of that name at a picked point. RTNORM when it
// was inserted, and also when the user refused it at the diameter or end
// check (its objects are then erased again); RTERROR when the pick fails or
// is refused, the drawing is missing, a component's connection has no
// point, or a host call fails.
int tip_insert(const zt_char* name);
