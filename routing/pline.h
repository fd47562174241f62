// Components along polylines (zt_cmd CMP_PLINE, cmp_pline_cmd in
// routing/routing.h): a pipe code swept along a drawn polyline into one
// block insert of class "PLINE ", with a flange or socket body at each end
// whose end type asks for one and a switched-off copy of the polyline.
//
// The record (cmp_p) carries the two connections at the polyline's ends
// with their direction points along the end tangents, PARAM 1 the
// developed length (PARAM 2 to 5 hold the end bodies' sizes while the
// command runs: half the flange diameter or the socket length of
// connection 1 and 2 in 2 and 4, the flange thickness in 3 and 5) and INT
// the interference box. Results are RTNORM or RTERROR.
#pragma once

#include "host/ads.h"

struct cmp_p;

// Pass 1 reads the polyline into the record: length, the end points and
// their direction points (world), and for an LWPOLYLINE the bulges of its
// first and last segment. Pass 2 puts the vertices' box in the current UCS,
// widened across by the pipe radius of connection 1, into INT. A closed
// polyline is refused; a spline-fit POLYLINE is asked about first.
int lwpline_scan(const ads_name pl, cmp_p* rec, int pass, double* bulge1, double* bulge2);
int polyline_scan(const ads_name pl, cmp_p* rec, int pass);

// Turns the direction points of the ends whose segment is an arc onto the
// arc's tangent, in the UCS whose origin is connection point 1 and whose X
// axis goes through its direction point (current when called).
int lwpline_bulge_dirs(cmp_p* rec, double bulge1, double bulge2);
// The gaps, end kinds and end-body sizes of the connections.
int pline_end_data(cmp_p* rec);
// Inserts the end bodies (flanges of flanged ends, sockets of kind 4 ends)
// and adds them to the set; a flanged end's connection point moves out of
// the pipe by its gap. Leaves the UCS of the last end that got a body.
int pline_end_seeds(cmp_p* rec, ads_name ss);
// The swept solid: a circle of the pipe radius at the UCS origin, square to
// its X axis, extruded along the polyline. RTERROR after its box.
int pline_sweep(const ads_name pl, cmp_p* rec, ads_name solid);
