// The dimension tables of a catalogue standard: the size tables that give
// the scripts' flange, wall and end dimensions (kept in one cache per kind
// while the plug-in is loaded), the parameter tables of the component codes
// (read at each lookup), and the chooser "sel_dim" for a parameter table
// with several fitting rows.
//
// A table has the field VAL (the dimension) and some of the key fields
// DIAM, RAT, SCH and, in parameter tables, DIAM2; a row fits when each key
// field begins with its key value. Every failure is reported (a line and a
// message box) and returned as RTERROR.
#pragma once

#include <cstdint>

#include "base/dbft.h"
#include "host/ads.h"
#include "host/dcl.h"

// Kinds of size table.
#define DIM_FLGD 1  // FLGD.DBF: flange outside diameter
#define DIM_FLGT 2  // FLGT<end>.DBF: flange thickness
#define DIM_PIPT 3  // PIPT.DBF: pipe wall thickness
#define DIM_END 4   // <end>.DBF: dimension of an end; a missing table gives 0
#define DIM_KINDS 4

#define DIM_KEY_CAP 21  // the standard, and the end type for kinds 2 and 4

// The table of one kind with the key it was loaded for.
struct dim_cache {
  zt_char key[DIM_KEY_CAP];
  dbft* t;  // every live record of the file, or NULL
};
// The caches of kinds 1 to 4 (slot 0 unused).
extern dim_cache dim_caches[DIM_KINDS + 1];
// Releases every cached table (unloading of the plug-in, tests).
void dim_cache_free_all();

// The value of the size table of the kind for the diameter (and the rating
// or schedule when the table has RAT or SCH) of the standard std (the
// project's standard when std is empty); end is the end type of kinds 2 and
// 4. A table is loaded again only when the standard or the end type
// changes. A value of 0 is refused. A missing table of kind 4 is no
// failure: RTNORM with *value unchanged.
int dim_table_lookup(dim_cache* cache, const zt_char* diam, int kind, const zt_char* rat, const zt_char* sch,
                     const zt_char* end, const zt_char* std, double* value);

// The value of parameter n from the parameter table "<name><e1><e2>.DBF"
// (the second end type dropped when the two are equal; no end types with
// noend) of the standard std (the project's standard when empty), by d1 and,
// when the table has these fields, rat, sch and d2. Several fitting rows
// open "sel_dim". A value of 0 is refused unless zero_ok. *value is 0 on any
// failure before a row is chosen.
int dim_table_lookup2(const zt_char* name, int n, const zt_char* d1, const zt_char* d2, const zt_char* e1,
                      const zt_char* e2, int16_t noend, const zt_char* rat, const zt_char* sch, const zt_char* std,
                      double* value, int16_t zero_ok);

// The chooser "sel_dim": the file name and the key text, the VAL of every
// row of rows in a list with the first chosen; RTNORM with the chosen row's
// VAL, RTERROR on cancel or when the dialog cannot be opened.
int dlg_sel_dim(const zt_char* file, const zt_char* keys, dbft* rows, double* value);
// Its callback: "sel" keeps the chosen row number in its client data (a
// text of SEL_DIM_IDX_CAP); "help" shows the help of "sel_dim" titled with
// the descriptor's title (its client data, a dlg_def).
#define SEL_DIM_IDX_CAP 12
void sel_dim_action(ads_callback_packet* cpkt);
