// Generic edit dialogs: one typed integer, real or text ("edit_1h"), a new
// name for a line or an equipment item (the same dialog), and a new value
// for an extended-data field ("edit_40", "edit_100"). Each runs the dialog
// loop of cadkit/dlg.h and opens a help window from its Help button.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/ads.h"
#include "host/dcl.h"

// Modes of edit_1h.
#define EDIT_INT 1
#define EDIT_REAL 2
#define EDIT_TEXT 3

// Asks for a value of the mode's type, proposed from *iv, *rv (shown
// without decimals) or tv. A typed text that is not an integer (mode 1) or
// a number (mode 2) is refused with a box and the last valid text stays;
// OK with an empty value shows message 925 and opens the dialog again. OK:
// the value of the mode's type is stored (a text without its trailing
// blanks, into tv of capacity tcap), RTNORM. Cancel, a missing dialog or
// another mode: RTERROR, the values unchanged.
int edit_1h(short mode, const zt_char* title, const zt_char* label, const zt_char* help_key, int32_t* iv,
            double* rv, zt_char* tv, size_t tcap);
// Its callback (client data: the descriptor).
void edit_1h_action(ads_callback_packet* cpkt);

// Modes of edit_1h_ren.
#define REN_LINE_CH 1
#define REN_LINE_CO 2
#define REN_EQU_CH 3

// Asks for a new name of a line (modes 1 change and 2 copy) or an
// equipment item (mode 3), proposing the old name. A typed name is cut to
// the line-name width (35) and padded with blanks to it; leading blanks
// stay. OK with an empty (or all-blank) name shows the mode's message and
// opens the dialog again. OK: the name into new_name (capacity cap),
// RTNORM. Cancel, a missing dialog, another mode or a name that does not
// fit: RTERROR.
int edit_1h_ren(const zt_char* old_name, zt_char* new_name, size_t cap, const zt_char* title, short mode);
// Its callback: "edit" (client data: the name buffer), "help" (the
// descriptor).
void edit_1h_ren_action(ads_callback_packet* cpkt);

// A value buffer lent to a callback with its capacity.
struct edit_buf {
  zt_char* text;
  size_t cap;
};

// The dialog "edit_<n>" (n = 40) with the old value and an edit box; every
// typed text goes into value (capacity cap) at once, so that after a cancel
// it may already hold the typed text. RTNORM on OK, RTERROR on cancel.
int edit_n(short n, const zt_char* title, zt_char* value, size_t cap);
void edit_n_action(ads_callback_packet* cpkt);
// The same dialog (n = 100) with the buttons Continue, Modify and Cancel:
// RTNORM for Modify, RTCAN for Cancel, RTERROR for Continue or any other
// way of closing it.
int edit_n_mod(short n, const zt_char* title, zt_char* value, size_t cap);
void edit_n_mod_action(ads_callback_packet* cpkt);
