// Merging another 3D model drawing of the project into the current one
// (3D_MERGE): the drawing inserted at the world origin and exploded, its
// lines and equipment items given new layers, old objects following to the
// old twins of those layers, its anchor deleted, and name clashes with the
// current drawing renamed or joined to the existing item. The command
// itself (merge_3d_cmd) is declared in checks/checks.h.
#pragma once

#include <cstdio>

#include "base/dbft.h"
#include "base/list.h"
#include "host/ads.h"
#include "host/dcl.h"

#define MERGE_NAME_CAP 301  // the drawing name: 300 characters
#define MERGE_CELL_CAP 201  // the name being looked up: 200 characters
#define MERGE_LAYER_CAP 300

// The dialog "merge_sel": the drawings of the project folder but the
// current one in the popup "type", the log toggle "log_tog" (bound to
// iso_ext_action). RTNORM with the chosen name (capacity MERGE_NAME_CAP,
// trailing blanks removed) and the log flag; RTERROR on Cancel, for a
// dialog that cannot be opened, or when there is no drawing to offer (box
// 448/835 with the file pattern).
int dlg_merge_sel(zt_char* name, int* log_flag);
// The callback of "type" (the index into the descriptor) and "help".
void merge_sel_action(ads_callback_packet* cpkt);
// Merges the drawing of the project folder. The log (or NULL) gets the
// clashes and the choices when log_flag is set. RTNORM or RTERROR.
int merge_3d(const zt_char* name, int log_flag, FILE* log);
// A merged definition insert (kind 1 LINE, 2 EQUIP) against the current
// drawing's line list or equipment index as they were before the merge:
// RTNORM when its name is free or the user gave it a new free name (the
// insert's data, and LIN_EQU and CHG_CMP "1" of the current row of tly,
// then carry it); RTERROR when the user keeps the existing item (layer
// receives that item's layer), cancels, or the insert's data cannot be read
// or written (layer then stays empty). cell (MERGE_CELL_CAP) holds the name
// looked up.
int merge_dup_rename(const ads_name ent, zt_char* cell, short kind, zt_char* layer, dbft* tly, int log_flag,
                     FILE* log);
