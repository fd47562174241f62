// The dialogs that gather a line's data: the current-line defaults of the
// drawing ("modap"), the new-line dialog ("newline_1" / "newline_2") and
// the chooser of the P&ID module's lines ("krm_copy_l").
//
// The callbacks are bound by their drivers; they read the tile's key (at
// most 10 characters) and its value.
#pragma once

#include "base/dbft.h"
#include "host/ads.h"
#include "host/dcl.h"
#include "records/line_ap.h"

// ---- Current-line defaults ------------------------------------------------------
// Edits the record (line, classes, diameter, gasket thickness, gap, route
// reference, placement letter) in "modap". Accepted: the record holds the
// chosen values with the line's layers (lylr from the line list, lycm "C"
// and lylr), the drawing's line_ok is 1, RTNORM. Cancelled or not
// openable: RTERROR, the record unchanged.
int dlg_modap(line_ap_rec* rec);
void modap_action(ads_callback_packet* cpkt);

// ---- New line ---------------------------------------------------------------------
// Asks for a line's name, first diameter, pipe class, insulation class,
// gasket thickness and gap: mode 1 a new line (the name starts empty), mode
// 0 a change of the line in (its name and values shown as the old ones).
// With the project's registers (EXT_LR_EE not 0) the register's lines of
// every drawing are listed and checked ("newline_2"), else the drawing's
// lines ("newline_1"). Accepted: out gets the name (blank-padded to 35),
// DIAM, PCLA, ICLA, the two numbers and line_prev = in's name; mode 0 also
// in's layers; RTNORM. Cancelled, or a register that cannot be read or
// does not agree with the drawing: RTERROR, out unchanged.
int dlg_newline(const line_ap_rec* in, line_ap_rec* out, short mode);
void newline_action(ads_callback_packet* cpkt);

// The chooser of the P&ID module's lines that are not defined yet (in the
// register when reg is given, else in the drawing's line list). Accepted:
// rec gets the line's name (35), PCLA (9), ICLA and DIAM, the gasket
// thickness GAS_FL and, unless GAP_BW's switch is 0, the gap GAP_BW;
// RTNORM. RTERROR when cancelled or nothing can be offered (reported).
int dlg_krm_copy_l(line_ap_rec* rec, dbft* reg);
// The chooser's sort choice, kept while the plug-in is loaded: "rb1" by
// line, "rb2" by unit, "rb3" by area; empty until the chooser first opens.
extern zt_char krm_copy_sort[11];
void krm_copy_l_action(ads_callback_packet* cpkt);
