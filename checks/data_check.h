// The steps of the extended-data check that its tests reach (EED_CHCK and
// EOF_CHCK themselves are declared in checks/checks.h).
#pragma once

#include "host/ads.h"

// The error code of an object's data list (read with the application list
// of "3R-EZ") for a component of ncp connections: 0 none; 1 no extended
// data, 2 no application record, 3 the first one not "3R-EZ", 4 no group
// LCC, 5 its text shorter than 65 characters, 6 a group D<k> missing, 7 its
// text shorter than 11 characters (k, from 1 to ncp, the first such group,
// into *conn).
int eed_error_code(struct resbuf* data, int ncp, int* conn);

// One faulty object: "**ERROR code:%d" printed, the view zoomed to the
// square of side zoom_size around its insertion point, the object
// highlighted and its deletion asked (the two texts). RTNORM after the
// answer, RTERROR when a host step fails.
int eed_err_show(const ads_name ent, const zt_char* text1, const zt_char* text2, double zoom_size, int code);
