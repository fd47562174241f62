// The host's dialog language and its dialog functions.
//
// A dialog file holds tile definitions ("name : dialog { ... }"); the host
// adds its standard prototypes (ok_only, ok_cancel, ok_cancel_help,
// ok_cancel_help_info, ok_cancel_help_errtile, errtile, spacer_0, spacer_1,
// ok_button, cancel_button, help_button, info_button, retirement_button,
// text_part). A dialog is opened by name from a loaded file, its tiles are
// set, its callbacks bound, and ads_start_dialog hands it to the person in
// front of it: the dialog script of the answers file (host/input.h) or the
// person at the terminal. Every action fires the tile's callback as the host
// would; a callback may open a nested dialog and may end its dialog with
// ads_done_dialog.
//
// Journal lines (kind "dialog"), one per event:
//   "dialog NAME open" / "dialog NAME open at X,Y"   opened (positioned)
//   "dialog NAME set KEY=VALUE"                     a tile set by the code
//   "dialog NAME mode KEY M"                        ads_mode_tile
//   "dialog NAME list KEY new|append|change I N"    a list filled: operation,
//   "dialog NAME list KEY row I TEXT"               index and count, then rows
//   "dialog NAME image KEY fill|vector|slide ..."   image operations
//   "dialog NAME start"                             handed to the person
//   "dialog NAME user set KEY=VALUE" / "user press KEY" / "user rows KEY ..."
//   "dialog NAME user move X,Y" / "user close"      the person's actions
//   "dialog NAME done S" / "dialog NAME done S at X,Y"   ended with status S
//   "dialog NAME end S"                             ads_start_dialog returns S
// A call the substitute refuses writes a "dialog" line that says why.
#pragma once

#include <string>
#include <vector>

#include "host/ads.h"
#include "host/host_api.h"

// An open dialog and one of its tiles, as the host hands them out.
typedef void* ads_hdlg;
typedef void* ads_htile;

// What a callback receives.
struct ads_callback_packet {
  ads_hdlg dialog;
  ads_htile tile;
  zt_char* value;     // the tile's value (valid during the callback)
  void* client_data;  // the tile's client data
  int reason;         // CBR_SELECT, CBR_LOST_FOCUS, CBR_DRAG, CBR_DOUBLE_CLICK
  long x, y;          // image buttons: where the tile was clicked
};
typedef void (*CLIENTFUNC)(ads_callback_packet* cpkt);

// Callback reasons.
#define CBR_SELECT 1
#define CBR_LOST_FOCUS 2
#define CBR_DRAG 3
#define CBR_DOUBLE_CLICK 4

// Tile modes of ads_mode_tile.
#define MODE_ENABLE 0
#define MODE_DISABLE 1
#define MODE_SETFOCUS 2
#define MODE_SETSEL 3
#define MODE_FLIP 4

// Done statuses: accept and cancel; 2 and above belong to the application;
// DLGALLDONE is what ads_term_dialog gives every open dialog.
#define DLGCANCEL 0
#define DLGOK 1
#define DLGSTATUS 2
#define DLGALLDONE (-1)

// List operations of ads_start_list.
#define LIST_CHANGE 1
#define LIST_APPEND 2
#define LIST_NEW 3

// Where a dialog opens when it is not positioned (the host centres it).
#define HOST_DIALOG_CENTRE_X 400
#define HOST_DIALOG_CENTRE_Y 300

// ---- Dialog files ----------------------------------------------------------
// Loads a dialog file (".dcl" is added to a name without extension; a name
// without a folder is also looked for on the host's search path) and gives
// its id. RTERROR when the file cannot be read or holds an error (the
// journal names the file and line: "dialog load FILE:LINE: message").
ZT_HOST_API int ads_load_dialog(const zt_char* dclfile, int* dcl_id);
ZT_HOST_API int ads_unload_dialog(int dcl_id);

// ---- Opening, running and ending a dialog ---------------------------------
// Opens the named dialog of a loaded file (centred, or at x, y; -1, -1 also
// centres). def_callback (may be NULL) serves the tiles that have no action
// of their own. RTERROR when the file or the dialog is unknown (*hdlg NULL).
ZT_HOST_API int ads_new_dialog(const zt_char* dlgname, int dcl_id, CLIENTFUNC def_callback, ads_hdlg* hdlg);
ZT_HOST_API int ads_new_positioned_dialog(const zt_char* dlgname, int dcl_id, CLIENTFUNC def_callback, int x, int y,
                                          ads_hdlg* hdlg);
// Hands the dialog to the person and returns when it ends, with its done
// status. The handle is invalid afterwards.
ZT_HOST_API int ads_start_dialog(ads_hdlg hdlg, int* status);
// Ends the dialog with a status (normally from a callback).
ZT_HOST_API int ads_done_dialog(ads_hdlg hdlg, int status);
// The same, and gives the dialog's position on the screen.
ZT_HOST_API int ads_done_positioned_dialog(ads_hdlg hdlg, int status, int* x_result, int* y_result);
// Ends every open dialog with DLGALLDONE.
ZT_HOST_API int ads_term_dialog();

// ---- Tiles -----------------------------------------------------------------
// Values are texts: an edit box its text, a list its selected rows ("0 3"),
// a popup its row, a toggle "0" or "1", a radio cluster the key of its
// chosen button. A key the dialog lacks is RTERROR and a journal line.
ZT_HOST_API int ads_set_tile(ads_hdlg hdlg, const zt_char* key, const zt_char* value);
// Copies at most maxlen - 1 characters and the terminator (a longer value is
// cut, as the host does, and the cut is journaled).
ZT_HOST_API int ads_get_tile(ads_hdlg hdlg, const zt_char* key, zt_char* value, int maxlen);
// An attribute as the dialog file gives it ("key", "label", "width" ...).
ZT_HOST_API int ads_get_attr(ads_hdlg hdlg, const zt_char* key, const zt_char* attr, zt_char* value, int len);
ZT_HOST_API int ads_get_attr_string(ads_htile tile, const zt_char* attr, zt_char* value, int len);
ZT_HOST_API int ads_mode_tile(ads_hdlg hdlg, const zt_char* key, short mode);
ZT_HOST_API int ads_action_tile(ads_hdlg hdlg, const zt_char* key, CLIENTFUNC tilefunc);
ZT_HOST_API int ads_client_data_tile(ads_hdlg hdlg, const zt_char* key, void* clientdata);

// ---- Lists -----------------------------------------------------------------
// Between ads_start_list and ads_end_list every ads_add_list adds a row:
// LIST_NEW replaces the whole list, LIST_APPEND appends, LIST_CHANGE replaces
// the rows from the index on (and appends past the end).
ZT_HOST_API int ads_start_list(ads_hdlg hdlg, const zt_char* key, short operation, short index);
ZT_HOST_API int ads_add_list(const zt_char* item);
ZT_HOST_API int ads_end_list();

// ---- Images ----------------------------------------------------------------
// The size of a tile in pixels (8 per character of width, 16 per line of
// height).
ZT_HOST_API int ads_dimensions_tile(ads_hdlg hdlg, const zt_char* key, short* cx, short* cy);
ZT_HOST_API int ads_start_image(ads_hdlg hdlg, const zt_char* key);
ZT_HOST_API int ads_fill_image(int x1, int y1, int width, int height, int color);
ZT_HOST_API int ads_vector_image(int x1, int y1, int x2, int y2, int color);
// A slide "folder\name" (".sld" added) or from a library "folder\lib(name)"
// (the library file lib.slb); RTERROR when the file is not there.
ZT_HOST_API int ads_slide_image(int x1, int y1, int width, int height, const zt_char* slide);
ZT_HOST_API int ads_end_image();

// ---- Controls for the tests and the fuzzers --------------------------------
// Loads dialog definitions from a text (bytes in the fixed code page) under
// a name used in error messages; includes are refused. RTNORM or RTERROR
// with the message ("NAME:LINE: ...") in *err.
ZT_HOST_API int host_dcl_load_text(const std::string& bytes, const std::string& name, int* dcl_id, std::string* err);
// The names of the dialogs defined in a loaded file, in file order.
ZT_HOST_API std::vector<std::string> host_dcl_dialog_names(int dcl_id);
// The message of the last refused load ("" after a good one).
ZT_HOST_API const std::string& host_dcl_last_error();
// Number of dialogs open now (opened and not yet ended).
ZT_HOST_API int host_dcl_open_count();
// The calls refused because the dialog has no tile of the key given
// ("DIALOG OP refused: no tile KEY"), since the last host_reset or
// host_dcl_refused_keys_clear; kept apart from the journal, which tests clear.
ZT_HOST_API std::vector<std::string> host_dcl_refused_keys();
ZT_HOST_API void host_dcl_refused_keys_clear();
