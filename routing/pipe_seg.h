// Pipe segments: a straight pipe (class "PIPE  ") or a curved pipe (class
// "CPIPE ") between a start picked at an end of a component, a nozzle, the
// axis of another pipe or a route line, and an end picked likewise or
// given as a length. The placement UCS is left current (origin at the
// start of the pipe, X axis along it) and the pipe record gets its length,
// the bend radius of a curved pipe and the cut-backs pipe_gap[1] and
// pipe_gap[2] where it meets the surface of a larger pipe; the block is
// built afterwards by the caller.
//
// Results are RTNORM or RTERROR; every refusal is reported in a box.
#pragma once

#include "host/ads.h"
#include "records/cmp_p.h"
#include "records/cnpt_rec.h"

// The start (insertion-mode dialog and pick; a start on a pipe's axis
// offers a reduced diameter) and then pipe_segment. r the pipe, p and t the
// component and point of the start, p2 and t2 those of the end.
int pipe_from_end(cmp_p* r, cmp_p* p, cnpt_rec* t, cmp_p* p2, cnpt_rec* t2);
// The end of a pipe whose start t is known, the UCS, the length and the
// cut-backs. r->snap_c proposes the end's insertion mode; r->snap_w2 gets
// the mode used.
int pipe_segment(cmp_p* r, cmp_p* p, cnpt_rec* t, cmp_p* p2, cnpt_rec* t2);
// The bend of a curved pipe in the UCS of pipe_segment (origin at the
// start, X along the start direction): r->radius (signed) and r->length
// (the arc length) from the end point t2->pt_cn and its face point.
int cpipe_bend(cmp_p* r, const cnpt_rec* t, const cnpt_rec* t2);
// Folds an angle (radians) into 0 .. pi/2 in place.
void ang_fold(double* angle);
