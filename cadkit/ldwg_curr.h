// Finding the open-drawing record of the current drawing (records/ldwg.h)
// from the host's drawing variables.
#pragma once

#include "host/ads.h"
#include "records/ldwg.h"

// Identifies the current drawing from DWGNAME and DWGPREFIX and makes its
// record current; with create 1 a missing record is appended (not ready).
// RTERROR when a variable cannot be read, when the folder is too long
// (create 1 only: a message, see below), when the key does not fit a record
// or when there is no record and create is 0; ldwg_curr is NULL after every
// failure.
//
// The folder may have at most 250 - (N_FILE_MAX + 15) characters (N_FILE_MAX
// is 25 before the project settings are read). A longer folder is printed
// after message 445 and shown in the box ok_help_1 (title 446, help key
// "pat_length") when records exist, or in a plain alert box when none does
// (the dialog file may not be loaded yet).
int find_ldwg_curr(short create);
