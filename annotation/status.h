// Line and equipment status: the dialog over msel_table (kind 1 equipment,
// 2 lines; the project's status table) with its callback, the status given
// to the marked rows, and the marking of rows by selecting objects.
#pragma once

#include "host/ads.h"
#include "host/dcl.h"

struct dbft;

// RTNORM on accept; RTERROR on cancel, a missing dialog or another kind.
int dlg_status_el(short kind, dbft* st_tab);
void status_el_action(ads_callback_packet* cpkt);
// The text into STATUS of every marked row (ascending indexes); the first
// row is current afterwards.
int status_rows_set(const zt_char* status);
// The user selects objects; the rows of msel_table whose LY is the layer of
// a selected equipment item (kind 1, layers "EE...") or line (kind 2, "LR..."
// or its component layer "CLR...") become the marked rows. RTNORM, or
// RTERROR with a box (empty list, nothing selected, nothing recognised).
int msel_pick_layers(short kind);
