// Dimensions of isometric sheets: the plane of a run (the UCS the
// dimension is drawn in), the classification of the run's end components,
// the side and turn of a dimension from the orientation tables, and the
// drawing of single dimensions and chains of them. The value of a
// dimension is the model length; its place follows the sheet points.
//
// Everything is drawn with host commands in the current UCS; each
// dimension is wrapped into a block "ISOD<n>" inserted at the origin on the
// dimension layer (dim_wrap), which also serves the marks.
// Results are RTNORM or RTERROR.
#pragma once

#include <vector>

#include "host/ads.h"
#include "isomto/dim_pts.h"

// Axis kind of a run: 0 oblique, 1 along X, 2 along Y, 3 vertical.
// Sets the UCS of the run from i to j (WCS sheet points): origin i, X
// towards j, turned to stand upright and to face the viewer; far_pt gets
// the WCS point 1000 behind i on the run line.
int dim_plane_set(const ads_point i, const ads_point j, ads_point far_pt, int* axis, int* facing);
// 1 towards -Y, 2 +X, 3 +Y, 4 -X of the current UCS, 0 none (near the
// origin, on a diagonal) for a WCS point.
int dir_code(const ads_point p, int* code);
// The end code of a run's end component: 0 for a pipe (ord '1') or one
// connection point; else dir_code of its second connection point (conn 1
// or 3) or first one (other conn) of the sheet entry.
int dim_end_code(int ncp, zt_char ord, int conn, int* code, const list_cell* es);
// The side (+1 / -1) from the table of the axis kind and the end codes
// (exchanged when facing), and the turn of the UCS about X by the table's
// angle. RTERROR for an axis kind outside 0 to 3.
int dim_orien(int c1, int c2, int axis, int facing, int* side);
// The tables themselves: side and angle of axis kind, end code 1, 2.
int dim_orien_side(int axis, int c1, int c2);
double dim_orien_angle(int axis, int c1, int c2);

// What every dimension of one call shares.
struct dim_style {
  short arrows;           // 1: arrow blocks at both ends
  const zt_char* arrow;   // the arrow drawing's path
  short fixed_h;          // the text style has a fixed height
  short facing;
  short add;              // add each block to sel
  ads_name sel;
};

// One dimension from a to b (UCS points on the dimension line) with the
// model length value; d the offset (signed), e the overshoot, foot 1 to
// reach back to the measured line (feet joined with ISO_FRM_OF VALUE_N 1).
int dim_draw(const ads_point a, const ads_point b, double value, const dim_style* st, int h, double d, double e,
             int foot);
// The dimensions between consecutive points of the lists (model and WCS
// sheet points), offset by off (ISO_DIM_DS when |off| <= 0.01) on side h.
// RTERROR for fewer than two points.
int dim_chain_draw(const std::vector<dim_pt>& p3, const std::vector<dim_pt>& ps, const dim_style* st, int h,
                   double off);

// The entities of ss (then freed) put on the layer and turned into a new
// block "ISOD<n>" with base point 0,0,0, inserted at 0,0,0 on the layer;
// the insert joins sel with add.
int dim_wrap(ads_name ss, const zt_char* layer, short add, ads_name sel);
// The name of the next block "ISOD<n>" (new_block_name the first time,
// then counting on from the last name given, skipping names in use, so
// that a sheet of many dimensions does not walk the block table for each
// one). dim_isod_reset forgets the count (at the start and end of a call).
int dim_isod_name(zt_char* out, size_t cap);
void dim_isod_reset();
// Inserts a symbol drawing given by its path (without extension): by its
// block name once the drawing holds the block, so that the host does not
// ask to redefine it.
int dim_insert(const zt_char* path, const ads_point pt, double xs, double ys, double zs, double rot_deg);
// Adds the drawing's last entity to ss.
int dim_ss_last(ads_name ss);
// The length text of dimensions: imperial with DIM_MM_INC 1 to 4, else
// "%.0f".
void dim_len_text(double v, zt_char* out, size_t cap);
