// The annotation update of plan drawings: every selected 3D annotation is
// matched with the void insert of its model object (by the match key), moved
// by the object's displacement, its link points rewritten and its text
// rebuilt from the object's current data; annotations whose object is gone
// are deleted.
//
// The annotation table (a typed table of the selection) has the columns
// "8", "-1", "67", "5", KEY_1000, H3D_1000, H3D_1010, XREF_1000, VIEW_1000,
// CODE_1000, CODE_1010, DIAM_1000 and FL_1070 (1: kept).
//
// Results are RTNORM or RTERROR.
#pragma once

#include <cstddef>

#include "host/ads.h"

struct dbf;

#define ANN_KEY_CAP 201  // a match key: 200 characters

// The match key of a link: the handle, the XREF text when the project's
// VOID_3D number is not 0, then the view. RTERROR when it does not fit.
int ann_match_key(const zt_char* handle, const zt_char* xref, const zt_char* view, zt_char* key, size_t cap);

// Refreshes the annotations of one object: the table's current row and
// every following row of the same key (the table sorted on KEY_1000). The
// void insert, its current model point (world). Every row is marked kept
// (FL_1070 1) before the first is worked on, except a coordinate
// annotation of a moved object. RTERROR at the first annotation that cannot
// be refreshed (the rows after it are left as they are).
int ann_refresh(dbf* t, const ads_name void_ins, const ads_point cur_pt, const zt_char* key);

// Rebuilds the text of one annotation from the void insert's data: form 1 a
// TEXT (its group 1), form 2 a block (the tag attributes for 3D_TAG, else
// "ANNO"); type the annotation's type; text its current text; old_pt the
// object's point when the annotation was placed; conn_pt the new connection
// point (world); moved 1 when the object moved. RTNORM also when nothing
// changes; RTERROR for a type that is no 3D type or a failed write.
int ann_text_refresh(dbf* t, const ads_name ann, const ads_name void_ins, short form, const zt_char* type,
                     const zt_char* text, const ads_point old_pt, const ads_point conn_pt, short moved);
