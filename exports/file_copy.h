// A copy of a file, byte for byte, replacing the target: the export tables
// are made as copies of the installation's templates.
#pragma once

#include "host/ads.h"

// RTNORM, or RTERROR when the source cannot be read or the target not
// written whole (a target cut short is removed).
int file_copy(const zt_char* from, const zt_char* to);
