// The action callback of the isometric extraction dialog "iso_ext", which
// other dialogs bind to their toggle "log_tog" too.
#pragma once

#include "host/dcl.h"

// For the key "log_tog": the tile's value ("0" or "1") is copied into the
// text the tile's client data designates (at least two characters); no
// dialog is ended and no tile set. Other keys are the extraction dialog's.
void iso_ext_action(ads_callback_packet* cpkt);
