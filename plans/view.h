// Views of plan drawings: a view is an insert of the view block (setting
// VIEW_2D_BL) whose box marks the part of the model to draw and whose data
// of "3R-EZ" hold eleven groups, always in this order:
//   VIEW, FL, LAYOUT, VPORT_H, LAYER_PIP1, LAYER_PIP2, LAYER_EQU, LAYER_LUV,
//   LAYER_EXT (1000 texts each), PIP_D1, PIP_D2 (1040 reals).
// FL is the flag string: one digit per switch and two diameter codes of six
// characters; the solid-profile engine writes 25 characters, the symbolic
// engine 24 (positions 4 and 5 mean other things there, and the log switch
// at 25 is absent).
//
// view_rec is the view in memory, view_form its text form edited by the
// dialogs. Results are RTNORM or RTERROR unless stated; the engine of the
// run (pl_ext_engine, plans/plans.h) picks the FL form wherever both exist.
#pragma once

#include <cstddef>

#include "host/ads.h"
#include "host/db.h"
#include "host/dcl.h"
#include "host/ss.h"

struct dbft;
struct dbf;
struct list_cell;

#define VIEW_TXT_CAP 201
#define VIEW_H_CAP 101
#define VIEW_CODE_CAP 11
#define VIEW_DIAM_W 6  // width of a diameter code in FL
#define VIEW_FL_LEN 25
#define VIEW_FL_LEN_OLD 24

struct view_rec {
  ads_name en;
  zt_char view[VIEW_TXT_CAP];
  zt_char layout[VIEW_TXT_CAP];
  ads_name vport_en;
  zt_char vport_h[VIEW_H_CAP];
  ads_point vport_dir;
  short vport_ok;
  short pip_tog, equ_tog, luv_tog, ext_tog, hid_tog, log_tog, pip_sym, op_row;
  zt_char layer_pip1[3][VIEW_TXT_CAP];  // base, "_X", "_H"
  short ly2_tog;
  zt_char layer_pip2[3][VIEW_TXT_CAP];
  double pip_d1, pip_d2;
  zt_char layer_equ[3][VIEW_TXT_CAP];
  zt_char layer_luv[3][VIEW_TXT_CAP];
  zt_char layer_ext[2][VIEW_TXT_CAP];  // base, "_H"
  short new_tog, old_tog, d_min_tog, d_max_tog, ly_tog;
  zt_char d_min[VIEW_CODE_CAP], d_max[VIEW_CODE_CAP];
  double d_min_val, d_max_val;
  short axis_tog;
  zt_char axis_layer[VIEW_TXT_CAP], axis_layer_old[VIEW_TXT_CAP];
  ads_point ins_pt;  // WCS
  ads_point box_max;
  double scale[3];
  double rot;  // radians
  ads_point normal;
  ads_point box_vertex[16];
  dbf* tvp;  // the viewport table, the caller's
};

// ---- Defaults and FL ------------------------------------------------------------
// A new view: view must hold the name (made upper case, blanks "_"), then
// the FL of VIEW_2D_FL, the output layers of the name and the suffixes,
// PIP_D1 and PIP_D2 of EXT_DIAM, the box at the origin with the extent of
// VIEW_2D_BL, no layout and no viewport ("-").
void view_rec_init(view_rec* v);
// Fill the FL switches from a flag string (solid-profile / symbolic form).
// A position past the string's end reads 0, a character that is no digit
// 0; a diameter code cut by the string's end is filled with blanks.
void view_fl_parse(view_rec* v, const zt_char* fl);
void view_fl_parse_old(view_rec* v, const zt_char* fl);
// The flag string of the engine (1 solid-profile, 0 symbolic) into out
// (capacity at least VIEW_FL_LEN + 1); codes padded or cut to six.
void view_fl_format(const view_rec* v, short engine, zt_char* out, size_t cap);

// ---- Reading and writing the insert --------------------------------------------------
// Solid-profile form: needs en and tvp. Symbolic form: needs en.
int view_read(view_rec* v);
int view_read_old(view_rec* v);
// The eleven groups: whole 1 replaces all "3R-EZ" data, 0 only the items of
// the groups the insert has.
int view_write(const view_rec* v, int whole);
// The box into the insert: point, scales, rotation, normal.
int view_insert_put(const view_rec* v);
// Deletes the view insert after a confirmation (focus on Cancel).
int view_del(const ads_name en, const zt_char* view);

// ---- Tables -------------------------------------------------------------------------
// The views of the drawing into a table the caller defined with EN and VIEW;
// *count the rows added. An unreadable view is offered for deletion; kept
// in the list by view_collect, never listed by view_collect_old.
int view_collect(dbf* views, int* count, dbf* tvp);
int view_collect_old(dbf* views, int* count);
// Defines the view table (EN, VIEW).
int view_table_define(dbf* views);
// The layout table (LAYOUT) and the viewport table ("-1", "5", "410",
// "16") of the drawing; RTERROR without a layout or a viewport.
int layout_vport_table(dbft* layouts, dbf* tvp);
// One row per VIEWPORT entity.
int vport_rows(dbf* tvp);
// 1 when the direction lies along a world axis (tolerance 1e-4).
int vport_dir_ok(const ads_point dir);
// "_-LAYOUT" "_SET" name.
int layout_set(const zt_char* layout);
// Makes the layout current and switches the viewport on.
int layout_vport_on(const zt_char* layout, const ads_name vport);

// ---- Layers ---------------------------------------------------------------------
// The output layers of the switched-on kinds thawed, on and unlocked.
int view_layers_ready(const view_rec* v);
// The cut solids of the view's layer "<view>_cut" subtracted from the set.
int view_cuts_apply(ads_name solids, const zt_char* view);
// All 3DSOLIDs of the layer into the set.
int ss_layer_solids(ads_name ss, const zt_char* layer);
// Erases everything on the layer after a Yes/No question.
int layer_clear(const zt_char* layer);
// Erases every entity on layers matching the filter after a confirmation;
// RTNORM when nothing is there or it was erased, RTERROR when declined.
int ss_layer_erase(const zt_char* filter);

// ---- The view form ------------------------------------------------------------------
#define VF_SW_CAP 5
#define VF_NUM_CAP 21
struct view_form {
  zt_char idx[11];
  ads_name en;
  zt_char view[VIEW_TXT_CAP], layout[VIEW_TXT_CAP];
  zt_char vport_h[VIEW_H_CAP];
  zt_char pip_tog[VF_SW_CAP], equ_tog[VF_SW_CAP], luv_tog[VF_SW_CAP], ext_tog[VF_SW_CAP], hid_tog[VF_SW_CAP],
      log_tog[VF_SW_CAP], pip_sym[VF_SW_CAP];
  zt_char op_row[21];
  zt_char layer_pip1[VIEW_TXT_CAP];
  zt_char ly2_tog[VF_SW_CAP];
  zt_char layer_pip2[VIEW_TXT_CAP];
  zt_char diam1[VIEW_H_CAP], diam2[VIEW_H_CAP];
  zt_char layer_equ[VIEW_TXT_CAP], layer_luv[VIEW_TXT_CAP], layer_ext[VIEW_TXT_CAP];
  zt_char new_tog[VF_SW_CAP], old_tog[VF_SW_CAP], d_min_tog[VF_SW_CAP], d_max_tog[VF_SW_CAP], ly_tog[VF_SW_CAP];
  zt_char d_min[VIEW_CODE_CAP], d_max[VIEW_CODE_CAP];
  zt_char axis_tog[VF_SW_CAP];
  zt_char x[VF_NUM_CAP], y[VF_NUM_CAP], z[VF_NUM_CAP];
  zt_char xs[VF_NUM_CAP], ys[VF_NUM_CAP], zs[VF_NUM_CAP];
  zt_char ang[VF_NUM_CAP];
  zt_char x210[VF_NUM_CAP], y210[VF_NUM_CAP], z210[VF_NUM_CAP];
  dbf* views;
  dbf* tvp;
};
int view_form_put(const view_rec* v, view_form* f);
int view_form_get(const view_form* f, view_rec* v);

// ---- Dialogs --------------------------------------------------------------------
int pl_view_dlg(view_form* f);
int pl_view_old_dlg(view_form* f);
int pl_filter_dlg(view_form* f);
void pl_view_action(ads_callback_packet* cpkt);
void pl_filter_action(ads_callback_packet* cpkt);
// Adds a view: its name, insertion point and box, the view block inserted
// on the view's layer with its data written.
int view_add(dbft* layouts, dbf* views, view_rec* v, int count);
// "mod_view" / "mod_view_old" on the record (new_view 1 for a new one).
int dlg_mod_view(dbft* layouts, dbf* views, view_rec* v, int new_view);
void mod_view_action(ads_callback_packet* cpkt);
// Picks a view insert: its entity and VIEW text.
int view_pick(ads_name en, zt_char* view, size_t cap);
// Chooses a layout and one of its viewports into the form.
int view_vport_pick(dbft* layouts, view_form* f);
// The extraction dialogs: *mode 1 one view (its name into name), 2 all.
int pl_ext_dlg(int* mode, zt_char* name, size_t cap, dbft* layouts, dbf* tvp);
int pl_ext_dlg_old(int* mode, zt_char* name, size_t cap, dbft* layouts);
void pl_ext_action(ads_callback_packet* cpkt);
// The empty block of VOID_3D, made when missing.
int void_block_def();

// ---- The engines ------------------------------------------------------------------
// What the command hands an engine. The engines are called through these
// pointers so that a build without them answers that they are missing.
struct pl_engine_args {
  dbft* txref;
  int mode;
  const zt_char* view;
  dbf* views;
  list_cell* apps;
  short test_mode;
  short fixed_h;
  dbf* tvp;    // solid-profile engine
  dbft* tsym;  // symbolic engine
};
typedef int (*pl_engine_fn)(const pl_engine_args* a);
extern pl_engine_fn prof_view_extract_fn;
extern pl_engine_fn sym_extract_views_fn;
