// Nozzles: the connection of an equipment item to its piping, a component
// of class "NOZZLE" on the item's layer whose LCC line field holds the
// item's name. A new nozzle is placed on a picked item, an existing one
// changed (name, sizes, standard, gasket, length, position); its position
// is given for its root on the item or for its flange face, which lies
// length + gasket / 2 along the nozzle's axis from the root.
//
// Results are RTNORM or RTERROR.
#pragma once

#include "host/ads.h"
#include "host/dcl.h"
#include "records/cmp_p.h"

// Mode 1 places a new nozzle on a picked equipment item from the record
// that the component placement prepared (the code completed from the
// catalogue, the first diameter, CODA empty, length 0, gasket GAS_FL);
// any other mode changes a picked nozzle. RTNORM when a nozzle was built,
// moved or rewritten (or nothing needed to change), RTERROR on cancel or
// failure. The UCS is left with its origin moved: the caller restores the
// UCS "VX".
int nozzle_place(cmp_p* rec, short mode);

// The nozzle dialog "nozzle" over the record: name (CODA), diameter, end,
// rating, schedule and standard, gasket (gas_fl) and length (param[1]),
// and the position pos (current UCS; in: the nozzle's root, out: the
// root, also when the flange face was given). The record's pt[1] is the
// nozzle's connection point 1 (WCS). Mode 1 a new nozzle (its axis the
// UCS X axis), else a change. RTNORM on accept with the record and pos
// updated, RTERROR on cancel.
int dlg_nozzle(cmp_p* rec, ads_point pos, short mode);
void nozzle_action(ads_callback_packet* cpkt);

// What a change of a nozzle touches: the values that the change compares,
// kept from the nozzle before the dialog (texts without trailing blanks).
struct noz_kept {
  zt_char cod[8];
  zt_char coda[21];
  zt_char diam[20];
  zt_char end[6];
  double gas;
  zt_char rat[7];
  zt_char sch[8];
  zt_char std[55];
  double len;
};
void noz_keep(const cmp_p* rec, noz_kept* k);
// 1 when the changed record needs a new insert: diameter, end, gasket
// (compared exactly), rating or standard differ, or the length by more
// than tol.
int noz_rebuild_needed(const noz_kept* k, const cmp_p* rec, double tol);
// 1 when the name (CODA) or the schedule differ: the LCC is rewritten.
int noz_lcc_changed(const noz_kept* k, const cmp_p* rec);
