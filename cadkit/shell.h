// Documents and web addresses opened through the Windows shell, and files
// found on the host's search path.
#pragma once

#include <cstddef>

#include "host/ads.h"

#define FIND_FILE_CAP 351  // a found path of up to 350 characters

// Opens a path or web address with its associated program (the shell's
// default verb, no parameters, shown normally); the shell chooses the
// program and the call does not wait for it. RTNORM when the shell's result
// is above 32, else RTERROR.
int shell_open(const zt_char* path);

// The host's file search for name: RTNORM with the path found in out
// (capacity cap, FIND_FILE_CAP for a whole path); else the host's result.
int find_file(const zt_char* name, zt_char* out, size_t cap);
