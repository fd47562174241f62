// The exact solid evaluator behind the construction records of 3DSOLID,
// REGION and SURFACE entities: a record turned into an exact shape when
// asked, kept per entity until the entity's record changes. Volumes and
// tight world extents come from that shape, and so do the hidden-line
// profiles of solids seen along a direction. The record stays the stored
// form. Builds without the evaluator (the Windows builds) answer false from
// every call; their callers refuse what needs it.
#pragma once

#include <vector>

#include "host/db/db_internal.h"

// Whether this build has the evaluator.
bool hsol_available();

// Volume and world extents of the exact shape of entity idx's record r;
// false when there is no evaluator or the record makes no shape (a record
// of a kind it does not know, or one that lost what it was made from).
// vol is -1 for a shape without volume (an open surface); lo and hi may
// be null when only the volume is wanted.
bool hsol_massprop(database* d, int idx, const solid_rec& r, double* vol, double lo[3], double hi[3]);

// One edge of a profile, in world coordinates in the plane through the
// origin perpendicular to the view direction.
struct hsol_edge {
  enum kind_t { LINE, CIRCLE, ARC, ELLIPSE, POLYLINE } kind = LINE;
  double p[3] = {0, 0, 0}, q[3] = {0, 0, 0};  // LINE: ends
  double c[3] = {0, 0, 0};                    // CIRCLE, ARC, ELLIPSE: centre
  double r = 0, a0 = 0, a1 = 0;               // CIRCLE, ARC: radius; ARC and ELLIPSE: start and end parameter
  double major[3] = {0, 0, 0}, ratio = 1;     // ELLIPSE: major axis (a vector from the centre), minor/major
  std::vector<double> pts;                    // POLYLINE: points, x y z each
};

// The profile of the solids ents (entity indexes of 3DSOLIDs) seen along
// dir (from the viewer towards the model): the edges the viewer sees and
// those hidden behind the solids, smooth and seam edges left out. Curves
// that are no line, circle or ellipse in the view become polylines within
// chord_tol. False when there is no evaluator or a solid makes no shape.
bool hsol_profile(database* d, const std::vector<int>& ents, const double dir[3], double chord_tol,
                  std::vector<hsol_edge>* visible, std::vector<hsol_edge>* hidden);

// A solid entity placed by m (rows of a 3x4 matrix): an insert's transform
// for a solid of a block, the identity for one in model space.
struct hsol_item {
  int idx = -1;
  double m[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
};
bool hsol_profile_items(database* d, const std::vector<hsol_item>& items, const double dir[3], double chord_tol,
                        std::vector<hsol_edge>* visible, std::vector<hsol_edge>* hidden);

// Points along an edge (x y z each): its ends and steps pieces between
// them for curves; n is the view direction the edge was made for.
void hsol_edge_points(const hsol_edge& e, const double n[3], int steps, std::vector<double>& out);

// Forgets every evaluated shape (tests and benchmarks measure a cold run).
void hsol_cache_clear();
// Evaluations made and answered from the cache since the last clear.
void hsol_cache_stats(long* made, long* hits);
