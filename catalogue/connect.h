// The connectivity model: which piping objects touch which, rebuilt on each
// call from the connection points that components and nozzles carry in
// their extended data (groups D1, D2 ... of "3R-EZ"), and what it answers
// about one line: its connections to other lines and nozzles, and the order
// of its components from a start component.
//
// Tables (typed tables the caller creates empty, passes in and frees):
//   tcnpt       PT (WCS, rounded to hundredths), EN, LY, D ("%d"), XREF
//               ("1" for entities of attached drawings): every connection
//               point of the drawing's inserts, then of attached drawings'
//   tcnpt_pipe  PT1, PT2 (not rounded), LY, EN, XREF: every pipe, only when
//               the project setting PIP_AXIS is on
//   tcmp_line   a line's component inserts (a selection table) with -1, 2,
//               10, LCC_1000, FL_1070, FCMP_1070 and the working columns
//               COD_1000, PDL_1000, ORD_1000, CLS_1000, FACE_1070,
//               NCP_1070, CNT_1070, IMP_1070 (ISO_1070) that cmp_cols_fill
//               writes
//   lpt         PT, EN, D (and DIAM): one row per point of the connection
//               list
//   tcnt        PT, LY, LE, NAME: the foreign objects touching the line
//   tline       LY, COLOR, STATUS: the foreign layers met (report mode)
//
// Component connection list: one element per component, whose car is the
// sub-list lp_en: a copy of the entity cell, then one point cell per
// connection point (D1, D2 ...; a pipe's on-pipe points after them). The
// car of a point cell is the connection text (1000, 29 columns), whose car
// is the gap (1040) when the group has one and whose cdr is the face point
// when the component's FACE is 1. On-pipe points carry 10 blanks and "0".
//
// Route tree lt_en: a node is an entity cell whose cdr is its first child
// link; a link is a short cell holding k, the 1-based position among the
// parent's points where the child was found, its car the child node and its
// cdr the next link. A child node's car is a short cell with the child's own
// point number there; its fl is 1 when a component of order "C" was removed
// beside it. list_free of the root releases the whole tree.
//
// Points are compared exactly after rounding. The attached drawings' points
// are taken as stored in the attached drawing (attachments at the origin).
// Results are RTNORM or RTERROR unless said otherwise.
#pragma once

#include <cstdio>

#include "host/ads.h"

struct dbf;
struct list_cell;

// ---- Connection points -------------------------------------------------------------
// Mode 0: every insert on "CLR*,EE*,XLR*,XE*" and the plant entities of the
// attached drawings; mode 1: the inserts on layer1 and layer2 only; another
// mode: those of mode 1 and the attached drawings. RTERROR when nothing is
// selected or a table operation fails (the tables are partly filled then).
int zt_cnpt_all(dbf* tcnpt, dbf* tcnpt_pipe, short mode, const zt_char* layer1, const zt_char* layer2);
// The nozzles and equipment points ("EE*,XE*") and those of the attached
// drawings; a selection that finds nothing is no error.
int zt_cnpt_equ(dbf* tcnpt);
// The rows of the entities of a selection set (xref 1: of attached
// drawings).
int cnpt_fill(const ads_name ss, dbf* tcnpt, dbf* tcnpt_pipe, short xref);

// ---- A line's components -----------------------------------------------------------
// Fills the working columns of every row from the catalogue (a code not in
// it: message 22, order "1", class "PIPE" and zeros); CNT_1070 gets cnt.
int cmp_cols_fill(dbf* tcmp_line, short cnt, short iso_flag);
// The connection list of the table's components (NULL on failure, after
// the box of the failing row): point code 1011 (model points) or 1010;
// skip_ord leaves out orders "A" and "X", skip_sop the class "SOP   ";
// round rounds the points; with tcnpt and on_pipe pipes get their on-pipe
// points; fill runs cmp_cols_fill first. The table's first row is current
// afterwards.
list_cell* cmp_cnpt_list(dbf* tcmp_line, int pt_code, short skip_ord, short skip_sop, short cnt, short round,
                         dbf* tcnpt, short on_pipe, short iso_flag, short fill);
// Appends to the pipe's sub-list every point of tcnpt on its axis between
// 10 from each end, within 0.01 across, that it does not have yet. Leaves
// the pipe's axis UCS current.
int pipe_branch_pts(dbf* tcnpt, const ads_point end1, const ads_point end2, list_cell* lp_en, int npts);
// One row of lpt (fields PT, EN, D, and DIAM with diam_flag) per point of
// the list.
int build_lpt(list_cell* list, dbf* lpt, short diam_flag);

// ---- Line connections and route walk ----------------------------------------------
// The foreign objects at the line's points: mode 0 (report) writes tcnt
// and tline; mode 1 (selection) adds each point's first foreign component
// to ss (attached drawings' components as temporary copies, see
// xref_cmp_copy) and writes only PT. *counter grows by one per tcnt row.
// With PIP_AXIS on, pipes of other lines that the line's points lie on
// count too; the last pipe's axis UCS stays current.
int build_cnt(dbf* tcnpt, dbf* lpt, const zt_char* layer1, const zt_char* layer2, ads_name ss, dbf* tline,
              dbf* tcnt, short mode, int* counter, short skip_ord, short skip_sop, dbf* tcnpt_pipe);
// RTNORM with out the WCS point when the point lies on the axis of the pipe
// whose axis UCS is current: along <= x <= length - along, |y|, |z| <=
// across.
int pt_in_pipe_axis(ads_point out, const list_cell* pt, double length, double along, double across);
// A temporary insert of a new empty block "W~TEMP<n>" standing for a
// component of an attached drawing: the source's point, X scale, rotation,
// extrusion and extended data. Erasing these inserts and purging their
// blocks is the task of the command that asked for them.
int xref_cmp_copy(const ads_name src, ads_name out);
// Erases the temporary copies (inserts of "W~TEMP" blocks) of the set and
// purges their blocks; the set itself stays for the caller to free.
void xref_copies_erase(const ads_name ss);
// The start component of the walk: the first component marked FCMP_1070
// (classes OPER, OLET, EOLET and SYMBOL left out), else the open end
// farthest, in the current view, from the centre of the components'
// insertion points (ties keep the earlier row; single_pt also lets
// components with one point compete); else the first row.
int route_start_cmp(dbf* tcmp_line, ads_name start, list_cell* list, dbf* lpt, short single_pt);
// Walks the line breadth first from the start entity (start_flag) or the
// list's first component; components of order "C" met on the way are
// removed from tcmp_line and lpt. A line that is not connected sets
// *fail_flag, prints messages 445 and 203 (box_flag: also a box; log_flag:
// also into log) and the tree so far is returned. NULL on an internal
// inconsistency. Visited rows keep FL_1070 1.
list_cell* build_lt_en(dbf* tcmp_line, list_cell* list, dbf* lpt, int* fail_flag, short box_flag, short start_flag,
                       const ads_name start, short log_flag, FILE* log);
// Visits each joint of a walk (build_lt_en's tree): the main run first,
// then each branch in the order it was met. fn gets the node of component A
// with the group number of its connection, and the node of B with its
// group number; anything but RTNORM from fn ends the walk with that code.
// RTERROR when the tree cannot be read (a node without its component).
typedef int (*route_joint_fn)(const list_cell* a, int a_grp, const list_cell* b, int b_grp, void* ctx);
int route_joints(const list_cell* tree, route_joint_fn fn, void* ctx);
