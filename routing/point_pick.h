// Picking points that lie exactly on the piping: a point of a sheet entity
// with its model counterpart (snap_pt, routing/routing.h) and the choice of
// its mode (pos_mode), the point dialog "pt_aca_con" (typed, picked or a
// connection point), and a position on a pipe's axis (axis_snap).
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/ads.h"
#include "host/dcl.h"
#include "records/cnpt_rec.h"

// The snap mode of snap_pt: "C" the centre, "X" the connection point set
// back by the gap, "E" the connection point. Shows "pos_mode" with the
// allowed modes (flags 0 or 1) and the mode's own radio button preselected
// (the first allowed one when it is not allowed) and writes the chosen
// letter into mode (capacity cap). RTERROR when the dialog cannot be opened
// or is cancelled.
int pos_mode(zt_char* mode, size_t cap, short allow_c, short allow_x, short allow_e);
void pos_mode_action(ads_callback_packet* cpkt);

// The point dialog: the coordinates typed in "x", "y", "z", a point picked
// in the drawing (prompt, from the base point (UCS) when use_base is 1) or
// a connection point of a component (cprompt). RTNORM with the point in the
// current UCS; RTERROR when the dialog cannot be opened or is cancelled.
int dlg_pt_aca_con(const zt_char* prompt, const zt_char* cprompt, ads_point out, short use_base,
                   const ads_point base);
void pt_aca_con_action(ads_callback_packet* cpkt);

// A position on the axis of the picked pipe (target->ent with D1 and D2):
// kind 1 the projection of p1, kind 3 that of p3 (its angle to p3 in
// *angle, *rotated 1 beyond TO_ANG), kind 2 the crossing of the line p1-p2
// with the axis (*rotated 1, *angle its slope). Points are WCS; the result
// goes to target->pt and target->pt_cn. A line at right angles to the axis
// crosses it below p1. A position closer than 10 to an end, and a line that
// misses the axis by more than TO_DIM, are put to the user; declining, a
// point already on the axis (kind 1) and a line along the axis give
// RTERROR with the record unchanged. The pipe's UCS is left current.
int axis_snap(const ads_point p1, const ads_point p2, short kind, cnpt_rec* target, const ads_point p3,
              int32_t* rotated, double* angle);
