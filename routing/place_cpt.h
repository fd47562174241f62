// Placement of a component at one point of the model: the insertion mode,
// the pick of the point and the placement UCS there (origin at the point,
// X axis along the connection, moved off the route line as the current
// line's reference says); the pick of the second end of a pipe; the offset
// by half an outside diameter; and the optional reduced second diameter
// ("popup_1e").
#pragma once

#include "host/ads.h"
#include "host/dcl.h"
#include "records/cmp_p.h"
#include "records/cnpt_rec.h"

// r: the component placed (its snap_w1 and snap_kind are written), p: the
// component picked, t: the pick. RTNORM with the point picked and the UCS
// set, RTERROR otherwise.
int place_ucs_at_cpt(cmp_p* r, cmp_p* p, cnpt_rec* t);
// The insertion-mode dialog and the pick for a component placed at a point.
int place_conn_end(cmp_p* r, cmp_p* p, cnpt_rec* t);
// The second end of a pipe: w the pipe's working record, p2 and t2 the
// second end's picked record and point, t1 the first end's point, r1 the
// pipe record whose class the picked component's is compared with.
int place_pipe_end2(cmp_p* w, cmp_p* p2, cnpt_rec* t2, const cnpt_rec* t1, const cmp_p* r1);
// Moves the WCS points p1, p2, p3 in place by half the outside diameter of
// the code along the current UCS, down for a line drawn by its top ("T"),
// up for its bottom ("B"), along Y for its front ("F") and rear ("R"); out
// gets p1 moved, in UCS coordinates. RTERROR for another reference or an
// unknown diameter.
int align_offset_od(ads_real* p1, ads_real* p2, ads_real* p3, ads_point out, const zt_char* diam);
// The optional reduced diameter: diam[2] chosen from the line diameters
// once the toggle is on; accepted, diam_done becomes 1. RTERROR on cancel
// or when diam[2] is not a line diameter.
int dlg_popup_1e(cmp_p* r, const zt_char* title, const zt_char* help_key);
void popup_1e_action(ads_callback_packet* cpkt);
