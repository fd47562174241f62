// The anchor block ZT_AP: the one insert every set-up drawing holds, whose
// attributes keep the drawing's current-line defaults (line_ap of the
// drawing's record, records/line_ap.h); its writer zt_ap_write lies in
// catalogue/anchor.h, where the line commands reach it:
//   LINE  the line name (35)        PCLA  the pipe class (9)
//   ICLA  the insulation class (6)  D1    the main diameter code (6)
//   GAS   gasket thickness and gap, "%6.2f%6.2f"
//   PA    the placement letter, A or L
//   LRR   the route reference letter, C T B F or R
#pragma once

#include "catalogue/anchor.h"
#include "host/ads.h"

// Reads and checks the anchor of ldwg_curr into its line_ap: the line must
// be defined in the drawing's line list (its layers give lylr and lycm),
// the pipe class is loaded (spec_load), a non-blank insulation class must
// be in the insulation table, the gasket thickness (GAS_FL when blank) must
// not be below TO_DIM and the route reference must be one of C T B F R
// (lower case accepted). A diameter outside the line diameters and a
// placement letter other than A or L are reported but accepted. Every report
// goes to the command line. RTNORM with line_ok 1; RTERROR with line_ok 0
// and the anchor's fields of line_ap empty.
int zt_ap_read();
