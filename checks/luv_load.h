// The component table of the LUV module (STD\CMP.DBF of its folder: CMP,
// TOL_GAP, CLS), loaded once by the first check or extraction that needs it
// and kept in tcmp_luv (records/cat_tab.h) while the plug-in is loaded.
#pragma once

#include "host/ads.h"

// RTNORM when tcmp_luv holds rows (loaded now or before). RTERROR without
// a message when the module is not installed; a file that cannot be opened
// or read is reported and the module counts as absent (path_luv emptied)
// until the next full start-up.
int luv_cmp_load();
