// The walk of the elbow pass along a line's route lines (the pass itself
// is auto_plc_elbows, routing/auto_place.h): from start line to start line,
// in both directions, bend by bend, each bend handled once. What is done at
// a bend whose deflection the elbow can take is the caller's.
#pragma once

#include <cstddef>

#include "host/ads.h"
#include "records/line_ap.h"

#define ROUTE_DIAM_CAP 20

// A bend of the route: V the corner, A the far end of the line left, B the
// far end of the next line, the deflection in degrees, d the diameter found
// towards V on the line left (or carried from the last elbow of the walk),
// g the one found on the next line at V (empty when none).
struct route_bend {
  double v[3], a[3], b[3];
  double deflection;
  zt_char d[ROUTE_DIAM_CAP], g[ROUTE_DIAM_CAP];
};

// Called at every bend that is attempted: carried (capacity
// ROUTE_DIAM_CAP) receives the diameter the next bends of this direction
// carry. RTNORM goes on; RTERROR ends the walk with RTERROR.
typedef int (*route_bend_fn)(const route_bend* bend, zt_char* carried, void* data);

// Walks the route lines on line->lylr, the components on line->lycm and
// "X" + lylr giving the diameters next to the bends and sitting at corners
// (no elbow there). ang: the elbow's angle (degrees). *lines gets the
// number of route lines (0: the box of message 334 was shown). Host,
// selection or table failures give RTERROR.
int route_walk(const line_ap_rec* line, double ang, route_bend_fn at_bend, void* data, int* lines);
