// What the other subsystems call of the piping specification and catalogue:
// the record initialisers, the specification lookup, new block names, the
// code-description table, the line-name split and the small builders and
// tests of the developer console. The catalogue lookups, the component
// extended data and the block connection check have headers of their own
// (catalogue/cat_lookup.h, catalogue/cmp_xdata.h, catalogue/blk_check.h).
//
// The record operations are built; the entries below answer that they are
// not available in this build (records/cmd_entry.h) until their commands land.
#pragma once

#include <cstddef>
#include <cstdio>

#include "catalogue/cmp_rec.h"
#include "host/ads.h"
#include "records/cmp_p.h"
#include "records/cnpt_rec.h"

// Fills the record's specification data (OPE, RAT, RAT2, SCH, SCH2, E1, E2,
// MAT, CODA, GAS, STU, STD, SPOOL, THCK) from the rows of the drawing's
// loaded pipe class for its component code and the two diameters; mode 1
// lets the user choose among several rows. RTNORM when found.
int spec_lookup(cmp_p* rec, const zt_char* diam1, const zt_char* diam2, short mode);
// The first free block name of the prefix (the prefix and one more than the
// number of the last block name with that prefix) into out (capacity cap).
int new_block_name(const zt_char* prefix, zt_char* out, size_t cap);
// Loads the code-description table tcoda (kept while the plug-in is loaded).
int coda_load();
// The code-description table; NULL until coda_load has read it.
extern struct dbft* tcoda;
// Splits a line name by the project's line-number format into its isometric
// name (iso_flag 1) and its fluid code; with log_flag set the messages also
// go to the log.
int line_iso_name(const zt_char* line, zt_char* iso_name, size_t iso_cap, zt_char* fluid, size_t fluid_cap,
                  short iso_flag, short log_flag, FILE* log);
// (Re)defines the unit seed block of that name.
int seed_cyl(const zt_char* name);
// Builds the solid of a truncated transition into out.
int trnc_sol_build(double r1, double r2, double x_len, double z_off, ads_name out);
// The recursion test of the developer console.
int test_f(const zt_char* in, zt_char* out, size_t cap);
