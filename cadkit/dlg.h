// The dialog toolkit: the dialog descriptor that a driver fills and lends to
// its callbacks, the remembered screen positions, the dialog loop with its
// status protocol, the checks of numeric edit tiles, slides in image tiles,
// and the fillers and helpers of list and popup tiles.
//
// Every dialog comes from the one dialog file that start-up loads (dcl_id,
// records/globals.h). The loop: a driver sets the status to 4 and, while it is
// 2 or more, opens the dialog, sets its tiles and callbacks, starts it and,
// for a status of 2 or more, does the work outside the dialog (a pick, a
// sub-dialog ...) and opens it again as the descriptor now holds it. Status
// 1 accepts, 0 cancels. dlg_run carries that loop for a driver.
//
// Results are RTNORM or RTERROR unless stated.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/dbf_typed.h"
#include "base/dbft.h"
#include "host/ads.h"
#include "host/dcl.h"

// ---- The dialog descriptor --------------------------------------------------------
#define DLG_NAME_CAP 201   // name, title: 200 characters
#define DLG_HELP_CAP 51    // help key field: 50 characters
#define DLG_PAGE_CAP 251   // tutorial and video page: 250 characters
#define DLG_S_CAP 101      // s1 .. s5, val: 100 characters
#define DLG_IDX_CAP 5      // idx: 4 characters
#define DLG_SV_CAP 51      // sv1 .. sv3: 50 characters
#define DLG_ROWS 19        // row texts 1 to 19
#define DLG_ROW_CAP 201    // 200 characters each
#define DLG_NUM_SHORTS 10
#define DLG_NUM_REALS 10
#define DLG_KEY_CAP 11     // a tile key as callbacks read it: 10 characters

struct dlg_def {
  zt_char name[DLG_NAME_CAP];      // the dialog's name in the dialog file
  zt_char title[DLG_NAME_CAP];     // the title shown
  zt_char help_key[DLG_HELP_CAP];  // key of the help entries of Help
  zt_char tut_page[DLG_PAGE_CAP];  // tutorial page suffix ("_c06"), or a whole link
  zt_char vid_page[DLG_PAGE_CAP];  // video page suffix ("_06_02"), or a whole link
  int32_t pos_first;               // 1 until shown once at its remembered place
  int32_t pos_x, pos_y;            // remembered screen position
  zt_char s1[DLG_S_CAP], s2[DLG_S_CAP], s3[DLG_S_CAP], s4[DLG_S_CAP], s5[DLG_S_CAP];
  zt_char idx[DLG_IDX_CAP];        // current list or popup index, as text
  zt_char val[DLG_S_CAP];          // chosen value
  zt_char sv1[DLG_SV_CAP], sv2[DLG_SV_CAP], sv3[DLG_SV_CAP];
  short num_s[DLG_NUM_SHORTS];     // the dialog's own numbers, laid out by each dialog
  double num_r[DLG_NUM_REALS];
  zt_char row[DLG_ROWS + 1][DLG_ROW_CAP];  // row texts 1 to 19 (row[0] unused)
};

// Empties name, title, help key, s1 .. s5, idx, val, sv1 .. sv3 and rows 1 to
// 19; keeps the pages, the position and the numeric area.
void dlg_rec_reset(dlg_def* d);

// Copies a text into a field of the descriptor (or any fixed buffer). A text
// that does not fit is refused: RTERROR and the field empty.
int dlg_put(zt_char* field, size_t cap, const zt_char* text);
template <size_t N>
inline int dlg_put(zt_char (&field)[N], const zt_char* text) {
  return dlg_put(field, N, text);
}

// ---- Remembered positions ------------------------------------------------------
struct dlg_pos_rec {
  int32_t first;  // 1: open at the default place next time
  int32_t x, y;
};
// Slot 0 belongs to the message box ok_1_n; slots 1 to 5 are shared:
// 1 the route-point dialog, 2 the component command's dialogs, 3 tag search,
// interference check, zoom and view dialogs, 4 the position-on-pipe dialog,
// 5 the four-choice dialog, the selection-mode, insertion-point mode and
// diameter-choice dialogs.
#define DLG_POS_OK_1_N 0
#define DLG_POS_SLOTS 6
extern dlg_pos_rec dlg_pos[DLG_POS_SLOTS];
// Sets every first-time flag (the full start-up).
void dlg_pos_reset_all();

// Copies a slot into the descriptor (a set first-time flag also sets x and
// y to 0), and the descriptor back into the slot.
void dlg_pos_load(dlg_def* d, const dlg_pos_rec* slot);
void dlg_pos_store(const dlg_def* d, dlg_pos_rec* slot);

// Ends a dialog with a status through ads_done_positioned_dialog, keeping
// its screen position in the descriptor: what a callback of a dialog with a
// remembered position uses for a status of 2 or more.
void dlg_pos_done(ads_hdlg dlg, dlg_def* d, int status);

// The callback of "accept" and "cancel" of a dialog with a remembered
// position: ends it with 1 or 0 through ads_done_positioned_dialog, which
// writes the screen position into the descriptor (the client data).
void dlg_pos_done_action(ads_callback_packet* cpkt);

// ---- Opening and the loop ----------------------------------------------------------
// How a driver reports a dialog missing from the dialog file.
enum {
  DLG_MISSING_MSG = 0,    // message 276 and the name: "\n%s %s"
  DLG_MISSING_NAMED = 1,  // "\n**ERROR: dialog NAME is missing"
};

// Opens the descriptor's dialog (d->name) from the dialog file dcl (normally
// dcl_id) with the callback def_cb (may be NULL). With use_pos the first
// opening is plain (the first-time flag is cleared) and later ones at pos_x,
// pos_y (a negative coordinate is taken as 0). A dialog that cannot be
// opened prints its line and gives RTERROR (*dlg NULL).
int dlg_open(int dcl, dlg_def* d, int use_pos, int missing, CLIENTFUNC def_cb, ads_hdlg* dlg);

// What a driver does on each pass of the loop. setup sets the tiles, fills
// the lists and binds the callbacks of the open dialog (a filler that fails
// leaves its tile unfilled; the dialog still opens). work does what a status
// of 2 or more asks for: RTNORM opens the dialog again, anything else ends
// the loop as a cancel. work may be NULL when the dialog ends only with 1 or
// 0.
typedef void (*dlg_setup_fn)(ads_hdlg dlg, dlg_def* d, void* data);
typedef int (*dlg_work_fn)(int status, dlg_def* d, void* data);

// Runs the loop: status 4, then open / set up / start while the status is 2
// or more. With a slot the position is remembered there: it is copied into
// the descriptor before the loop and back after it, and "accept" and
// "cancel" are bound to dlg_pos_done_action (before setup, which may bind
// its own). RTNORM with *status 1 or 0 (a dialog ended by the host counts as
// 0); RTERROR when the dialog cannot be opened (its line is printed).
int dlg_run(int dcl, dlg_def* d, dlg_pos_rec* slot, int missing, dlg_setup_fn setup, dlg_work_fn work, void* data,
            int* status);

// Reads the key of a callback's tile into key (capacity DLG_KEY_CAP); a key
// of more than 10 characters is cut. RTNORM or RTERROR (key empty).
int dlg_cb_key(const ads_callback_packet* cpkt, zt_char (&key)[DLG_KEY_CAP]);

// Sets a tile when the text is given (NULL sets nothing).
int dlg_set_tile(ads_hdlg dlg, const zt_char* key, const zt_char* text);

// ---- Numeric edit tiles ----------------------------------------------------------
// Removes the blanks at both ends of text (in place). An integer (tile_int)
// or number (tile_real) is stored in out and written back to the tile:
// RTNORM. Anything else shows ok_1 with the title and "%s %s" of the cleaned
// text and the message, gives the tile the focus with its text selected and
// returns RTERROR; out is unchanged.
int tile_int(int dcl, ads_hdlg dlg, const zt_char* key, zt_char* text, int32_t* out, const zt_char* title,
             const zt_char* message);
int tile_real(int dcl, ads_hdlg dlg, const zt_char* key, zt_char* text, double* out, const zt_char* title,
              const zt_char* message);
// The number check of tile_int (real 0) and tile_real (real 1) on a text
// without blanks at its ends: 1 when the whole text is a number (with at
// least one digit; an integer must fit 32 bits), else 0.
int tile_number_ok(const zt_char* text, int real);

// ---- Slides in image tiles --------------------------------------------------------
// Shows the slide "folder\slide" (with lib_flag "folder\library(slide)") over
// the whole image tile, with fill_flag first filling it with color (with
// color_choice: color2). A tile whose size the host refuses prints "** Dialog:
// %s - %s %s" (dialog name, size message, key); a slide that cannot be drawn
// prints "%s %s.SLD" (slide message, slide name). RTNORM or RTERROR.
int tile_slide(ads_hdlg dlg, const zt_char* dlg_name, const zt_char* key, const zt_char* folder,
               const zt_char* library, const zt_char* slide, const zt_char* size_msg, const zt_char* slide_msg,
               short color, short fill_flag, short lib_flag, short color2, short color_choice);

// ---- List and popup fillers ------------------------------------------------------
// Each replaces the whole content of the tile. A list or popup value is the
// 0-based index of the shown row, as text. A shown row holds at most 200
// characters. No table: the empty-table text is printed, RTERROR. A table
// without rows: "%s %s" of the empty-table text and the table's name is
// printed and the list is emptied. No field name, a missing field or a typed
// field that is not text: one line, the tile is left unfilled.
//
// Popups: the index text (in/out; holds at least "0") selects the row shown;
// an index that is not a row becomes "0". The row at the index (else the
// first row) becomes the table's current row.
int def_popup(ads_hdlg dlg, dbft* t, const zt_char* field, const zt_char* key, zt_char* idx, const zt_char* empty);
// Several fields: each value followed by a blank; with more than one field a
// tab stands between a value and its blank, except after the last field.
int def_list_popup_dbft(ads_hdlg dlg, dbft* t, const txt_node* fields, const zt_char* key, zt_char* idx,
                        const zt_char* empty);
// A typed table's text field, from the 1-based start with the given length.
int def_popup_dbf(ads_hdlg dlg, dbf* t, const zt_char* field, int start, int len, const zt_char* key, zt_char* idx,
                  const zt_char* empty);
// Lists: nothing selected; with sort above 0 the row texts are sorted; the
// table is left without a current row.
int def_list_dbft(ads_hdlg dlg, dbft* t, const zt_char* field, const zt_char* key, short sort, const zt_char* empty);
// The fields' values joined by tabs; each index text of the index list is
// set in turn.
int def_listfm_dbft(ads_hdlg dlg, dbft* t, const txt_node* fields, const zt_char* key, short sort,
                    const txt_node* idx_list, const zt_char* empty);
// The items of a backslash list (each item followed by a backslash; a piece
// after the last backslash is no item; at most 100 items), then the value.
int def_list_str(ads_hdlg dlg, const zt_char* key, const zt_char* list, const zt_char* value);

// ---- Index and value helpers --------------------------------------------------------
#define DLG_LIST_ITEMS 100  // items of a backslash list
#define DLG_LIST_TEXT 255   // characters of a backslash list

// Index ("%d") of the first row whose field equals the value in full; that
// row becomes current. Not found: "0", no current row, RTERROR.
int popup_idx(dbft* t, const zt_char* field, const zt_char* value, zt_char* out, size_t cap);
// The field of the row at the index, which becomes current. An index not
// below the row count: RTERROR, out unchanged.
int popup_val(dbft* t, const zt_char* idx, const zt_char* field, zt_char* out, size_t cap);
// The same with trailing blanks aside on both sides (for tables whose
// fields are blank-padded). Each row walked becomes current in turn; not
// found: "0", RTERROR.
int popup_idx_trim(dbft* t, const zt_char* field, const zt_char* value, zt_char* out, size_t cap);
// popup_val with trailing blanks removed; out is empty when there is no
// such row.
void popup_val_trim(dbft* t, const zt_char* idx, const zt_char* field, zt_char* out, size_t cap);
// The same on typed tables; the field must hold text. popup_idx_dbf_n
// matches a row whose text begins with the value. popup_val_dbf empties out
// first.
int popup_idx_dbf(dbf* t, const zt_char* field, const zt_char* value, zt_char* out, size_t cap);
int popup_idx_dbf_n(dbf* t, const zt_char* field, const zt_char* value, zt_char* out, size_t cap);
int popup_val_dbf(dbf* t, const zt_char* idx, const zt_char* field, zt_char* out, size_t cap);
// Index ("%d") of the item of a backslash list equal to the value; not
// found: "0", RTERROR.
int list_str_idx(const zt_char* list, const zt_char* value, zt_char* out, size_t cap);
// The item at the index; out emptied first; no such item: RTERROR.
int list_str_val(const zt_char* list, const zt_char* idx, zt_char* out, size_t cap);

template <size_t N>
inline int popup_idx(dbft* t, const zt_char* f, const zt_char* v, zt_char (&out)[N]) {
  return popup_idx(t, f, v, out, N);
}
template <size_t N>
inline int popup_val(dbft* t, const zt_char* i, const zt_char* f, zt_char (&out)[N]) {
  return popup_val(t, i, f, out, N);
}
template <size_t N>
inline int popup_idx_dbf(dbf* t, const zt_char* f, const zt_char* v, zt_char (&out)[N]) {
  return popup_idx_dbf(t, f, v, out, N);
}
template <size_t N>
inline int popup_idx_dbf_n(dbf* t, const zt_char* f, const zt_char* v, zt_char (&out)[N]) {
  return popup_idx_dbf_n(t, f, v, out, N);
}
template <size_t N>
inline int popup_val_dbf(dbf* t, const zt_char* i, const zt_char* f, zt_char (&out)[N]) {
  return popup_val_dbf(t, i, f, out, N);
}
template <size_t N>
inline int list_str_idx(const zt_char* l, const zt_char* v, zt_char (&out)[N]) {
  return list_str_idx(l, v, out, N);
}
template <size_t N>
inline int list_str_val(const zt_char* l, const zt_char* i, zt_char (&out)[N]) {
  return list_str_val(l, i, out, N);
}

// ---- Folder listing -----------------------------------------------------------------
// Appends one row per file matching the wildcard path, its field NAME the
// file name in upper case (without keep_ext cut before its first "."); names
// beginning with "." are skipped. The table must have a field NAME. RTERROR
// when nothing matches or a row cannot be added.
int dir_to_table(const zt_char* pattern, dbft* t, short keep_ext);
