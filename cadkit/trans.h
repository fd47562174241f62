// Coordinate conversions through the host (codes 0 WCS, 1 current UCS,
// 2 DCS of the current viewport, 3 PSDCS; an entity for its own object
// coordinate system), the object-coordinate rule for points stored with a
// normal, and small geometric helpers.
//
// Every conversion returns RTNORM, or RTERROR after printing
// "\n**ERROR: ads_trans failed" when the host refuses; the output may be the
// storage of the input. Points and vectors are three reals.
#pragma once

#include "host/ads.h"

struct list_cell;

// A point, or a displacement (rotation only), between two systems.
int trans_pt(const ads_point pt, int from, int to, ads_point out);
int trans_vec(const ads_point vec, int from, int to, ads_point out);
// From WCS (0) or UCS (1) into the entity's system, and back; another code
// gives RTERROR. A refused conversion also prints the input as point "pt1",
// the output as point "pt2" and the entity name.
int trans_to_ecs(const ads_point pt, int from, const ads_name ent, ads_point out);
int trans_from_ecs(const ads_point pt, const ads_name ent, int to, ads_point out);
// A model-space point to paper space: from WCS or UCS (0 or 1) to DCS, DCS to
// PSDCS, then with to_ucs 1 from WCS to UCS. Codes or flags other than 0 and
// 1 give RTERROR.
int trans_ms_ps(const ads_point pt, int from, int to_ucs, ads_point out);
// A point given in the system whose origin is the world origin and whose Z
// axis points to pz, converted to WCS. Works in the UCS _VX_AUX, which it
// saves first and restores afterwards, also when a later step fails.
int trans_za_wcs(const ads_point pt, const ads_point pz, ads_point out);
// The entity's point of group 10 or 11 converted from its system to WCS;
// another group, a missing entity or group gives RTERROR.
int ent_pt_wcs(const ads_name ent, int code, ads_point out);
// The entity's point of a 3D-point group converted to WCS, rounded to
// hundredths (pt_round), into the value cell as an RT3DPOINT.
int ent_pt_val(const ads_name ent, int code, list_cell* val);

// Object coordinates by the arbitrary-axis rule on the normal n: dir not 0
// from object to world, 0 from world to object; the origin is added in both
// directions.
void arb_axis_pt(const ads_point pt, const ads_point origin, const ads_point n, int dir, ads_point out);
// Permutes a vector for an axis direction that lies within 1e-4 of a signed
// world axis (+Z, -Z, +Y, -Y, +X, -X); *idx gets the axis index (2 before the
// test). RTERROR, vector unchanged, for any other direction.
int axis_permute(const ads_point vec, const ads_point axis, ads_point out, int* idx);
// *flag 1 when the current viewport is the paper-space one (number 1), 0
// for a model-space viewport (2 and up); RTERROR (flag untouched) when the
// viewport list cannot be read.
int in_paper_space(int* flag);
