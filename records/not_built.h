// The answer of a LISP function whose command is not part of this build.
#pragma once

#include "host/ads.h"

// Prints "\n**ERROR: <name> is not available in this build" and returns
// RTERROR; no LISP result is set.
short not_built(const zt_char* name);
