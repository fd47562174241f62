// Elbow-type (catalogue PIC "2") and tee-type (PIC "3") components placed
// at a picked point of a component (an end, a position along a pipe) or at
// the corner where two route lines meet: the placement UCS (origin at the
// connection, X and Y along the component's directions), the deflection
// checked against the catalogue angle, the cut angle of a cut elbow, the
// line data and the diameters of the connections. The block is built
// afterwards by the caller in the UCS left current.
//
// Points are WCS. Results are RTNORM or RTERROR; every refusal is reported
// in a box, a cancelled dialog or pick is a refusal without one.
#pragma once

#include <cstddef>

#include "host/ads.h"
#include "records/cmp_p.h"
#include "records/cnpt_rec.h"

#define ROUTE_LAYER_CAP 33

// r the component (filled from the catalogue), p the picked component, t
// the pick (t->kind proposes the insertion mode and receives it).
int place_at_pick(cmp_p* r, cmp_p* p, cnpt_rec* t);

// The designer picks a route line near the corner's end; corner gets that
// end, dir1 the picked point (the first direction), dir2 a point along the
// second route entity at the corner (for an arc or a circle one radius
// along its tangent), ly1 and ly2 (capacity ROUTE_LAYER_CAP) the two
// route layers. The world UCS is left current.
int route_corner_pick(cmp_p* r, ads_point corner, ads_point dir1, ads_point dir2, zt_char* ly1, zt_char* ly2);

// At t->pt_cn: for a pick on a component (kind "C...") the branch position
// on it; otherwise the UCS at the corner with X towards dir1 and dir2 in
// its XY plane, the deflection check, the cut-elbow question and the line
// data (the current line's, or of the route layers ly1 and ly2). dir1 and
// dir2 may be exchanged or moved by the line reference.
int elbow_at_corner(cmp_p* r, cmp_p* p, cnpt_rec* t, ads_point dir1, ads_point dir2, const zt_char* ly1,
                    const zt_char* ly2);
// The same for a tee: the run along dir2, the branch towards dir1.
int tee_at_corner(cmp_p* r, cmp_p* p, cnpt_rec* t, ads_point dir1, ads_point dir2, const zt_char* ly1,
                  const zt_char* ly2);

