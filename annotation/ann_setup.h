// The 3D annotation set-up of a user: the set-up dialog "d3_ann" with the
// format list and the format dialogs of the 3D annotation definitions, the
// text settings dialog "set_txt" (shared with the isometric annotation),
// the offset tiles of the format dialogs, and the rewrite of their rows of
// the project settings table.
//
// Results are RTNORM or RTERROR.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/ads.h"
#include "host/dcl.h"

struct ann_kind;
struct dbft;

// ---- Writing settings rows back ----------------------------------------------------
// One row to rewrite, found by its exact CODE (padded to the CODE field's
// width, so "3D_A_LINX" is the row "3D_A_LINX "); a field is written when
// its switch is set: VALUE_C the text, VALUE_N "%*d" and VALUE_R "%*.*f" at
// the table's widths.
struct ann_set_row {
  const zt_char* code;
  const zt_char* c;  // NULL: VALUE_C not written
  short has_n;
  int32_t n;
  short has_r;
  double r;
};
// The change of a settings dialog taken to the project settings: with
// FL_WRT_SET 0 it stays in memory (box 719 / 1095); otherwise the user is
// asked (719 / 692) and, when he accepts, the rows whose CODE begins with
// the prefix are read, the given rows rewritten in place (a row the table
// lacks is skipped) and written back. RTNORM also when nothing was written;
// RTERROR when the table cannot be opened (its message is shown) or a value
// does not fit its field or the rows cannot be written back.
int ann_set_write(const zt_char* prefix, const ann_set_row* rows, int count);
// The rewrite alone, without the question (for a dialog that asks its own):
// the rows of the prefix read, the given rows rewritten in place and written
// back; RTNORM, or RTERROR as above.
int ann_set_rows_write(const zt_char* prefix, const ann_set_row* rows, int count);

// ---- Text settings -----------------------------------------------------------------
// A layer name as a settings dialog takes it: cut to 30 characters,
// trailing blanks dropped, each blank, double quote and each of
// ! # ' ( ) * + , . ; : ? made "_" (capacity at least 31).
void ann_layer_clean(zt_char* name);
// The dialog "set_txt" of the 3D annotation text settings with the title.
// RTNORM after OK (also when the change stays in memory); RTERROR on cancel,
// when the text styles cannot be read, the dialog cannot be opened, an
// erasure's commands fail or the settings cannot be written.
int dlg_set_txt_a(const zt_char* title);
void set_txt_a_action(ads_callback_packet* cpkt);
// What a "set_txt" dialog shows and changes: the annotation layer (cut to
// 30 characters) with its colour and lineweight, the colour of the lines
// layer, the text style, height, width factor and line spacing; the rows
// <prefix>LY, LL, TS, TH, TW and TI they are written into; the message of
// the layer label "ly_t"; the callback bound to "ly", "co", "arr", "ts",
// "th", "tw", "ti" and "help".
struct ann_txt_set {
  zt_char* ly;
  size_t ly_cap;
  int32_t* ly_n;
  double* ly_r;
  int32_t* ll_n;
  zt_char* ts;
  size_t ts_cap;
  double *th, *tw, *ti;
  const zt_char* prefix;
  int ly_label;
  CLIENTFUNC action;
};
// The dialog "set_txt" on those settings (results as dlg_set_txt_a).
int ann_txt_dlg(const ann_txt_set* set, const zt_char* title);
// What the callbacks of the "set_txt" dialogs do; "help" shows the help of
// help_key under the title (the client data of "help").
void ann_txt_action(ads_callback_packet* cpkt, const zt_char* help_key);

// ---- The set-up ----------------------------------------------------------------------
// The set-up dialog; row: the in/out number of the "el_row" radio button
// ("rb_%d").
int dlg_d3_ann(short* row);
void d3_ann_action(ads_callback_packet* cpkt);
// The list of the offered definitions ("iso_a_frm1"); each chosen one opens
// its format dialog.
int dlg_d3_a_frm1();
void d3_a_frm1_action(ads_callback_packet* cpkt);
// The format dialog of definition n (1 to 13): "iso_a_frm2" or "iso_a_frm3".
int dlg_d3_a_frm2(int n);
void d3_a_frm2_action(ads_callback_packet* cpkt);
// An offset tile ("dx", "dy") of a format dialog left: the value, without
// its leading blanks, must be an optionally signed number with at most one
// decimal point, else a box (title message 448, "%s %s %s" of message 446,
// the tile's label and message 424) and the tile gets the focus with its
// text selected; either way the number the text begins with (0 when none)
// goes "%5.0f" into the tile and into out (capacity cap).
void ann_offset_tile(ads_callback_packet* cpkt, const zt_char* key, zt_char* out, size_t cap);

// ---- The format dialogs of annotation kinds (3D and isometric) -------------------
// The list dialog of the kinds 1 to n of tab: the table t defined with DESC
// (their labels) and CODE, named "cat_popup", its first row current.
int ann_kind_list(dbft* t, const ann_kind* tab, int n);
// What a format dialog ("iso_a_frm2", "iso_a_frm3") shows of a kind, each
// text the client data of its tile: the position's radio button "rb_<pos>",
// the text or format, the leader and UCS switches "%d" and the offsets
// "%5.0f".
#define ANN_FRM_TEXT_CAP 101
#define ANN_FRM_FLAG_CAP 4
#define ANN_FRM_NUM_CAP 41
struct ann_frm_texts {
  zt_char radio[8];
  zt_char text[ANN_FRM_TEXT_CAP];
  zt_char line[ANN_FRM_FLAG_CAP], ucs[ANN_FRM_FLAG_CAP];
  zt_char dx[ANN_FRM_NUM_CAP], dy[ANN_FRM_NUM_CAP];
};
void ann_frm_texts_fill(const ann_kind& k, ann_frm_texts* t);
// The labels of the leader and UCS toggles (messages 169, 170), of the
// free-position toggle when apos_msg is not 0, and of the offsets (1099).
void ann_frm_labels(ads_hdlg h, int apos_msg);
// Disables what the kind's locks say: "rb_1", "rb_2", "tog_ucs",
// "tog_apos", and "dx" with "dy".
void ann_frm_locks(ads_hdlg h, const ann_kind& k);
// The accepted text, without trailing blanks, into the kind.
void ann_frm_text_take(ann_kind* k, const ann_frm_texts& t);
// The accepted position (the fourth character of the radio text, when it
// is a digit) and offsets into the kind.
void ann_frm_place_take(ann_kind* k, const ann_frm_texts& t);
// The kind's rows of the project settings rewritten (ann_set_write with the
// prefix): with digits its rows "<prefix><code>X" (VALUE_C the text,
// VALUE_R dx) and "<prefix><code>Y" (VALUE_C the digits, VALUE_R dy);
// without (NULL) its single row "<prefix><code>" (VALUE_C the text).
int ann_frm_write(const zt_char* prefix, const ann_kind& k, const zt_char* digits);
