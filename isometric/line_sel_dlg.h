// What the dialogs that choose lines for an output share (the isometric
// extraction's "iso_ext", the PCF export's "pcf_ext"): the texts of their
// switches' toggles, the binding of their tiles, the toggle and help
// callbacks and their loop, which refuses an OK that chose no line.
#pragma once

#include "cadkit/choice.h"
#include "cadkit/dlg.h"
#include "host/ads.h"
#include "host/dcl.h"
#include "host/zt_char.h"

// "1" for a switch that is on, else "0": the text its toggle shows.
const zt_char* line_sel_tog_text(short v);
// 0 for a toggle's text "0", else 1.
short line_sel_tog_value(const zt_char* text);
// Binds the action and the client data of a tile.
void line_sel_bind(ads_hdlg h, const zt_char* key, CLIENTFUNC action, void* data);
// A toggle's callback: its value goes into the text its client data
// designates (at least two characters), "1" or "0".
void line_sel_tog_copy(const ads_callback_packet* cpkt);
// The help tile's callback: the help of the dlg_def its client data
// designates, with its title and pages.
void line_sel_help(const ads_callback_packet* cpkt);
// Runs the dialog d with dlg_run (setup at each opening, work for each
// status of 2 or more). An OK while the selection key is not "rb1" (the
// lines picked one by one afterwards) and no line of sel is chosen shows
// message 568 and opens the dialog again. RTNORM with *status 1 or 0;
// RTERROR when the dialog cannot be opened (its line is printed).
int line_sel_run(dlg_def* d, dlg_setup_fn setup, dlg_work_fn work, void* data, const zt_char* key,
                 const win_sel_rec* sel, int* status);
