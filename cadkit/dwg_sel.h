// The chooser of a drawing of a folder by its slide: the dialog "tip_sel"
// with the drawings of the folder in the popup "type" (under "type_t") and
// the slide of the same name as the chosen drawing in the image tile
// "slide"; its title goes into the tile "tip_sel".
#pragma once

#include <cstddef>

#include "cadkit/dlg.h"
#include "host/ads.h"
#include "host/dcl.h"

// The descriptor gives the dialog's title and help texts. The drawings
// "<folder>\*.DWG" (upper case, without extension) are offered, the one
// named by glo_par first chosen; action is bound to "type" and "help" with
// the descriptor as their client data. RTNORM with the
// chosen name (no trailing blanks, cut to cap - 1) also stored in glo_par.
// RTERROR when the folder has no drawing (a box: title message 448, text
// message 836 and the pattern), the dialog cannot be opened (message 276
// printed) or the user cancels; name is then empty.
int dwg_slide_sel(dlg_def* d, const zt_char* folder, CLIENTFUNC action, zt_char* name, size_t cap);
// What the action does on "type": keeps the chosen index and drawing in the
// descriptor and shows that drawing's slide.
void dwg_slide_sel_type(ads_callback_packet* cpkt);
