// What the automatic passes share: the line's component table read from
// the drawing with its connection list and point table, found again by
// entity; the current UCS as a frame, so that many points are put into it
// without a host call each; and the walk over a grid of points inside a
// cone, so that the facing-end and route searches cost n log n over a
// line, not n squared.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "catalogue/pt_index.h"
#include "host/ads.h"

struct dbf;
struct list_cell;

typedef std::pair<intptr_t, intptr_t> ent_key;
inline ent_key key_of(const intptr_t* e) { return ent_key(e[0], e[1]); }

// One pass's view of a line.
struct auto_tab {
  dbf* tcmp = nullptr;        // the inserts on lycm and on "X" + lylr (tcmp_line)
  list_cell* list = nullptr;  // the connection list of tcmp
  dbf* lpt = nullptr;         // PT, EN, D (DIAM with the diameter flag)
  std::map<ent_key, list_cell*> row;    // entity -> row of tcmp
  std::map<ent_key, list_cell*> lp_en;  // entity -> its sub-list of list
};

// The columns of tcmp: the entity codes and the extended-data request.
list_cell* auto_tab_codes();
list_cell* auto_tab_request();
// Selects the inserts of the two layers into t->tcmp (columns -1, 10, 2, 41
// and the groups of the component's extended data). *none is 1 when the
// selection found nothing (RTERROR then).
int auto_tab_select(auto_tab* t, const zt_char* lycm, const zt_char* lylr, int* none);
// The connection list (model points, orders "A" and "X" and class "SOP   "
// left out, the working columns filled) and the point table; round rounds
// the points, diam_flag adds DIAM. Indexes both by entity.
int auto_tab_points(auto_tab* t, short round, short diam_flag);
// Indexes the rows and the connection list by entity (after rows or list
// elements were put in front).
void auto_tab_index(auto_tab* t);
void auto_tab_free(auto_tab* t);

// The texts and integers of a row's columns (empty or 0 when missing).
void row_text(dbf* t, list_cell* row, const zt_char* field, zt_char* out, size_t cap);
int row_int(dbf* t, list_cell* row, const zt_char* field, int* out);
int row_pt(dbf* t, list_cell* row, const zt_char* field, double* out);

// The current UCS: its origin and unit axes in WCS.
struct ucs_frame {
  double o[3], x[3], y[3], z[3];
};
int ucs_frame_get(ucs_frame* f);
// A WCS point in the frame's coordinates.
void frame_pt(const ucs_frame* f, const double* w, double* out);

// A grid over the points of a table with their extent.
struct cone_grid {
  pt_grid g;
  double lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
  bool empty = true;
  // The occupied cells of a grid 16 times coarser, so that a walk crosses
  // empty space in long strides.
  double coarse = 16;
  std::unordered_set<uint64_t> occupied;
};
// cell: the side of a grid cell (at least 1).
int cone_grid_build(cone_grid* cg, dbf* t, const zt_char* field, double cell);
// Whether every coarse cell of the box spanned by a and b, grown by pad,
// is empty (false also when the box spans many cells).
bool cone_grid_empty(const cone_grid* cg, const double* a, const double* b, double pad);
// The median distance between the first and the last point of the
// components of a connection list (a cell size for cone_grid_build).
double list_cell_size(const list_cell* list);

// Hands test(index into cg->g.pts, axial distance) every point whose
// distance from w along the unit direction v lies in [0, reach] and which
// could lie inside the cone |lateral| < c * distance, nearest first by
// steps of one cell, until a step begins beyond *best (which test may
// lower) or beyond every point. A cone of c 0.5 or more hands over every
// point once.
template <typename F>
void cone_walk(const cone_grid* cg, const double* w, const double* v, double c, const double* best, F test);

#include "routing/auto_tab_walk.h"
