// Macros in the values of the script: "&VXMODULE", "&VXLANG", "&PATHINS",
// "&PATHSYS" and "&msg[n]".
#pragma once

#include <cstddef>

// Expands the macros of text in place (capacity cap): 1, or 0 without a box
// for a macro that is not in the table, a bad message number or a result
// that does not fit (text is then left as it was).
int macro_expand(char* text, size_t cap);
