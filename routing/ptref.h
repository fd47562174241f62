// Reference points of components (zt_cmd CMP_PTREF, cmp_ptref_cmd in
// routing/routing.h): one of a component's own points tied to a named
// reference location, kept on the insert as the group PTREF of the
// system's data:
//   1000 "PTREF", 1000 reference name (at most 100 characters),
//   1000 point name ("C" the insertion point, "E1" ... "E9" a connection),
//   1010 the reference point in world coordinates.
#pragma once

#include <cstddef>

#include "host/ads.h"

struct cmp_p;
struct dbf;

#define PTREF_NAME_CAP 101  // a reference name of at most 100 characters
#define PTREF_PT_CAP 5      // a point name: "C", "E1" ... "E9"

// The points of the component into the typed table (fields E_NAME, D_NAME
// and PT, defined by the caller): the row "C" with the insertion point
// (world), then per connection 1 .. NCP of the record the row ("E%d",
// "D%d", the connection point moved by its gap toward its direction point).
// A connection without its point shows its box and gives RTERROR.
int ptref_points_fill(const cmp_p* rec, dbf* pts, const ads_name ins, const ads_point ins_pt);

// The reference of an insert: name (capacity PTREF_NAME_CAP), point name
// (capacity PTREF_PT_CAP, "C" when the group does not name one) and point.
// RTERROR when the insert has no reference name or point.
int ptref_read(const ads_name ins, zt_char* name, zt_char* pt_name, ads_point pt);
// Replaces the insert's reference by a new one; RTNORM or RTERROR.
int ptref_write(const ads_name ins, const zt_char* name, const zt_char* pt_name, const ads_point pt);

// The grid name "X - Y" at a point picked on the building grid (current
// UCS): the REF_X and REF_Y values of the two grid bubbles hit there, or of
// the bubbles of an attached drawing hit there whose positions match the
// point. RTNORM with the name (capacity cap), else RTERROR after its box.
int grid_ref_name(const ads_point p, zt_char* name, size_t cap);
