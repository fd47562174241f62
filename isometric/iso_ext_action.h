// The action callback of the isometric extraction dialog "iso_ext", which
// other dialogs bind to their toggle "log_tog" too.
#pragma once

#include "host/dcl.h"

// For the key "log_tog": the tile's value ("0" or "1") is copied into the
// text the tile's client data designates (at least two characters); no
// dialog is ended and no tile set. Other keys are the extraction dialog's:
// the line selection ("rb1" .. "rb4", "sel": "rb2" refused with message
// 329, "rb3" choosing every line, "sel" the line chooser), the sheet kinds
// ("rr_iso1" .. "rr_iso3"), the other toggles (the material list,
// dimensions and annotation toggles switch their settings buttons), the
// settings buttons (statuses 6 to 10) and "help" (isometric/iso_ext.h).
void iso_ext_action(ads_callback_packet* cpkt);
