// Route lines: the route of a pipe line drawn as a chain of plain LINE
// entities on the line's own layer (LR<n>), point by point, in the start
// dialog "sel_lr1" and the point dialog "sel_lr_pt" (zt_cmd LINE_R,
// routing/routing.h). Route lines carry no extended data; automatic
// placement later finds them by their layer alone.
//
// Points passed between these functions are in the current UCS.
#pragma once

#include <cstddef>

#include "host/ads.h"
#include "host/dcl.h"
#include "records/line_ap.h"

#define ROUTE_KIND_CAP 8  // "NEW", "LR", "CMP_END", "CMP_CEN"

// The start dialog: kind (capacity ROUTE_KIND_CAP) gets where the route
// starts ("NEW" anywhere, "LR" on a route line, "CMP_END" at a connection,
// "CMP_CEN" at a component's centre). *tog 1 takes the line chosen in the
// popup into line (name, classes, diameter, gasket and gap from its code
// string, lylr from the line list); *tog stays 0 when the toggle is off.
// RTNORM on OK; RTERROR on Cancel or when the dialog cannot be opened.
int dlg_sel_lr1(zt_char* kind, size_t cap, int* tog, line_ap_rec* line);
void sel_lr1_action(ads_callback_packet* cpkt);

// The point loop from start: every accepted point is joined to the
// previous one by a route line on layer (colour LR_CO); diam serves the
// offset by half its outside diameter. RTNORM when the loop ends with OK,
// RTERROR when it is cancelled (the normal end; the lines drawn stay) or a
// step fails.
int line_r_dcl(const ads_point start, const zt_char* layer, const zt_char* diam);
void sel_lr_pt_action(ads_callback_packet* cpkt);
