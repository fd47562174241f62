// The question automatic piping and fitting placement put when the
// component they are about to place belongs to another pipe class than the
// piping it joins: the view is zoomed onto the one or two existing
// components, they are highlighted, and the dialog "zoom_pc_v" asks whether
// to go ahead. The user may zoom out, zoom to a window, look at a
// component's data, switch the class check off for the rest of the run,
// accept or cancel.
#pragma once

#include "cadkit/dlg.h"
#include "host/ads.h"
#include "records/cmp_p.h"

// place: the component to place; c1, c2 the existing components (code,
// description and pipe class shown), e1, e2 their entities, p1, p2 their
// connection points (WCS); two 0: only the first is shown. RTNORM when the
// user accepts; RTERROR when the user cancels or a host call fails. When the
// dialog ended with "stop_pcla" ticked, *check becomes 0. The UCS is left
// at the view and the zoom as the user left it.
int pcla_change_zoom(const cmp_p* place, const cmp_p* c1, const cmp_p* c2, const ads_name e1, const ads_name e2,
                     short two, int* check, const ads_point p1, const ads_point p2);

// One showing of "zoom_pc_v" from the descriptor (title, help key, s1 the
// first text, rows 1 to 4 the component texts). The letter the dialog ended
// with ("A", "C", "O", "W" or "Q") goes to letter (capacity cap); with
// "stop_pcla" ticked *check becomes 0. RTNORM, or RTERROR when the dialog
// cannot be opened.
int dlg_zoom_pc_v(zt_char* letter, size_t cap, short two, int* check, dlg_def* d);
void zoom_pc_v_action(ads_callback_packet* cpkt);
