// Placement of components by code: one component whose record is filled
// from the catalogue (place_cmp, which dispatches on the catalogue's PIC:
// "1" at one point, "2" an elbow, "3" a tee or a branch combination, "P" a
// pipe), and the dialogs of the placement command cmp_cmd
// (routing/routing.h): the go-on dialog "cmp_yes_no" with its rotation,
// and the alternative-code suffix "edit_alt".
//
// Results are RTNORM or RTERROR; every refusal is reported before it is
// returned.
#pragma once

#include <cstdint>

#include "cadkit/dlg.h"
#include "host/ads.h"
#include "host/dcl.h"
#include "records/cmp_p.h"

// Places one component of the record r (filled by cod_lookup): the point,
// the specification row, the connection classes, the block built and
// inserted (with the date text xd in its extended data) and the
// neighbour's connection rewritten; an order-"4" component with an OPE
// code also gets its accessory. A branch combination whose codes are
// joined by "+" makes a new selection set in ss holding every component it
// inserts (r->ss_new 1; the caller frees it). manual 1: the script
// parameters are typed. The UCS is left where the placement put it.
int place_cmp(cmp_p* r, int16_t manual, const zt_char* xd, ads_name ss);

// The go-on dialog after a component: RTNORM to place another one, RTERROR
// to stop. placed 1 when the last placement succeeded (else "rota" is
// greyed); "rota" rotates the drawing's last entity (with the set ss when
// r->ss_new is 1) and shows the dialog again. d: the run's descriptor
// (name "cmp_yes_no", help key, remembered position).
int dlg_cmp_yes_no(cmp_p* r, dlg_def* d, int placed, ads_name ss);
void cmp_yes_no_action(ads_callback_packet* cpkt);

// The alternative-code suffix: at most 3 characters, trimmed, appended to
// cod (capacity cap). RTNORM when appended; RTERROR on cancel, an empty
// suffix, a suffix that does not fit the code field (the code is kept) or
// a missing dialog.
int dlg_edit_alt(const zt_char* title, zt_char* cod, size_t cap);
void edit_alt_action(ads_callback_packet* cpkt);

// The callback of the component menu "cmp_mnu" (cmp_mnu_cmd,
// routing/routing.h).
void cmp_mnu_action(ads_callback_packet* cpkt);
