// Lookups over the points of a typed table for the connectivity model: the
// rows whose point equals a given point exactly, and the rows whose point
// lies in a box (the band around a pipe's axis), each in table order, so
// that a line of n components costs n log n, not n². The table keeps the
// lookups made of it until it changes: the drawing's point table, indexed
// again for every line numbered or walked, is sorted and gridded once.
//
// An index refers to the table's rows; a copy stays valid while no row is
// released (a row removed by the caller is marked with pt_index_drop).
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "host/ads.h"

struct dbf;
struct list_cell;

struct pt_entry {
  double p[3];
  int32_t order;    // the row's position in the table
  list_cell* row;   // the table's row (NULL once dropped)
};

struct pt_index {
  std::vector<pt_entry> e;  // sorted by point, then by order
};

// Indexes the rows of t by the point field (rows without a point are left
// out), a copy of the index the table keeps. RTERROR when the table has no
// such field.
int pt_index_build(pt_index* ix, dbf* t, const zt_char* field);
// The index the table keeps (made when the table changed since it was last
// made), or NULL when the table has no such field. Valid until the table
// changes; not to be dropped from.
const pt_index* pt_index_of(dbf* t, const zt_char* field);
// The entries whose point equals p exactly: [*first, *last) of ix->e.
void pt_index_find(const pt_index* ix, const double* p, size_t* first, size_t* last);
// The number of live entries at p.
int pt_index_count(const pt_index* ix, const double* p);
// Marks the entry of the row as dropped.
void pt_index_drop(pt_index* ix, const double* p, const list_cell* row);

// A grid of cubic cells over the points of a table.
struct pt_grid {
  double cell;
  std::vector<pt_entry> pts;
  std::unordered_map<uint64_t, std::vector<int32_t>> cells;  // indices into pts
};

// cell: the side of a cell (a typical pipe length; at least 1).
int pt_grid_build(pt_grid* g, dbf* t, const zt_char* field, double cell);
// The grid of that cell the table keeps, as pt_index_of (it keeps the last
// four cells asked for: valid until the table changes or four other cells
// are asked for); NULL when the table has no such field.
const pt_grid* pt_grid_of(dbf* t, const zt_char* field, double cell);
// The indices into g->pts of the points inside the box spanned by a and b
// and grown by pad on every side, in table order.
void pt_grid_box(const pt_grid* g, const double* a, const double* b, double pad, std::vector<int32_t>* out);

// The 1-based position of a field, and the cell of a row at it.
list_cell* row_cell(list_cell* row, int pos);
