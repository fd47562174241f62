// Writing the drawing's current-line defaults into its anchor block ZT_AP
// (reading them is part of the drawing's set-up, entry/anchor.h). The
// attributes: LINE, PCLA, ICLA, D1, GAS ("%6.2f%6.2f" of the gasket
// thickness and the gap), PA and LRR.
#pragma once

#include "host/ads.h"

// Writes line_ap of ldwg_curr into the anchor's attributes. RTERROR after
// the box ok_1 (title message 448, text message 215) when the attributes
// cannot be set.
int zt_ap_write();
// The same without the box (RTERROR when the attributes cannot be set):
// what puts back the old defaults after a failed write.
int zt_ap_put();
