// The statements and definitions of a component script's sections, the
// readers with which the drawing lines take an entry of the context's
// tables, and the size variables of a component.
//
// Section lines reach these functions upper-cased and without trailing
// blanks. A statement sets a pending drawing attribute (layer, linetype,
// colour) or the host's thickness; a definition gives a value to a point,
// scale factor, angle or real of the context, or to a connection point,
// face point or the interference values of the component record. Values
// are expressions (catalogue/pdl/pdl_ctx.h), which hold no comma.
//
// Results are RTNORM or RTERROR; pdl_statement also answers 1 for a line
// that is no statement. A refused definition writes nothing.
#pragma once

#include <cstdint>

#include "base/txt_file.h"
#include "catalogue/pdl/pdl_ctx.h"
#include "host/ads.h"
#include "records/cmp_p.h"

#define PDL_CP_MAX 9  // CP1 .. CP9 and OP1 .. OP9

// What a section run keeps between its lines for the statements: the
// pending attributes that wait for the next entity the section adds, the
// last thickness, whether the interference values are still required, and
// the highest CP<n>= and OP<n>= met.
struct pdl_run {
  zt_char layer[TXT_LINE_CAP];  // pending layer; "0" marks no change
  zt_char ltype[TXT_LINE_CAP];  // pending linetype; "CONTINUOS" marks no change
  int32_t color;                // pending colour; 0 marks no change
  double thickness;             // value of the last THICKNESS=
  int16_t interf_req;           // 1 while an INTERF= is still required
  int16_t cp_count;             // highest n of the CP<n>= met
  int16_t op_count;             // highest n of the OP<n>= met
  int16_t trace;                // print what is evaluated
};

// The start of a run: no pending attribute, thickness 0, no CP or OP met,
// interference values required in run mode 1 only.
void pdl_run_init(pdl_run* run, int16_t run_mode, int16_t trace);

// Gives an entity the pending layer, linetype and colour of the run and
// clears them (each only when one is pending).
int pdl_pending_apply(pdl_run* r, const ads_name ent);

// Carries out the line when it begins with "LAYER=", "LINETYPE=", "COLOR=",
// "THICKNESS=", "CP", "OP", "PT", "SC", "AN", "S", "INTERF=" or
// "NO_END_SYM=" (the first that fits decides): RTNORM or RTERROR. Any other
// line: 1.
int pdl_statement(const zt_char* line, pdl_run* run, pdl_ctx* ctx, cmp_p* cmp);

// The common reader of CP, OP, PT and SC: two letters, an index of one
// digit followed by "=" or two digits followed by "=", then three
// expressions separated by commas.
int pdl_coord(const zt_char* line, const pdl_ctx* ctx, int* n, ads_point p);

// One function per definition.
int pdl_def_pt(const zt_char* line, pdl_ctx* ctx, int16_t trace);
int pdl_def_sc(const zt_char* line, pdl_ctx* ctx, int16_t trace);
int pdl_def_an(const zt_char* line, pdl_ctx* ctx, int16_t trace);
int pdl_def_s(const zt_char* line, pdl_ctx* ctx, int16_t trace);
int pdl_def_cp(const zt_char* line, const pdl_ctx* ctx, cmp_p* cmp, pdl_run* run);
int pdl_def_op(const zt_char* line, const pdl_ctx* ctx, cmp_p* cmp, pdl_run* run);
int pdl_interf(const zt_char* line, const pdl_ctx* ctx, cmp_p* cmp, pdl_run* run);

// Reference tokens of the drawing lines: PT<n> (one or two digits, 1 to
// 40), AN<n> (one digit, 1 to 9), S<n> (one or two digits, 1 to 20), SC<n>
// (one digit, 1 to 9), each ending at a blank or at the end of the text.
// RTNORM with *n and *rest, the text after the token and its blank.
int pdl_ref_pt(const zt_char* text, int* n, const zt_char** rest);
int pdl_ref_an(const zt_char* text, int* n, const zt_char** rest);
int pdl_ref_s(const zt_char* text, int* n, const zt_char** rest);
int pdl_ref_sc(const zt_char* text, int* n, const zt_char** rest);

// Appends the size variables of the component after the first var_count
// slots: per connection R<n>, FR<n>, FT<n>, PE<n> and, in run mode 1, E<n>
// (the end type as its text) or, in run modes 2 and 4, PT<n>[0..2]; then
// GAS, WLD, TH (th, the wall thickness), ANG, LEN, GAP, RAD and, in run mode
// 4, DSC. A failing size lookup, or a variable past the last slot, stops
// with RTERROR.
int pdl_load_vars(const cmp_p* cmp, pdl_ctx* ctx, double th, int16_t trace);
