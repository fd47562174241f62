// The script context and the expression evaluator that the component
// scripts and the equipment scripts share.
//
// A context holds what one script run computes and reads: the points PT0 to
// PT40, the scale factors SC1 to SC9, the angles AN0 to AN9, the reals S0 to
// S20 and up to PDL_VAR_MAX named variables, with the run mode and the
// end-symbol flags. Its owner creates it zero-filled, prepares it with
// pdl_ctx_init and fills its named variables before the run.
//
// Expressions are one script line at most: operands (numbers, variables and
// one level of function calls or parentheses) joined by * / + - in two
// levels of precedence, without a unary minus. The evaluator reports a bad
// expression with at most one line and returns 1; the caller reports the
// script line.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/ads.h"

#define PDL_PT_MAX 40      // PT0 .. PT40
#define PDL_SC_MAX 9       // SC1 .. SC9
#define PDL_AN_MAX 9       // AN0 .. AN9
#define PDL_S_MAX 20       // S0 .. S20
#define PDL_VAR_MAX 71     // named variables in slots 1 .. 71
#define PDL_VAR_NAME_CAP 13
#define PDL_VAR_TEXT_CAP 101
#define PDL_END_SYM_MAX 4  // end-symbol flags of connections 1 .. 4

// The working tables of one evaluation.
#define EXPR_OPERATORS_MAX 100
#define EXPR_OPERANDS_MAX 101

// Run modes.
#define PDL_RUN_3D 1       // 3D body of a component
#define PDL_RUN_2D 2       // 2D view symbols of the plan extraction
#define PDL_RUN_ISO 3      // isometric symbols
#define PDL_RUN_SUPP_2D 4  // 2D drawings of support structures

struct pdl_var {
  zt_char name[PDL_VAR_NAME_CAP];
  double value;
  zt_char text[PDL_VAR_TEXT_CAP];
};

struct pdl_ctx {
  ads_point pt[PDL_PT_MAX + 1];        // PT0 .. PT40
  ads_point sc[PDL_SC_MAX + 1];        // SC1 .. SC9 (slot 0 unused)
  double an[PDL_AN_MAX + 1];           // AN0 .. AN9 (AN0 is never read)
  double s[PDL_S_MAX + 1];             // S0 .. S20 (S0 is never written, reads 0)
  pdl_var vars[PDL_VAR_MAX + 1];       // slots 1 .. 71 (slot 0 unused)
  int16_t var_count;                   // slots 1 .. var_count are searched
  int16_t mesh_solid;                  // the project's mesh setting, for the primitives
  int16_t end_sym[PDL_END_SYM_MAX + 1];  // connections 1 .. 4
  int16_t run_mode;                    // PDL_RUN_3D ... PDL_RUN_SUPP_2D
};

// var_count 0; slots 1 to 9 named "P1" to "P9" and slots 10 to 40 unnamed,
// all forty with value 0 and no text; every point 0,0,0; every scale factor
// 1,1,1; angles and reals 0. Slots 41 to 71, the mode, the mesh setting and
// the end-symbol flags keep what they hold.
void pdl_ctx_init(pdl_ctx* ctx);

// Puts a variable into the next slot (var_count + 1) and raises var_count.
// RTERROR, nothing written, for a name or text that does not fit its field
// and when all PDL_VAR_MAX slots are in use (printed after message 445).
int pdl_var_add(pdl_ctx* ctx, const zt_char* name, double value, const zt_char* text);

// The slot of the first variable (1 .. var_count) whose name begins with the
// token; 0 for none and for an empty token.
int pdl_var_find(const pdl_ctx* ctx, const zt_char* token, size_t len);

// The text of the variable that the token at the start of text names (the
// token ends before the first of " ,()+-/*"), into out of capacity cap. 0
// with the text; 1 for an empty token, no such variable, or a text that
// does not fit (out is then empty).
int pdl_var_text(const zt_char* text, const pdl_ctx* ctx, zt_char* out, size_t cap);

// The value of the expression. 0 with *value; 1 when the expression is not
// valid (empty, holding a comma, a bad operand, operands and operators that
// do not pair, more than EXPR_OPERATORS_MAX operators, a division by 0, a
// function outside its domain). *value is written only on 0.
int expr_eval(const zt_char* text, const pdl_ctx* ctx, double* value);

// The operand readers of expr_eval. Each looks at text from the index *pos;
// on success (0) it gives the operand's value and leaves *pos at the
// operand's last character; otherwise 1 and *pos unchanged.
// A function call or parenthesis: "(", "SIN(", "COS(", "TAN(", "ASIN(",
// "ACOS(", "ATAN(", "SQRT(", "POW2(", "FABS(", closed by the first ")".
int expr_function(const zt_char* text, const pdl_ctx* ctx, double* value, size_t* pos);
// A variable: S<n> of the reals, or a named variable by prefix.
int expr_variable(const zt_char* text, const pdl_ctx* ctx, double* value, size_t* pos);
// A number: digits with at most one ".".
int expr_number(const zt_char* text, double* value, size_t* pos);
