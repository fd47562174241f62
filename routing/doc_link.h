// Linked documents of a piping object and its record in the lists of the
// P&ID module: the two buttons "edata" and "pdata" of the information
// dialogs of components, lines and equipment.
//
// Documents come from the project's link table (FL_ELINK 1: rows of
// TAG_VORNEX and FILE) or from the names in the project's LINK folder
// (callers fill the table with dir_to_table). A document table is a text
// table with the single field NAME, one row per document (a file name or
// a path); it belongs to the dialog that made it.
//
// The P&ID lists are the module's tables in the project's DBF_D folder,
// read only: <prj>LIN.DBF (key LINE), <prj>EQU.DBF (key EQUIP) and
// <prj><type>.DBF (key TAG) for every further object type.
#pragma once

#include "base/dbft.h"
#include "host/ads.h"
#include "host/dcl.h"

// Appends to the document table one row per link-table row whose
// TAG_VORNEX begins with the tag and whose FILE is not empty (FILE trimmed
// on both sides). RTNORM when the table has rows afterwards, else RTERROR.
int lnk_lookup(const zt_char* tag, dbft* docs);

// Opens one document through the shell, in its own folder (a name without
// a folder lies in the project's LINK folder). A drawing is warned about
// first ("only_1dwg") and opened all the same. The shell's result (above
// 32) when it opened; RTERROR after the box of a missing document
// ("err_efile") or of a refused one ("err_edata").
int doc_open(const zt_char* doc);

// One row: opens its document; more rows: the chooser "edata_win". A table
// without rows opens nothing: RTERROR.
int edata_open(dbft* docs);
// The chooser "edata_win": every document listed; OK opens the chosen one
// and leaves the dialog open, Cancel closes it. RTNORM, or RTERROR when the
// dialog cannot be opened.
int edata_win(dbft* docs);
void edata_win_action(ads_callback_packet* cpkt);

// Shows the first P&ID record whose key begins with the value in the list
// viewer "win_list_60" (field and value per row). The type is the object's
// P&ID module code: "LINE" a line, "EQU" an equipment item, a type that
// begins with "NOZ" counts as "EQU"; blanks around it do not count. An
// empty type, a missing table, a read failure or no such record end after
// their box. RTNORM when the record was shown, else RTERROR.
int krm_data_win(const zt_char* value, const zt_char* type);
