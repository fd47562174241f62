// The head of a component script: its name line, the "TH=" line and one
// parameter line per parameter, each saying where the parameter's value
// comes from (a parameter table, the pipe length or bend radius, the
// specification's thickness, or the designer's keyboard); the variants that
// read only the zero marks (isometric symbols) or the parameter names
// (2D support drawings); and the prompt texts of the user-message table.
//
// Header lines are read as they stand (not upper-cased) with trailing
// blanks removed. Results are RTNORM or RTERROR; every failure is printed
// (and some are shown in a box) before it is returned.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "catalogue/pdl/pdl_ctx.h"
#include "host/ads.h"
#include "records/cmp_p.h"

struct iso_cmp_rec;

#define PDL_P_NAME_MAX 10  // characters of a P_NAMES= name

// Reads from the top of the file up to and including the "TH=" line: the
// first line's first 3 characters must be those of the record's pdl; *th
// := 1 when the value of "TH=" begins with "YES" (else left as it is).
int pdl_th_flag(FILE* file, const zt_char* path, const cmp_p* cmp, int16_t* th);

// Reads the record's npar parameter lines that follow and sets the value
// and text of the variable P<n> (slot n of ctx) and param_zero[n] of the
// record. With manual 1 only the texts and zero marks are read. rat and sch
// are the default rating and schedule keys. *typed := 1 when a value was
// typed in after a failed table lookup.
int pdl_params(int16_t manual, FILE* file, const zt_char* path, cmp_p* cmp, pdl_ctx* ctx, const zt_char* rat,
               const zt_char* sch, int16_t* typed);

// The isometric symbols' variant: checks the first line against the script
// name pdl (first 3 characters) and reads only the PAR=0 marks of the npar
// parameter lines into zero[1..npar] (1: the parameter may be 0).
int pdl_par_from_att(FILE* file, const zt_char* path, const zt_char* pdl, int npar, int16_t* zero);

// The variables of an isometric symbol's script from the placed component
// ent and the sheet drawing's record of it: after var_count, E<j> for each
// of the record's ncp connections with the isometric symbol of the end
// type of the insert's group D<j> (empty for a blank end), then P<j> with
// the record's parameter values. RTERROR when the insert or its data
// cannot be read or a variable does not fit.
int pdl_vars_from_insert(const ads_name ent, const iso_cmp_rec* irec, pdl_ctx* ctx);

// In mode 4 reads the "P_NAMES=" line into param_msg[1..npar] of the record
// (npar becomes the number of names read); in every mode then reads on to
// the line that begins with key.
int pdl_p_names(const zt_char* key, FILE* file, const zt_char* path, int16_t trace, cmp_p* rec, int16_t mode);

// The text of user message number (a number text, read as an integer) from
// tusr_msg in the project language's column: at most 25 characters,
// trailing blanks removed, into out (capacity cap; emptied first).
int usr_msg_text(const zt_char* number, zt_char* out, size_t cap);
