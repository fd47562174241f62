// The line data dialog of LINE_CO ("lin_edi_1" without the project's
// registers, "lin_edi_2" with them): the name of the line that receives the
// copied piping, typed, chosen from the lines of the drawing or of the
// register, or taken from the P&ID module's line list.
#pragma once

#include <cstddef>

#include "host/ads.h"
#include "host/dcl.h"

// proposed: the name of the line being copied. RTNORM with the name
// (blank-padded to 35) in out (capacity cap); RTERROR when cancelled or
// when the register does not agree with the drawing (its box shown).
int dlg_lin_edi(const zt_char* proposed, zt_char* out, size_t cap);
void lin_edi_action(ads_callback_packet* cpkt);
