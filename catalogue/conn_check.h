// Connection checks against the specification: whether a connection of a
// new component may be joined to a picked connection point (diameter, end
// types, ratings at flanged ends, gasket thickness), the mark and, for
// components of the wildcard class, the pipe class of the connection, and
// the helpers of placement at a picked point: taking over the picked
// diameter, setting up a branch on a pipe and the insertion-point mode
// ("pos_mode").
#pragma once

#include <cstddef>

#include "host/ads.h"
#include "host/dcl.h"
#include "records/cmp_p.h"
#include "records/cnpt_rec.h"

// RTNORM when connection n (0 .. 9) of the new component r may be joined to
// the point t of the picked component p; the connection's class column
// pcla_n[n] gets its mark (and the designer's class for the wildcard class;
// text goes into the chooser's title). RTERROR after a message box, or when
// the class chooser is cancelled. May set r->gap_skip and r->gas_fl.
int spec_check_ends(cmp_p* r, const cmp_p* p, const cnpt_rec* t, int n, const zt_char* text);

// For the wildcard class and a column whose mark is not "0": the designer
// chooses the connection's class (not the wildcard class), which is
// appended, cut to the class width, to the column (capacity cap). RTNORM,
// also when nothing is asked; RTERROR when the chooser is cancelled.
int conn_pcla_ask(const zt_char* pcla, zt_char* column, size_t cap, const zt_char* text);

// The pipe-class chooser "popup_1" over the project's classes, starting at
// the loaded class: RTNORM with the chosen class in out, RTERROR on cancel.
int pcla_popup(const zt_char* title, zt_char* out, size_t cap);
void pcla_popup_cb(ads_callback_packet* cpkt);

// Asks whether the component takes the picked point's diameter; on OK
// diameters 1 to 4 (as far as the component has connections) become it.
int cmp_diam_same(cmp_p* r, const cnpt_rec* t);

// Sets the UCS up for inserting a branch component r on the picked
// connection t (p is not read): through the connection, turned about Z,
// moved by the offsets of the distance dialog, with the length of an OLET
// or EOLET and the insertion-point mode in r->snap_kind.
int branch_on_pipe(cmp_p* r, const cmp_p* p, cnpt_rec* t);

// The insertion-point mode in "pos_mode": mode (capacity cap) "1", "C" or
// "2" in and out; disabled 2 greys the third choice, 3 the second, 4 the
// first. Opens where it was left last. RTNORM on OK, RTERROR on cancel.
int dlg_pos_mode(zt_char* mode, size_t cap, int disabled);
void dlg_pos_mode_cb(ads_callback_packet* cpkt);
