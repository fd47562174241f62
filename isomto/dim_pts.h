// Which points of the components of a straight run on an isometric sheet
// get dimensions: the class index that gives a component class its digit
// in the flag strings ISO_DIM_C1 .. C3, the collinearity test of sheet
// points, the pulling back of connection points by their gaps, the points
// one component adds to a run, its insulation points, and the removal of a
// pipe's inner points where nothing is attached.
//
// Points come in pairs: the model point (item 1010 of the sheet data) and
// the sheet point (item 1011, or the entity's own point "10"). Alignment is
// tested on sheet points; dimension values come from model points.
//
// A component's entries are those of the connection list of
// catalogue/connect.h: an entity cell, then one point cell per connection
// (D1, D2 ...; a pipe's inner points after them) whose car is the
// connection text, with the gap as its car and the face point as its cdr.
// Results are RTNORM or RTERROR.
#pragma once

#include <array>
#include <set>
#include <vector>

#include <cstddef>

#include "host/ads.h"

struct dbf;
struct list_cell;

#define CLS_INDEX_MAX 14  // classes with a digit in the flag strings

// The first rows of the class table, in table order: position i (1-based)
// holds the first six characters of the CLS of row i.
struct cls_index {
  short count;  // positions wanted (the engine asks for 14)
  short n;      // positions filled
  zt_char name[CLS_INDEX_MAX][7];
};

// From the first row of tcls on. A table shorter than count gives the
// rows it has; an empty table an empty index.
int cls_index_build(cls_index* ix);
// The 1-based position of the class (its first six characters), 0 when the
// index does not hold it.
int cls_pos(const cls_index* ix, const zt_char* cls);
// The digits of the class in ISO_DIM_C1, C2, C3 (0 when missing, and all
// 0 for a class without position).
void cls_flags(const cls_index* ix, const zt_char* cls, int f[3]);
// RTNORM when a component stays in the dimension table: two or more
// connection points, or a class with position and a digit of 1 or more.
int cls_dim_check(const zt_char* cls, int ncp, const cls_index* ix);

// RTNORM when p lies on the line a-b within the angle ISO_DIM_A1 (mode 1)
// or ISO_DIM_A3 (any other mode) and the point tolerance TO_DIM.
int pt_aligned(const ads_point a, const ads_point b, const ads_point p, int mode);
// RTNORM with j moved to p when p lies on the run line i-j (mode 1).
int accept_cmp(const ads_point p, const ads_point i, ads_point j);

// A connection's model and sheet point, each pulled back when the
// connection has a gap: the model point by the gap towards the face point
// (else the component's model point ref3), the sheet point by ISO_GAP
// towards the sheet face point (else the component's sheet point refs).
// RTERROR when the gap cell holds no real.
int gap_pts(const list_cell* c3, const list_cell* cs, const ads_point ref3, const ads_point refs, ads_point out3,
            ads_point outs);

typedef std::array<double, 3> dim_pt;

// The first n characters of src (all when shorter) into dst of capacity
// cap (n below cap).
inline void dim_cut(zt_char* dst, size_t cap, const zt_char* src, size_t n) {
  size_t k = 0;
  for (; src && src[k] && k < n && k + 1 < cap; k++) dst[k] = src[k];
  dst[k] = 0;
}

// The points of one run to dimension, in run order: model and sheet point
// side by side, each model point once.
struct dim_run_pts {
  std::vector<dim_pt> p3, ps;
  std::set<dim_pt> seen;
  int count() const { return (int)p3.size(); }
  // Appends the pair unless its model point is there; 1 when appended.
  int add(const ads_point p3d, const ads_point psh);
  void clear();
};

// One component of the sheet as the dimension walk reads it.
struct dim_cmp {
  list_cell* row;        // its row of the dimension table
  const list_cell* e3;   // model entry
  const list_cell* es;   // sheet entry
  ads_point p10, lcc;    // sheet point "10" and model point LCC_1010
  zt_char cls[7];        // class, six characters
  zt_char ord;           // first character of ORD
  short ncp;             // connection points of the catalogue
  zt_char pcla[12];      // pipe class
  zt_char icla[8];       // insulation class, right-trimmed
};

// Adds the component's dimension points to the run. fl_end is its place in
// the run: 3 first of the first run, 1 first of a later run, 0 inside, 2
// last; conn the connection by which the run leaves it (first) or enters
// it (last); far_pt the point behind the run start that orders the points. RTERROR when an entry lacks a connection point.
int build_l_pt(const dim_cmp* c, int conn, const cls_index* ix, int fl_end, const ads_point i, const ads_point j,
               const ads_point far_pt, dim_run_pts* run);
// Adds the insulation points of the component (none for OPER and NOZZLE):
// the first two connection points on the run (mode 2), with the centre when
// fewer lie on it; order centre, connection 1, 2 ... RTERROR when the entry
// runs short.
int ins_pt_collect(const dim_cmp* c, const ads_point i, const ads_point j, std::vector<dim_pt>* ins);
// Removes from both lists every inner point of a pipe (its sheet entry
// after the first two points) at which only the pipe itself lies in lpt,
// and that point's last row of lpt. is_pipe tells a pipe's entity.
int pipe_pt_prune(list_cell* l3, list_cell* ls, dbf* lpt, bool (*is_pipe)(const list_cell* en, void* ctx),
                  void* ctx);
