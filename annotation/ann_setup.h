// The 3D annotation set-up of a user: the set-up dialog "d3_ann" with the
// format list and the format dialogs of the 3D annotation definitions, the
// text settings dialog "set_txt", and the rewrite of their rows of the
// project settings table.
//
// Results are RTNORM or RTERROR.
#pragma once

#include <cstdint>

#include "host/ads.h"
#include "host/dcl.h"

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

// ---- The set-up ----------------------------------------------------------------------
// The set-up dialog; row: the in/out number of the "el_row" radio button
// ("rb_%d").
int dlg_d3_ann(short* row);
void d3_ann_action(ads_callback_packet* cpkt);
// The list of the offered definitions; each chosen one opens its format
// dialog.
int dlg_iso_a_frm1();
void iso_a_frm1_action(ads_callback_packet* cpkt);
// The format dialog of definition n (1 to 13).
int dlg_iso_a_frm2(int n);
void iso_a_frm2_action(ads_callback_packet* cpkt);
