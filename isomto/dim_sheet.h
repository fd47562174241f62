// The dimension engine of isometric and spool sheets: the sheet's
// component entities read back into a table, the line's connectivity
// rebuilt on the sheet, the route walked from one end and cut into
// straight runs, and every run dimensioned with model lengths along the
// sheet geometry, with its marks. Also DIM_A's own entries: the
// reference-point or two-point dimension and the cross of the symbol test.
// Results are RTNORM or RTERROR.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "host/ads.h"
#include "isomto/dim_draw.h"
#include "isomto/dim_pts.h"

struct dbf;
struct list_cell;

// Dimensions one sheet: mode 1 asks for a window, any other mode takes the
// whole drawing; add 1 leaves the dimension layers as they are and adds
// every entity drawn to ss (0 sets the layers up first); spool 1 for a
// spool sheet; msg 1 shows route faults in boxes.
int iso_dim_sheet(short mode, short add, ads_name ss, short spool, short msg);

// One dimension between two sheet points (p1, p2 with model points q1, q2),
// or, interactive, picked on the sheet: two component points, or a point
// and the reference point of its component (ref gets its name). Failures
// end it quietly.
int iso_dim_ref(ads_point p1, ads_point p2, ads_point q1, ads_point q2, short interactive, zt_char* ref,
                size_t ref_cap, short add, ads_name ss);

// A cross of two lines of the size through the point and the text (middle
// justified, height size / 2) on it: the result of the text.
int cross_mark(const ads_point p, double size, short fixed_h, const zt_char* text);

// What the walk knows of the sheet, shared with the marks.
struct dim_sheet_ctx {
  dbf* t = nullptr;            // the dimension table
  list_cell* l3 = nullptr;     // connection list with model points
  list_cell* ls = nullptr;     // the same with sheet points
  std::map<std::pair<intptr_t, intptr_t>, dim_cmp> cmp;  // by entity
  cls_index ix{};
  dim_style st{};
  short spool = 0;
  bool any_ins = false;        // a component has an insulation class
  const dim_cmp* find(const list_cell* en) const;
};

// Walks the route tree and dimensions every run.
int dim_runs(dim_sheet_ctx* c, const list_cell* tree);
