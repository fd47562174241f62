// Parametric equipment (eq_cmd PARAM): an equipment item drawn by the EDL
// script of a catalogue type. The type dialog "equ_sel_p1" chooses a type
// of the class (EQU_DES.DBF of the EDL folder), the dimension dialog
// "equ_sel_p2" its variant (EQU_DIM.DBF), dimensions P1 .. P9, nozzle data,
// the item's name and its insertion point and rotation; the command then
// makes the item (EQUIP insert on a new "EE" layer) and runs the script's
// body and piping sections around the point.
//
// Results are RTNORM or RTERROR.
#pragma once

#include "base/dbft.h"
#include "cadkit/dlg.h"
#include "equipment/edl.h"
#include "host/ads.h"
#include "host/dcl.h"

#define EQU_P_NAME_W 25  // significant characters of an equipment name
#define EQU_P_TEXT_CAP 16

// The state of the dimension dialog; it survives the dialog's reopenings.
struct equ_p2_state {
  equ_par* par;
  dlg_def* d;                          // the dialog's descriptor
  dbft* dims;                          // the type's EQU_DIM rows; the current row is the variant
  dbft* reg;                           // the register table "dcl_pos.dbft", or NULL without registers
  zt_char var_idx[DLG_IDX_CAP];        // the chosen variant
  zt_char noz_idx[DLG_IDX_CAP];        // the current nozzle (0-based list index)
  zt_char noz_list[16];                // "1\", "1\2\" ... "1\2\3\4\5\"
  zt_char dia[EQU_NOZ_MAX + 1][DLG_IDX_CAP];  // list indexes per nozzle 1 .. 5
  zt_char end[EQU_NOZ_MAX + 1][DLG_IDX_CAP];
  zt_char rat[EQU_NOZ_MAX + 1][DLG_IDX_CAP];
  zt_char sch[EQU_NOZ_MAX + 1][DLG_IDX_CAP];
  zt_char len[EQU_NOZ_MAX + 1][EQU_P_TEXT_CAP];  // "%6.0f"
  zt_char gap[EQU_NOZ_MAX + 1][EQU_P_TEXT_CAP];  // "%6.2f"
  zt_char ptext[EQU_PAR_MAX + 1][11];            // parameters 1 .. 9
  zt_char name[EQU_P_NAME_W + 1];                // blank-padded to 25
  zt_char equ_idx[DLG_IDX_CAP];                  // the row chosen in "equ_list"
  short focus_name;                              // 1: the next opening focuses "name"
};

// The type dialog on the record whose class is set: code, description,
// N_PAR and N_NOZ filled on accept. A type of more than 5 nozzles or 9
// parameters is refused with a box and the dialog opens again.
int dlg_equ_sel_p1(equ_par* par);
void equ_sel_p1_action(ads_callback_packet* cpkt);

// The dimension dialog on the record of the chosen type: name, parameters,
// nozzle table, point (reset to 0, 0, 0) and rotation (reset to 0) filled on
// accept.
int dlg_equ_sel_p2(equ_par* par);
void equ_sel_p2_action(ads_callback_packet* cpkt);
// The defaults of the current EQU_DIM row: parameter texts and nozzle
// indexes, lengths and gaps. RTERROR (state partly filled) when the row
// lacks one of the fields.
int equ_dim_defaults(equ_p2_state* st);
