// The multiple-select list dialogs: the shown table, the marked rows and
// the columns of a list line, shared by the layer managers, the status
// dialog and the layer manager of plan drawings. Valid while one such
// dialog runs (only one runs at a time); empty between two of them.
#pragma once

#include "host/ads.h"

struct dbft;
struct txt_node;

// The text table whose rows the list shows (a current-row cursor).
extern dbft* msel_table;
// The marked rows: 0-based positions as texts, ascending as the list tile
// reports them.
extern txt_node* msel_idx;
// The fields whose values, joined by tabs, make one list line.
extern txt_node* msel_cols;

// Empties msel_idx and fills it with the blank-separated parts of the list
// tile's value, in order (each at most 100 characters); the value's length.
int msel_read(const zt_char* value);
// Writes the text into the field of every marked row of msel_table; with
// only_set, only where the current value begins with "O". The indexes are
// found walking forward from the first row, so only ascending ones are
// found; one beyond the last row finds nothing. The first row is current
// afterwards. RTERROR when a field cannot be read or written.
int msel_set_field(const zt_char* field, const zt_char* text, short only_set);
// Frees the three (the table too) and leaves them empty.
void msel_clear();

// The lines (prefix "LR", block "LINE", group "LCC") or equipment items
// ("EE", "EQUIP", "EQU") defined in the attached drawings of txref
// (field NAME): one row of target (fields LY, NAME, XREF) each. RTNORM, or
// RTERROR on a bad prefix or unreadable data (rows appended so far stay).
int get_xref_lin_equ(dbft* txref, const zt_char* prefix, const zt_char* block, const zt_char* group, dbft* target);
