// What the sheet settings dialogs share: the capacity of their number texts
// and the check of a number tile.
#pragma once

#include "host/ads.h"
#include "host/dcl.h"

#define ISO_NUM_CAP 41  // a number tile's text: 40 characters

// A number tile left: the value, without its leading blanks, must be a
// number, else a box (title message 448, "%s %s %s" of message 446, the
// label message and message 424) and the tile gets the focus with its text
// selected; either way the number the text begins with (0 when none) goes in
// the format into the tile and into out (capacity ISO_NUM_CAP).
int iso_number_tile(ads_callback_packet* cpkt, const zt_char* key, int label, const zt_char* fmt, zt_char* out);
