// Moving piping onto a connection point (zt_cmd MOVE, move_cmd in
// routing/routing.h): the user picks a connection point on the selected
// piping and a connection point (or a position on a pipe's axis)
// elsewhere; after the questions on diameter, end type, rating and gasket
// the selection is moved so that the two meet, and the connection data of
// the joint are brought in line.
#pragma once

#include "host/ads.h"
#include "records/cmp_p.h"
#include "records/cnpt_rec.h"

// The check of two joined connections by their marks (the first character
// of each connection's class column, pcla_n of the point records) and the
// components' ORD, CLS, FACE, PCLA and IMP: the connection whose gap the
// joint removes is rewritten with class "0" (and its point, for the marks
// 3, 4 and 8 of the other side, moved back to its base point); two
// unmarked connections give one of them its class mark (a nozzle's partner
// first). a and ta are the target side, b and tb the moving side. RTNORM,
// or RTERROR when a rewrite fails.
int move_end_check(const cmp_p* a, const cmp_p* b, cnpt_rec* ta, cnpt_rec* tb);
