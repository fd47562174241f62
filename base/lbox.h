// Box lists: axis-aligned boxes that stand for the objects of a view, under
// one root box, used to find which object a piece of extracted geometry
// came from; and the quadrant tree built over a box.
//
// A box list is a root node whose car chain (linked through cdr) holds the
// boxes. A node owns its children and, through cdr, its following siblings.
// Nodes come from the system's allocator.
#pragma once

#include "host/ads.h"

#define LBOX_HANDLE_CAP 21
// Handles are compared over this many characters, each cut or padded with
// blanks to it.
#define LBOX_HANDLE_CMP 32

struct lbox {
  ads_name ename;                   // the object; empty (0, 0) in a new node
  zt_char handle[LBOX_HANDLE_CAP];  // the object's handle; empty in a new node
  ads_point pt_min;                 // lower corner (smallest x, y, z)
  ads_point pt_max;                 // upper corner
  lbox* car;                        // first child
  lbox* cdr;                        // next sibling
  short fl_store;                   // kind of the box for the code that built it
};

// A new node: no entity name, empty handle, corners at 0,0,0, no children,
// no sibling, fl_store 0. NULL when out of memory.
lbox* lbox_new();
// Inserts a copy of node in front of parent's children. The copy takes the
// node's fl_store, corners, entity name and handle, and takes over its car
// chain; its sibling is the parent's former first child, or the node's own
// cdr when the parent had no children. The caller keeps node and releases
// it, clearing its car and cdr first when they now belong to the copy.
// RTNORM; RTERROR for a missing parent or node or when out of memory.
int lbox_add_car(lbox* parent, lbox* node);
// Unlinks and releases (with its children) the first child of parent whose
// handle equals the text over LBOX_HANDLE_CMP characters. RTNORM; RTERROR
// when parent is missing, has no children or none matches.
int lbox_del(lbox* parent, const zt_char* handle);
// Releases the node, its children and its following siblings; NULL.
lbox* lbox_free(lbox* node);
// Whether the box (bmin, bmax) lies in the container (cmin, cmax) within the
// tolerance, over dims 2 (x, y) or 3 (x, y, z) coordinates: its centre lies
// in the container grown by tol, and its corners lie in the container within
// tol. RTNORM when inside, RTERROR otherwise (also for dims other than 2 or
// 3). *ratio (when given) is set to 0 first; with ratio_flag set and the box
// inside it becomes the size ratio of the box to the container: in 3D the
// ratio of the diagonals (1 for a container without size); in 2D 1 when the
// box reaches the container's lower-left or upper-right corner within tol
// in x and y, else the ratio of the diagonals in x and y.
int box_in_box(const ads_real* cmin, const ads_real* cmax, const ads_real* bmin, const ads_real* bmax, int dims,
               double tol, int ratio_flag, double* ratio);
// Sets the node's corners and splits it into a quadrant tree of the given
// depth (lbox_split from level 0). RTNORM; RTERROR for a missing node or a
// failed split (the children made so far stay with the node).
int lbox_init(lbox* node, const ads_real* pt_min, const ads_real* pt_max, int depth);
// One level of the quadrant tree below node, entered at level (0 for the
// root): a first child (at level 1 a catch-all box from -1e100 to 1e100, at
// deeper levels a copy of node), then the four quadrants in x and y, each
// over node's whole z range and split further while the level is below
// depth. Every child goes in front, so the children end up as the fourth,
// third, second and first quadrant, then the first child. Quadrants of
// level 1 carry no entity, handle or kind; deeper ones inherit node's.
// RTNORM, or RTERROR when out of memory.
int lbox_split(lbox* node, int depth, int level);
