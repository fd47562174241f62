// The drawing lines of a script section: the transforms, which move and
// turn what the section drew and set the UCS for the lines that follow, and
// the primitives, which draw lines, polylines, faces, arcs, circles,
// faceted surfaces, bent tubes, truncated cones, seed inserts and copies.
//
// Lines reach these functions upper-cased and without trailing blanks.
// Operands are the reference tokens of catalogue/pdl/pdl_stmt.h (PT<n>,
// S<n>, AN<n>, SC<n>), each followed by one blank, read in order after the
// keyword; points are coordinates of the current UCS at the moment of
// drawing, angles degrees unless a primitive says otherwise. A refused line
// prints at most its own message; the section interpreter then reports the
// line.
#pragma once

#include <cstdint>

#include "catalogue/pdl/pdl_ctx.h"
#include "host/ads.h"
#include "records/cmp_p.h"

// ---- Transforms ---------------------------------------------------------
// "MOVE ", "ROTATE ", "ROTATE_X ", "ROTATE_Y " act on last, the section's
// last entity taken, and need ent_exists; "UCS 3 ", "UCS O ", "UCS X ",
// "UCS Y ", "UCS Z " change the current UCS. RTNORM when the line was a
// transform and was carried out, 1 when it is no transform, else RTERROR.
int pdl_transform(const zt_char* line, const pdl_ctx* ctx, const ads_name last, int16_t ent_exists, int16_t trace);
int pdl_move(const zt_char* line, const pdl_ctx* ctx, const ads_name last, int16_t ent_exists, int16_t trace);
// ROTATE, ROTATE_X and ROTATE_Y by the line's keyword.
int pdl_rotate(const zt_char* line, const pdl_ctx* ctx, const ads_name last, int16_t ent_exists, int16_t trace);
int pdl_ucs3(const zt_char* line, const pdl_ctx* ctx, int16_t trace);
int pdl_ucs_o(const zt_char* line, const pdl_ctx* ctx, int16_t trace);
// UCS X, Y or Z by the fifth character of the line.
int pdl_ucs_axis(const zt_char* line, const pdl_ctx* ctx, int16_t trace);

// ---- Primitives ---------------------------------------------------------
// Where the entities of the faceted primitives (CIRC_SEG, CIRC_INV,
// ARC_SEG, TORUS_SEG), which collect their own entities, go: the section's
// selection set, and the first-entity slot filled (and first_pending
// cleared) by the first entity while first_pending is 1.
struct pdl_sink {
  intptr_t* ss;            // the section's selection set (an ads_name; {0, 0} before its first entity)
  intptr_t* first;         // the first-entity slot (an ads_name)
  int16_t* first_pending;  // 1 while the section has no first entity
};
// Adds the entity to the sink.
int pdl_sink_add(pdl_sink* sink, const ads_name ent);

// What a primitive made, for the interpreter.
#define PDL_MADE_NONE 0  // the line is no primitive
#define PDL_MADE_ONE 1   // one entity: the drawing's last
#define PDL_MADE_MANY 2  // several: every entity after the marker (INSEXP)

// Dispatches on the line's beginning: "INSERT ", "INSEXP ", "LINE ",
// "PLINE ", "3DFACE", "CIRC_SEG ", "CIRC_INV ", "ARC_SEG ", "CIRCLE ",
// "ARC ", "TRC_CONE ", "TORUS_SEG ", "COPY_MOVE ", "COPY_ROTATE ". Results:
// RTNORM with *drawn 1 and *made PDL_MADE_ONE or PDL_MADE_MANY; 1 with
// *drawn 1 for a faceted primitive (its entities are in the sink); RTNORM
// with *made PDL_MADE_NONE for a line that is no primitive; RTERROR. last
// and ent_exists are the interpreter's last entity taken and whether it has
// taken one (COPY_MOVE, COPY_ROTATE); marker gets, for INSEXP, the
// drawing's last entity before the insert.
int pdl_primitive(const zt_char* line, pdl_ctx* ctx, pdl_sink* sink, int32_t* drawn, int* made, const ads_name last,
                  int16_t ent_exists, int16_t trace, const cmp_p* cmp, ads_name marker);

int pdl_line(const zt_char* line, const pdl_ctx* ctx, int16_t trace);
int pdl_circle(const zt_char* line, const pdl_ctx* ctx, int16_t trace);
// "ARC SCE" start centre end, "ARC SER" start end radius.
int pdl_arc(const zt_char* line, const pdl_ctx* ctx, int16_t trace);
int pdl_pline(const zt_char* line, const pdl_ctx* ctx, int16_t trace);
int pdl_3dface(const zt_char* line, const pdl_ctx* ctx, int16_t trace);
int pdl_circ_seg(const zt_char* line, const pdl_ctx* ctx, int16_t trace, pdl_sink* sink);
int pdl_arc_seg(const zt_char* line, const pdl_ctx* ctx, int16_t trace, pdl_sink* sink);
int pdl_circ_inv(const zt_char* line, const pdl_ctx* ctx, int16_t trace, pdl_sink* sink);
// The sweep of TORUS_SEG is in radians.
int pdl_torus_seg(const zt_char* line, const pdl_ctx* ctx, int16_t trace, const cmp_p* cmp, pdl_sink* sink);
int pdl_trc_cone(const zt_char* line, const pdl_ctx* ctx, int16_t trace, const cmp_p* cmp);
// INSERT, and INSEXP (explode 1: marker set, the insert exploded).
int pdl_insert(const zt_char* line, const pdl_ctx* ctx, int16_t trace, const cmp_p* cmp, int explode, ads_name marker);
int pdl_copy_move(const zt_char* line, const pdl_ctx* ctx, const ads_name last, int16_t trace);
int pdl_copy_rotate(const zt_char* line, const pdl_ctx* ctx, const ads_name last, int16_t trace);

// The list readers. Point items are "PT" with one or two digits (0 to 40)
// followed by a blank or the end. pdl_pt_list (3DFACE) gives up to four
// UCS points and the invisible-edge flags of the "I" items; a fifth point
// is refused (message 402). pdl_pt_list_arc (PLINE) builds the host command
// list of "_PLINE" (released by the caller).
int pdl_pt_list(const zt_char* text, const pdl_ctx* ctx, ads_point pts[4], int* count, int* flags);
int pdl_pt_list_arc(const zt_char* text, const pdl_ctx* ctx, struct resbuf** cmd);
