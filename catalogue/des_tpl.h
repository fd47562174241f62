// Description templates: texts composed from a component record by a small
// template language of quoted texts, field names of the record, the
// concatenation "+" and the functions AT(, SUBSTR(, IIF( and STRTRAN(.
//
// look_f evaluates a template step by step, each step removing from the
// input what it read; des_eval composes the project's internal item code
// of a record; test_f is the recursion self-test of the developer console.
//
// Limits: the rest of the input of one step is at most 200 characters (the
// working text) and the texts of operands at most 200; a step whose input
// or result does not fit its text is refused with RTERROR after one printed
// line, so nothing is ever written past a buffer. Every nested step reads
// at least one character, so the depth of the evaluation is bounded by the
// length of the input.
#pragma once

#include <cstddef>

#include "host/ads.h"
#include "records/cmp_p.h"

// The longest rest of a template that one step reads, and the longest
// operand text.
#define DES_WORK_LEN 200
#define DES_TEXT_CAP (DES_WORK_LEN + 1)

// The result kinds of a step.
enum {
  DES_K_NONE = 0,  // nothing yet
  DES_K_TEXT = 1,  // a text result
  DES_K_NUM = 2,   // a number result
  DES_K_EQ = 3,    // "=" or "=="
  DES_K_LE = 4,    // "<="
  DES_K_GE = 5,    // ">="
  DES_K_NE = 6,    // "!="
};

// One step on the input (capacity in_cap; its rest is left in it): the text
// result goes into out (capacity out_cap), the number into *number, the
// result kind into *kind. rec may be NULL (fields are then not read);
// name_text is printed for a name that is no field; with trim set trailing
// blanks are removed from field values and results. Called with kind 0 and
// an empty out for a whole template. RTNORM or RTERROR.
int look_f(zt_char* in, size_t in_cap, zt_char* out, size_t out_cap, int* number, int* kind, const cmp_p* rec,
           const zt_char* name_text, int trim);

// Evaluates the project's internal-code template (gen_def.int_code_c) into
// rec->int_code, which is emptied first; a faulty template leaves what was
// built before the failure. Always RTNORM.
int des_eval(cmp_p* rec);

// The recursion self-test of the console: prints the input and the output,
// and for an input of n characters (n >= 4) appends n - 3 letters "x" to out
// (capacity cap) through n - 3 nested calls. RTERROR when out is full.
int test_f(const zt_char* in, zt_char* out, size_t cap);
