// New and old objects (NEW_OLD): components move between a line's component
// layer "C<line layer>" and its old twin "X<line layer>", equipment and
// nozzles between "EE<n>" and "XE<n>". The command itself is declared in
// checks/checks.h.
#pragma once

#include "host/ads.h"
#include "host/dcl.h"

// The callback of "rb_sel" (the choice, into the client-data text) and
// "help" of the dialog "new_old".
void new_old_action(ads_callback_packet* cpkt);
// The user selects objects and confirms; direction 1 moves new objects to
// the old layers, 2 old objects to the new layers; then the empty old layers
// ("XLR*", "XE*") are purged. Objects on other layers stay. RTERROR for no
// selection, a cancel, another direction, or an object whose layer cannot
// be read or changed (those moved before it stay moved, nothing is purged).
int new_old_move(short direction);
