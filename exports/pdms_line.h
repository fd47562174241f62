// The PDMS records of one line: its route walked branch by branch (the
// connectivity model's route tree), one record per component, a record for
// each gasket at a flanged connection, and the heads, tails and side
// connections of the branches (pdms.h has the fields and their forms).
#pragma once

#include <cstdio>

#include "host/ads.h"
#include "records/cmp_p.h"

struct dbfe;
struct list_cell;

// Position of a component within its branch.
enum { PDMS_MIDDLE = 0, PDMS_HEAD = 1, PDMS_TAIL = 2, PDMS_SINGLE = 3 };

// What pdms_cmp_rec gets of the walk for one component.
struct pdms_place {
  const zt_char* branch;     // "B<n>"
  ads_point ht_pt;           // the head or tail point (WCS)
  ads_point oe_pt;           // the other end of a single component
  int type;                  // PDMS_MIDDLE .. PDMS_SINGLE
  int ht_n, oe_n;            // their connection numbers
  int entry, exit;           // the route's entry and exit connections
  const list_cell* lp_en;    // the component's element of the connection list
  short side;                // 1: reached as a side branch of its parent
};

// All records of the line whose components lie on the two layers; the
// column lists are those of the line component table. RTERROR (after a
// line in the error list) when the line cannot be exported; the records
// written before stay.
int pdms_line_export(const struct resbuf* apps, const zt_char* c_layer, const zt_char* x_layer, const list_cell* codes,
                     const list_cell* req, dbfe* t, FILE* err);
// The records of one component of the route; *run_pt is the running branch
// point (the last component that is not a pipe).
int pdms_cmp_rec(const list_cell* node, const struct resbuf* apps, dbfe* t, const pdms_place* at, ads_point run_pt,
                 FILE* err);
// A gasket's record at its component (after 1: on the exit side).
int pdms_gasket_rec(dbfe* t, const zt_char* branch, const cmp_p* cmp, const cmp_p* gas, double gap, short after);
// The head (kind 1) or tail (kind 2) fields of the current row at the
// point; n >= 1 also gives the diameter and end type of connection n.
int pdms_branch_pt(dbfe* t, const ads_point pt, int n, const cmp_p* rec, int kind);
// The unit vector from a to b; RTERROR when both flags are 0 or the points
// coincide (out untouched).
int dir_cosines(const ads_point a, const ads_point b, short flag1, short flag2, ads_point out);
