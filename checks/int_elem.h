// Clash elements: the objects that the interference check compares and that
// the symbolic plan extraction reads the same way.
//
// An element is a piping component (kind "P", extended data of "3R-EZ"), an
// object of the LUV module (kind "S", data of "VORNEX-LUV") or an equipment
// primitive (kind "E", an insert of CYL, FLG, HESPH*, BOX, CONE* or TRCN*).
// Each has an interference box in the insert's own axes, faces in the order
// x-, x+, y-, y+, z-, z+ (origin at the insertion point, axes of the insert,
// no scaling), with one face code per face ("0", "1", "2"; anything else
// leaves the face alone when the box is widened).
//
// The readers fill a component record (records/cmp_p.h): int_kind the kind
// letter, cod the code (component code cut to 6, the LUV code, empty for
// equipment), cod_key, ord, cls, tol_gap the six face codes, int_v[1..6] the
// box and ins_thk the insulation thickness. The caller clears the record,
// int_v and ins_thk included, before each object (int_elem_clear).
//
// Results are RTNORM (the object is such an element) or RTERROR (it is not:
// the lines that say why are printed as the readers go).
#pragma once

#include <cstddef>

#include "host/ads.h"

struct cmp_p;

// Elements of one run of the check: numbers 1..INT_ELEM_MAX (entry 0 unused).
#define INT_ELEM_MAX 4999
#define INT_ELEM_SLOTS 5001
#define INT_KIND_CAP 7  // kind letter or code: 6 characters

// The three tables of the current run (overwritten by each run), and the
// object frame of each element (origin and unit axes in WCS) that the exact
// test and the clash view use in place of the host's object UCS.
struct int_frame_rec {
  double org[3], x[3], y[3], z[3];
};
extern zt_char int_kind[INT_ELEM_SLOTS][2][INT_KIND_CAP];  // [i][0] kind letter, [i][1] code
extern double int_box[INT_ELEM_SLOTS][6];                  // own-axis box after widening
extern double int_wbox[INT_ELEM_SLOTS][6];                 // xmin, xmax, ymin, ymax, zmin, zmax (WCS)
extern int_frame_rec int_frame[INT_ELEM_SLOTS];

// Clears the record for the next object: cmp_init, then int_v[1..6],
// ins_thk and the kind, which cmp_init leaves.
void int_elem_clear(cmp_p* rec);

// ---- Readers -------------------------------------------------------------------
// reading 1: a component insert with the application list of "3R-EZ";
// reading 2: an LUV object with the list of "VORNEX-LUV". blk receives the
// block name (capacity blk_cap). ins not 0 reads the insulation thickness of
// a component from its insulation class and the diameter of D1.
int int_elem_cmp(int reading, const struct resbuf* apps, const ads_name ent, zt_char* blk, size_t blk_cap,
                 cmp_p* rec, short ins);
// An equipment primitive: kind "E", code key "EQU", class "EQUIP ", face
// codes "000000" and the box from the block name and the scale factors.
// With prefix_flag the names are looked for behind "<prefix>|" (the blocks
// of an attached drawing).
int int_elem_equ(const struct resbuf* apps, const ads_name ent, zt_char* blk, size_t blk_cap, cmp_p* rec,
                 short prefix_flag, const zt_char* prefix);
// The box of a primitive block name with the insert's scale factors (no
// prefix): RTERROR for another name or a TRCN name without its four values.
int int_equ_box(const zt_char* name, double sx, double sy, double sz, double box[6]);

// ---- Boxes ---------------------------------------------------------------------
// The box widened by the tolerance t and the insulation thickness ti (used
// when ins is not 0) with the face codes (a code missing at the end of a
// shorter text counts as "other") and the distance tolerance to_dim.
void int_box_widen(const double in[6], const zt_char* face_codes, double t, double ti, short ins, double to_dim,
                   double out[6]);
// Corners 1..8 of a box (out[0] unused) in its own axes.
void box_corners(const double b[6], ads_point out[9]);
// Corners 1..8 of element i in its own axes.
void int_box_corners(ads_point out[9], int i);
// The corner numbers of edge 1..12; RTERROR for another edge.
int box_edge(int edge, int* c1, int* c2);
// Face 0..5 of element i: its normal (a unit axis) and its offset.
int box_face_plane(int face, int i, double* nx, double* ny, double* nz, double* d);

// The insert's object frame from its data list (groups 10, 50, 210), the
// same axes the host's object UCS gives; RTERROR when it is no insert.
int int_frame_of(const struct resbuf* data, int_frame_rec* f);
// A point from the frame's axes to WCS, and from WCS into them.
void frame_to_wcs(const int_frame_rec* f, const ads_point p, ads_point out);
void frame_from_wcs(const int_frame_rec* f, const ads_point w, ads_point out);

// Reads the object as element i with the tolerance and insulation flag:
// the three readers in turn, the widened box, the kind, the frame and the
// world box into the tables. RTERROR when it is no element.
int int_elem_box(const ads_name ent, int i, const struct resbuf* apps_zt, const struct resbuf* apps_luv, double tol,
                 short ins);
// The same reading without the tables: the record, the widened box and the
// frame of one object (INT_SH).
int int_elem_read(const ads_name ent, const struct resbuf* apps_zt, const struct resbuf* apps_luv, double tol,
                  short ins, cmp_p* rec, double box[6], int_frame_rec* f);

// The exact test of elements a and b as oriented boxes (all comparisons
// inclusive): RTNORM with the clash point in WCS, RTERROR when they do not
// meet. The world boxes are not looked at.
int int_box_test(int a, int b, ads_point pt);
// 1 when the world boxes of a and b overlap or touch on all three axes.
int int_wbox_meet(int a, int b);
