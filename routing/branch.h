// Branches and the branch table of a pipe class: for a run and a branch
// diameter the table names the component code, or alternatives separated
// by ",", of which each may be a combination of codes joined by "+" that
// are placed one after the other. The check of a branch component against
// the table, the choice among alternatives ("bra_pop") and the steps with
// which a combination is placed.
//
// Results are RTNORM or RTERROR; failures are printed on the command line
// and, with the show flag, also shown in a box.
#pragma once

#include <cstddef>

#include "host/ads.h"
#include "host/dcl.h"
#include "records/cmp_p.h"
#include "records/cnpt_rec.h"

#define BRA_LIST_CAP 201  // a code list of the branch table (cod_next)

// mode 1 (a component of class "BRATBL"): the table's code list for the
// diameters diam[1] and diam[2] (an alternative chosen in "bra_pop") goes
// to r->cod_next, and r->ss_new becomes 1 for a combination. mode 2: r's
// own code must begin one of the alternatives (a pipe takes the run
// diameter from t->diam). A component of the wildcard class passes.
int bratbl_lookup(cmp_p* r, short show, short mode, const cnpt_rec* t);
// The choice of one alternative of the list (capacity BRA_LIST_CAP),
// written back into it.
int dlg_bra_pop(const cmp_p* r, zt_char* list);
void bra_pop_action(ads_callback_packet* cpkt);

// w becomes a copy of the saved record s with the next code of s's
// combination (looked up in the catalogue) and the diameters that code
// takes; step n counts from 1. A reducing code moves s on to the branch
// diameter.
int bra_next_cod(cmp_p* w, cmp_p* s, cnpt_rec* t, int n);
// Puts s back into w when a combination is being placed (n not 0);
// always RTERROR.
int bra_restore(cmp_p* w, const cmp_p* s, int n);
// After one component of a combination was inserted (ent): t at its
// connection D2 and the UCS set there for the next component (w the
// component just placed, p the picked component).
int bra_next_cnpt(const ads_name ent, cmp_p* w, cmp_p* p, cnpt_rec* t);
