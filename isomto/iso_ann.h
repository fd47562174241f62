// Isometric annotation of sheets: the formats of the 18 annotation kinds
// (iso_ann_tab, records/globals.h) with their list and format dialogs, the
// annotation switches and text settings with their dialogs, the drawing of
// one kind's rows (texts, blocks, coordinate pairs, leaders and links), and
// the engine that reads a sheet's entities into row tables and draws every
// kind switched on (iso_ann_gen, isomto/mto_sheet.h), started by hand with
// ISO_ANN (iso_ann_cmd, isomto/isomto.h).
//
// Settings dialogs keep their change in memory and write it back into the
// project settings under the write rule of ann_set_write
// (annotation/ann_setup.h): rows "ISO_A_<code>X" / "Y" (prefix or block
// and dx; the digits of mode, leader, view, second text and free placement
// and dy), "ISO_A_INS", "ISO_ANN_CR" (13 switch digits) and the text rows
// ISO_ANN_LY ... ISO_ANN_TI.
//
// Row tables (typed tables, base/dbf_typed.h), one per group of kinds:
//   line          LINE, EN, PT, PT_OP, FL_PIPE, PT1, PT2
//   continuation  LINE, EN, PT, PT_OP, FL_PIPE, PT1, PT2, FACE, PT_3D, ISO_N
//   sheet         ISO_N, EN, PT, PT_OP, FL_PIPE, PT1, PT2, FACE, PT_3D
//   elbow         EN, PT, PT_OP, FL_PIPE, PT_3D
//   nozzle        NOZ, EQU, EN, PT, PT_OP, FL_PIPE, PT_3D
//   spool         SPOOL, EN, LEN, PT, FL_PIPE, PT1, PT2
//   joint         ID, EN, PT, FL_PIPE
// PT is the annotated point on the sheet, PT_OP the entity's insertion
// point, PT1 / PT2 a pipe's first two connection points, PT_3D the model
// point that coordinates and elevations come from (all world points).
//
// Results are RTNORM or RTERROR.
#pragma once

#include "host/ads.h"
#include "host/dcl.h"

struct dbf;

// The kinds the engine draws.
enum {
  ISO_ANN_LIN = 1,
  ISO_ANN_LIC = 2,
  ISO_ANN_NLC = 3,
  ISO_ANN_NOZ = 4,
  ISO_ANN_EQU = 5,
  ISO_ANN_ECL = 6,
  ISO_ANN_ELB = 11,
  ISO_ANN_SPL = 12,
  ISO_ANN_JNT = 13,
  ISO_ANN_COI = 14,
  ISO_ANN_TAG = 15,
  ISO_ANN_CMP = 16,
  ISO_ANN_PAR = 17,
};

// ---- Formats -------------------------------------------------------------------
// "iso_a_frm1": the list of the 18 kinds; a chosen kind opens its format
// dialog. RTNORM whatever the user chose; RTERROR when the list cannot be
// built or the dialog not opened.
int dlg_iso_a_frm1();
void iso_a_frm1_action(ads_callback_packet* cpkt);
// The format dialog of a kind ("iso_a_frm2", or "iso_a_frm3" for a block
// name only). RTERROR on cancel (the record unchanged), for a form other
// than 1 to 3 and when the settings cannot be written.
int dlg_iso_a_frm2(int kind);
void iso_a_frm2_action(ads_callback_packet* cpkt);

// ---- Settings --------------------------------------------------------------------
// "iso_ann3", the settings menu of the extraction dialog: RTNORM on OK.
int dlg_iso_ann3();
// "iso_ann_crt": the 13 switches of ISO_ANN_CR. RTERROR on cancel.
int dlg_iso_ann_crt();
void iso_ann_crt_action(ads_callback_packet* cpkt);
// "set_txt" on the isometric annotation's layers, style and sizes.
int dlg_iso_ann_txt(const zt_char* title);
void iso_ann_txt_action(ads_callback_packet* cpkt);
// "iso_ann1", the first step of ISO_ANN: offers to erase the old
// annotation, then window (1) or whole drawing (2) in *choice.
int dlg_iso_ann1(short* choice);
// The callback of "iso_ann1" and "iso_ann3".
void iso_ann_menu_action(ads_callback_packet* cpkt);

// ---- Drawing ---------------------------------------------------------------------
// Draws one annotation of the kind per row of its table (nothing when sw is
// 0); from_ext adds every entity drawn to ss. A failing row ends the kind;
// what was drawn stays.
int iso_ann_kind_draw(int kind, dbf* rows, short fixed_h, short show_err, short sw, short from_ext, ads_name ss);
// Turns an annotation to read from the viewer's side: over when it faces
// away, half round in its plane when it would read leftwards, and moved by
// -(w + 2 dx) along its x axis (*side 1) when the annotated point r lies
// right of the base point s in its axes. Leaves the UCS on its axes.
int ann_orient(const ads_name ann, short mode, const ads_point r, double w, double dx, const ads_point s,
               short* side);

// ---- Placement -------------------------------------------------------------------
// The sheet point and the model point of connection n of a component whose
// connection point np touches another entity (base: its insertion point).
int cnpt_ann_pos(const ads_name ent, short face, int n, const ads_point np, const ads_point base, ads_point out,
                 ads_point out3);
// The same for a nozzle's group D1 from its entity data (with "3R-EZ").
int noz_ann_pos(const struct resbuf* data, short face, const ads_point np, const ads_point base, ads_point out,
                ads_point out3);
// out = from moved towards to by d (mode 1: by ISO_GAP when d is not 0);
// from when d is 0 or the points are the same.
void pt_toward(const ads_point from, const ads_point to, ads_point out, double d, short mode);
