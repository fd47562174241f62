// The Navisworks export: the model drawing turned into a copy with layers
// named after its lines and equipment, saved into the project's EXP_NAV
// folder, and a data table with one row per piping insert (exports.h has
// the command nav_export).
#pragma once

#include <cstdio>

#include "host/ads.h"
#include "records/cmp_p.h"

// The data table "<folder>\<drawing>.DBF", a copy of the installation's
// ZT_NAV.DBF, filled from the piping inserts of the drawing; components of
// order "C" are deleted from the drawing. Boxes only when interactive;
// with log_flag the reports also go to the log. RTNORM or RTERROR.
int nav_table_write(const zt_char* folder, short interactive, short log_flag, FILE* log);
// The one item code the project asks for, the first of INT_CODE, EXT_CODE
// and ALT_CODE whose setting is 1, into the record (blank when it cannot be
// made). Always RTNORM.
int nav_item_codes(cmp_p* rec, short interactive, short log_flag, FILE* log);
