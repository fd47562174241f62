// How the point of a component, a pipe end or a fitting is given: the
// insertion-mode dialog (forms "sel_mode1", "sel_mode2", "sel_mode3",
// "sel_mode5", "sel_mode6") and the pick of a point on a route line.
//
// Modes, as the connection-point record's kind holds them: "C" at a
// connection point of a component (rb1), "CD" at a position along a pipe
// (rb2), "L" at a point of a route line (rb3), "D" by a length (rb4) or by
// an angle and a radius (rb7), "CX" at a point on a pipe's axis (rb5),
// "AD" a free point (rb6). The dialog opens where the insertion dialogs
// were left last (position slot 5 of cadkit/dlg.h).
#pragma once

#include <cstdint>

#include "host/ads.h"
#include "host/dcl.h"
#include "records/cmp_p.h"
#include "records/cnpt_rec.h"

// t->kind proposes the mode and receives the chosen one; r1 the length
// (rb4: "len"; rb7: the arc "ang" degrees of radius "rad") and sel_rad the
// radius. fixed 0 (the catalogue's mode is fixed) with the proposed mode
// "C" opens no dialog; with "CD", "L", "X" or "AD" it leaves only that
// mode and the lengths to choose. prompt: the dialog's title. RTERROR on
// cancel, for another form, or when the dialog is missing (message 276).
int dlg_sel_mode(cnpt_rec* t, int32_t fixed, const zt_char* prompt, int form);
// The callback of the dialog's tiles.
void sel_mode_action(ads_callback_packet* cpkt);

// Picks a route entity and a point on it: r gets the line data of the
// route's layer (or of the current-line defaults when they say "A"), pt
// the point and dir a point that gives the direction there (both WCS). On
// a straight route line the point is asked as a distance from its nearer
// end. RTERROR on cancel or failure.
int route_pt_pick(cmp_p* r, ads_point pt, ads_point dir);
