// Small geometric helpers of the commands: a point at a distance along the
// direction of two points, a plan box grown by a point seen in the current
// UCS, and whether a small crossing window of the drawing is free of
// objects.
#pragma once

#include "host/ads.h"

// The point at distance d beyond b on the line from a through b. RTNORM;
// RTERROR when a and b lie 0.0001 or less apart (out is then not written).
int pt_dist_fwd(const ads_real* a, const ads_real* b, double d, ads_real* out);
// The point at distance d from b back towards a (beyond a when d is longer
// than the segment). RTNORM; RTERROR as pt_dist_fwd.
int pt_dist_back(const ads_real* a, const ads_real* b, double d, ads_real* out);
// Converts the world point into the current UCS and widens the plan box
// (lower-left ll, upper-right ur; only x and y) so that it holds the point.
// The z of the corners never changes. A point the host cannot convert
// leaves the box as it was.
void bbox_add_ucs(const ads_real* pt, ads_real* ll, ads_real* ur);
// RTNORM when a crossing window of width w and height h around the centre
// (corners at the centre's x and y minus and plus half of each, z 0, in the
// current UCS) selects nothing; RTERROR when it selects something or the
// host refuses the selection.
int cwin_empty(const ads_real* centre, double w, double h);
