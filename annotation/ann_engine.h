// The annotation engine: one annotation of a type ("3D_" plus a code for
// model and plan drawings, "ISO_" plus a code for isometric and spool
// sheets) found, worked out, drawn, put on its layers and, for the plan
// types, linked to the model object it annotates. Also the two routines the
// isometric annotation shares: the coordinate block with its two texts in
// the vertical planes, and the link groups ANN_CODE and REF_HNDL.
//
// Results are RTNORM or RTERROR.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/ads.h"

#define ANN_FAMILY_3D 1
#define ANN_FAMILY_ISO 2

#define ANN_NAME_CAP 33    // layer suffixes, style names
#define ANN_DIAM_CAP 11    // the diameter code buffer of a sequence
#define ANN_LAYER_CAP 33   // the component layer buffer of a sequence
#define ANN_STD_CAP 55     // the standard buffer of a sequence
#define ANN_TYPE_CAP 56    // a type text: prefix and a code of 50

// The annotation style of a family, from its annotation settings rows.
struct ann_style {
  zt_char ts[ANN_NAME_CAP + 2];  // text style name (*_ANN_TS)
  double th;                     // text height (*_ANN_TH)
  double tw;                     // width factor (*_ANN_TW)
  double ti;                     // line spacing of two-line texts (*_ANN_TI)
  zt_char ly[ANN_NAME_CAP];      // annotation layer suffix (*_ANN_LY)
  int32_t ly_n;                  // its colour
  double ly_r;                   // its lineweight, also of the lines layer
  zt_char ll[ANN_NAME_CAP];      // lines layer suffix (*_ANN_LL)
  int32_t ll_n;                  // its colour
};

// What the definition lookup gives for a type.
struct ann_def_res {
  short kind;          // 1 text, 2 block with attribute "ANNO", 3 block with two coordinate texts
  short leader;        // 1 draws the leader and the underline
  short ucs;           // 1 sets the UCS to the view before picking
  short elev;          // elevation follow-up (1 to 6), 0 none
  zt_char text[101];   // prefix, format or block name
  short form;          // text class: 1 plain, 2 symbol, 3 format
  double dx, dy;       // offsets
  zt_char blk[261];    // block file of kinds 2 and 3 (and the symbols)
  short rec;           // record number in its table (1-based)
  ann_style st;
};

// "_-INSERT" of a block file (path, ".DWG" or none), or of the block by
// its name once the drawing holds a block named after the file.
int ann_insert_file(const zt_char* file, const ads_point pt, double xs, double ys, double zs, double rot_deg);

// The style of a family filled from the settings start-up loaded.
void ann_style_get(short family, ann_style* st);

// Places one annotation of type (see the engine's steps). With interactive
// 0 the entity, pick and text points and the three buffers come from the
// caller and no box is shown. ps_flag: set when the annotation went to
// paper space. next_pt: where a following annotation may start. conn_pt:
// the snapped connection point (world). diam, layer, std: the snapped
// component's diameter code, layer and standard (ANN_DIAM_CAP,
// ANN_LAYER_CAP, ANN_STD_CAP), kept between the calls of a sequence.
int anno_place(const zt_char* type, short* ps_flag, short fixed_h, const ann_def_res* def, short interactive,
               ads_name ent, ads_point pick, ads_point text_pt, ads_point next_pt, int counter, ads_point conn_pt,
               zt_char* diam, zt_char* layer, short family, zt_char* std);

// Writes the view link on every entity of both sets as the whole system
// data: H3D (handle, point), XREF, VIEW and CODE (the type; with conn 1
// also the connection point), then DIAM with conn 1. Nothing when both
// sets are empty.
int ann_link(const ads_name text_ss, const ads_name line_ss, const zt_char* type, const zt_char* handle,
             const ads_point h_pt, const zt_char* view, const zt_char* xref, short conn, const ads_point conn_pt,
             const zt_char* diam);
// The view link of an entity: H3D's handle (cap 21) and point, VIEW and
// XREF (cap 251 each). RTERROR when one of them is missing.
int ann_link_read(const ads_name ent, zt_char* handle, ads_point h_pt, zt_char* view, zt_char* xref);
// A point picked in model space through a viewport (UCS) as a point of
// paper space (in its current UCS); leaves paper space current.
int ann_ps_point(const ads_point pt, ads_point out, short interactive);

// The coordinate block file at pt (world, z raised by x_off - 5.0) on the
// ISO lines layer, and text1 / text2 in the two vertical planes on the ISO
// annotation layer, each turned to read from the left. The entities go
// into ss when add1 and add2 are both not 0.
int ann_draw_texts(short add1, short add2, ads_name ss, short fixed_h, const zt_char* text1, const zt_char* text2,
                   const ads_point pt, const zt_char* blk, double x_off);
// Replaces the system data of ent by ANN_CODE (code of record n of the 3D
// or ISO table and the point; only when n is not 0) and, with handle_flag,
// REF_HNDL (the handle of annotated). family 1 "3D", 2 "ISO".
int ann_link_put(const ads_name ent, int n, const ads_point pt, short handle_flag, const ads_name annotated,
                 short family);
