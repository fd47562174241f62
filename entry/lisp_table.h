// The 16 LISP functions of the plug-in: their names in function-code order,
// their handlers, their registration in a drawing and the invocation of one
// by the code the host passes back.
#pragma once

#include "host/ads.h"

// A handler gets the LISP argument list (owned by the invocation, released
// after the handler returns) and returns RTNORM or RTERROR; what LISP
// receives is only what the handler sets with the host's result setters.
typedef short (*lisp_handler_fn)(struct resbuf* args);

struct lisp_fn {
  const zt_char* name;  // the LISP name
  lisp_handler_fn fn;
};

#define LISP_FN_COUNT 16
// The function code of an entry is its position.
extern const lisp_fn lisp_fn_table[LISP_FN_COUNT];

// Registers the 16 names in code order in the current drawing. The first
// refused registration stops the loop: RTERROR; else RTNORM.
int lisp_defun_all();
// Runs the handler of the function being invoked with its argument list and
// releases the list afterwards; returns the handler's result. A code outside
// 0..15 is reported through the host's failure report and runs nothing:
// RTERROR.
int lisp_dispatch();
