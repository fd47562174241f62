// The position on a picked pipe ("sel_dis"): a distance along the pipe's
// axis from its origin or from the picked point, optionally with an
// elevation or a slope, optionally to the top or the bottom of the pipe, or
// a picked point or a snapped connection point. Crosses show the reference
// and the position while the dialog is open; the dialog opens where it was
// left last (position slot 4 of cadkit/dlg.h).
#pragma once

#include "host/ads.h"
#include "host/dcl.h"
#include "records/cmp_p.h"
#include "records/cnpt_rec.h"

// pipe: the picked pipe (ord "3" fixes the reference to the picked point;
// face 1 starts its axis at cp->pt_face, else at cp->pt_ins); cp: the pick
// (pt_gap the picked connection point, diam its diameter, r1 and r2 the
// proposed distance and elevation). Accepted: r1, r2, w1 (1 from the
// origin, 2 from the picked point) and pt_on_pipe (WCS) written, the world
// UCS current, RTNORM. Cancel, a missing dialog or a failed
// transformation: RTERROR.
int dlg_sel_dis(const cmp_p* pipe, cnpt_rec* cp);
// The callback of every tile of "sel_dis" (client data: its descriptor).
void sel_dis_action(ads_callback_packet* cpkt);
