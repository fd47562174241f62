// Equipment bodies from primitive solids: cylinder (CYL), box (BOX), cone
// (CONE), half sphere (HESPH) and truncated cone (TRCN), each an insert of a
// seed block scaled so that the unit seed takes the primitive's dimensions
// P1 .. P4 (a truncated cone has a block of its own per set of dimensions,
// "TRCN<P1>-<P2>-<P3>-<P4>"). The types offered are the rows of class
// "prim" of the equipment catalogue EQU_DES.DBF of the EDL folder; their
// previews are the slides of the library EQU_DES there.
//
// The dialog "equ_prim" keeps its working values in the descriptor: idx the
// type list index, val the type code, sv1 the radio value ("rb1" new, "rb2"
// change the picked primitive), num_s[PRIM_PICKED] the picked flag,
// num_r[0 .. 3] P1 .. P4 and s1 .. s4 their texts ("%8.1f").
//
// Results are RTNORM or RTERROR.
#pragma once

#include <cstddef>

#include "base/dbft.h"
#include "cadkit/dlg.h"
#include "host/ads.h"
#include "host/dcl.h"

#define PRIM_PICKED 0    // num_s slot of the picked flag
#define PRIM_CODE_CAP 21 // a type code
#define PRIM_BLK_CUT 29  // a truncated cone's block name is cut to 29 characters

// The dimension count and the labels of P1 .. P4 of a type.
struct prim_lbl {
  short n;
  const zt_char* label[4];
};

// The five codes set the count and the labels (message texts) and give
// RTNORM; any other code leaves both and gives RTERROR.
int prim_labels(const zt_char* code, prim_lbl* lbl);
// The dimension count of a type: that of the five codes, else the integer
// at the beginning of the code (0 when there is none).
short prim_count(const zt_char* code);

// The block name of a truncated cone of the descriptor's dimensions.
void prim_trcn_name(const dlg_def* d, zt_char* out, size_t cap);

// The user picks an insert (prompt message 184); a primitive's type code
// (capacity cap) and dimensions go into the descriptor's P1 .. P4 (P4 0 but
// for TRCN). Cancel or a miss: RTERROR; another object: the box 448/158,
// RTERROR.
int prim_pick(zt_char* code, size_t cap, ads_name ent, dlg_def* d);
// A new primitive of the descriptor's type at the point (current UCS,
// current layer, rotation 0), its seed block defined when missing. A code
// of none of the five types draws nothing: RTNORM.
int prim_insert(const ads_point pt, const dlg_def* d);
// The picked primitive takes the descriptor's dimensions: the scales of its
// insert, or for a truncated cone a new insert of the block of the new
// dimensions in its place and on its layer (the old one is deleted only
// when the new one is there).
int prim_modify(const ads_name ent, const dlg_def* d);

// The dialog on the type table (rows of class "prim"): the point in and out
// (current UCS), the picked primitive out, the descriptor, *change 1 when
// "rb2" was chosen. RTNORM on accept, RTERROR on cancel or failure.
int dlg_equ_prim(dbft* types, ads_point pt, ads_name ent, dlg_def* d, short* change);
void equ_prim_action(ads_callback_packet* cpkt);
