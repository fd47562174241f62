// Point routines shared by the geometry code: setting a point, rounding it
// to hundredths so that points read from different entities match exactly,
// and the point at a distance from one point toward another.
#pragma once

#include "host/ads.h"

// Sets x, y and z in that order.
void pt_init(ads_real* pt, double x, double y, double z);
// Rounds each coordinate to hundredths: down when the part of a hundredth
// above the floor is below 0.55, else up.
void pt_round(ads_real* pt);
// The point at distance d from a toward b (a negative d goes away from b).
// a and b within 0.01 in x and y (a vertical pair): out is a moved by d
// along z, down when a lies above b. RTNORM, or RTERROR (out not set) when
// a and b lie 0.001 or less apart outside that case or an input is not a
// finite number.
int pt_at_dist(const ads_real* a, const ads_real* b, double d, ads_real* out);
