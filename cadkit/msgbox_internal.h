// What the message boxes share inside the toolkit: setting the texts, the
// focus argument and the plain box.
#pragma once

#include "host/ads.h"
#include "host/dcl.h"

namespace msgbox_internal {

// Sets "title" and "t1" .. "tn" (n at most 4) where a text is given.
void set_texts(ads_hdlg h, const zt_char* title, const zt_char* const* texts, int n);

// The key a focus argument names among the first `buttons` of "accept",
// "cancel", "help"; NULL for any other value.
const zt_char* focus_key(short focus, int buttons);

// Opens a plain box once, sets its texts and the focus and starts it:
// RTNORM with its status, or RTERROR after "\n**ERROR: dialog NAME is
// missing".
int plain_box(int dcl, const zt_char* name, const zt_char* title, const zt_char* const* texts, int n,
              const zt_char* focus, int* status);

// Without a loaded dialog file (dcl negative: a start-up that failed before
// loading it) a box cannot open: its texts are shown in the host's alert
// box instead, or, when none is given (the message table is not loaded
// either), the fixed text of message 73. Returns true when it did so.
bool alert_without_dialog_file(int dcl, const zt_char* const* texts, int n);

// RTNORM when the box opened and ended with OK, else RTERROR.
inline int ok_result(int rc, int status) { return rc == RTNORM && status == 1 ? RTNORM : RTERROR; }

}  // namespace msgbox_internal
