// Generic choice dialogs: one value from one, two or three popups filled
// from text tables, one of four radio buttons, and a selection of several
// lines. Each runs the dialog loop of cadkit/dlg.h, opens the help window
// of its help key from its Help button, and changes the caller's values
// only when the user accepts.
#pragma once

#include <cstddef>

#include "base/dbft.h"
#include "host/ads.h"
#include "host/dcl.h"

// ---- Popups ("popup_1h", "popup_2h", "popup_3h") --------------------------
// Each popup shows the field of every row of its table and starts at the
// row whose field equals the value (in full). popup_1h warns with an ok_2
// box when its value is not in the table and proposes the first row; the
// others propose the first row without a message. On OK each value (of
// capacity cap) becomes the field of the chosen row: RTNORM. Cancel, a
// missing dialog or a table with no row to take a value from: RTERROR, the
// values unchanged.
int popup_1h(const zt_char* title, const zt_char* label, dbft* t, const zt_char* field, zt_char* value, size_t cap,
             const zt_char* help_key);
int popup_2h(const zt_char* title, const zt_char* label1, const zt_char* label2, dbft* t1, dbft* t2,
             const zt_char* field1, const zt_char* field2, zt_char* value1, size_t cap1, zt_char* value2, size_t cap2,
             const zt_char* help_key);
int popup_3h(const zt_char* title, const zt_char* label1, const zt_char* label2, const zt_char* label3, dbft* t1,
             dbft* t2, dbft* t3, const zt_char* field1, const zt_char* field2, const zt_char* field3, zt_char* value1,
             size_t cap1, zt_char* value2, size_t cap2, zt_char* value3, size_t cap3, const zt_char* help_key);
// Their callback: a tile whose key begins with "pop" stores its value (the
// chosen row index) in its client data (an index text of POPUP_IDX_CAP);
// "help" opens the help window of the descriptor's s2 titled with its s1.
#define POPUP_IDX_CAP 12
void popup_h_action(ads_callback_packet* cpkt);

// ---- Four radio buttons (a dialog of the caller's naming) -------------------
// Availability of options 1 to 4 (0 greys the option out) and the chosen
// option: in the preselected one, out the one chosen.
struct rb_choice {
  short avail[4];
  short choice;  // 1 to 4
};
// The dialog dlg_name shows the title in the tile named like the dialog,
// the texts in "rb1_t" .. "rb4_t" and the options "rb1" .. "rb4" in the
// radio column "rb_col"; it opens where any dialog of position slot 5 was
// left. OK: the chosen option in c->choice, RTNORM; cancel: RTERROR with the
// choice as it was.
int rb4_dlg(const zt_char* dlg_name, const zt_char* title, const zt_char* text1, const zt_char* text2,
            const zt_char* text3, const zt_char* text4, const zt_char* help_key, rb_choice* c);
// Its callback: "rb_col" stores the chosen button's key in its client data
// (a text of 5); "accept" and "cancel" end the dialog with 1 and 0 and keep
// its position in the descriptor; "help" opens the help window of the
// descriptor's help key titled with its title.
void rb4_action(ads_callback_packet* cpkt);

// ---- A selection of several lines ("win_sel") ------------------------------
// The caller's record: the table of lines (field LINE), the chosen rows (a
// text list of 0-based row numbers, in and out) and the working list the
// dialog edits. The record owns both lists.
struct win_sel_rec {
  dbft* lines;
  txt_node* chosen;
  txt_node* work;
};
// Shows the lines with the chosen rows selected. OK: the selection made
// replaces the chosen list, RTNORM. Cancel or a missing dialog: the
// chosen list stays, RTERROR. The working list is empty afterwards.
int win_sel(win_sel_rec* r);
// Chooses every line: the chosen list becomes "0" .. "n-1" of the table's
// rows.
void win_sel_all(win_sel_rec* r);
// Its callback: "win_l" takes the list's value (the selected row numbers
// separated by blanks) as the new working list of the record (the client
// data); "help" opens the help window of "mto_sel".
void win_sel_action(ads_callback_packet* cpkt);
