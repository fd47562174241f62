// Nozzles: the connection of an equipment item to its piping, a component
// of class "NOZZLE" on the item's layer whose LCC line field holds the
// item's name. A new nozzle is placed on a picked item, an existing one
// changed (name, sizes, standard, gasket, length, position); its position
// is given for its root on the item or for its flange face, which lies
// length + gasket / 2 along the nozzle's axis from the root.
//
// Results are RTNORM or RTERROR.
#pragma once

#include "host/ads.h"
#include "records/cmp_p.h"

// Mode 1 places a new nozzle on a picked equipment item from the record
// that the component placement prepared (the code completed from the
// catalogue, the first diameter, CODA empty, length 0, gasket GAS_FL);
// any other mode changes a picked nozzle. RTNORM when a nozzle was built,
// moved or rewritten (or nothing needed to change), RTERROR on cancel or
// failure. The UCS is left with its origin moved: the caller restores the
// UCS "VX".
int nozzle_place(cmp_p* rec, short mode);
