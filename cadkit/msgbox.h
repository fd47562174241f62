// The message boxes: small dialogs that show texts and ask for a
// confirmation. Every box takes the dialog file (dcl_id) and the title text
// first; texts are shown unchanged and a NULL text leaves its tile as the
// dialog file has it. A box with a Help button shows the help entries of
// its help key (a word of at most 10 characters) with the first text line
// as the help window's title.
//
// A box missing from the dialog file prints one command-line line; the
// boxes with a result then return RTERROR.
#pragma once

#include "host/ads.h"
#include "host/dcl.h"

// One OK button and one to four lines ("ok_1" .. "ok_4").
void ok_1(int dcl, const zt_char* title, const zt_char* text);
void ok_2(int dcl, const zt_char* title, const zt_char* text1, const zt_char* text2);
void ok_3(int dcl, const zt_char* title, const zt_char* text1, const zt_char* text2, const zt_char* text3);
void ok_4(int dcl, const zt_char* title, const zt_char* text1, const zt_char* text2, const zt_char* text3,
          const zt_char* text4);

// The box "ok_1_<n>" (n = 20, 40 or 80, the text width), opened where the
// user left it after its last OK (the slot DLG_POS_OK_1_N of cadkit/dlg.h).
void ok_1_n(int dcl, const zt_char* title, const zt_char* text, short n);

// OK / Cancel: RTNORM for OK, else RTERROR.
int ok_cancel_1(int dcl, const zt_char* title, const zt_char* text);
int ok_cancel_2(int dcl, const zt_char* title, const zt_char* text1, const zt_char* text2);

// Yes / No: RTNORM for Yes, else RTERROR. focus 1 puts the focus on Yes
// ("accept"), 2 on No ("cancel"); any other value leaves it as the dialog
// file has it.
int yes_no_1(int dcl, const zt_char* title, const zt_char* text, short focus);
int yes_no_2(int dcl, const zt_char* title, const zt_char* text1, const zt_char* text2, short focus);

// OK / Cancel / Help: RTNORM for OK, RTERROR for Cancel; Help opens the help
// window and the box stays. focus 1 "accept", 2 "cancel", 3 "help".
int ok_can_hlp_1(int dcl, const zt_char* title, const zt_char* text, const zt_char* help_key, short focus);
int ok_can_hlp_2(int dcl, const zt_char* title, const zt_char* text1, const zt_char* text2,
                 const zt_char* help_key, short focus);

// OK / Help: RTNORM however the box is closed.
int ok_help_1(int dcl, const zt_char* title, const zt_char* text, const zt_char* help_key);
int ok_help_2(int dcl, const zt_char* title, const zt_char* text1, const zt_char* text2, const zt_char* help_key);

// OK / Help / Browse: Browse opens the target (a path or a web address)
// through the shell; RTNORM.
int ok_hlp_br(int dcl, const zt_char* title, const zt_char* text1, const zt_char* text2, const zt_char* help_key,
              const zt_char* browse);

// OK / second accept button "sel2" / Cancel, the focus on OK: 1 for "sel2"
// (not RTNORM: callers that test for RTNORM take it as not accepted), RTNORM
// for OK, RTERROR for Cancel.
int ok_sel2_can(int dcl, const zt_char* title, const zt_char* text);

// Callbacks of the boxes. dlg_help_action serves "help" (the help window of
// the descriptor's s1 with s2 as title; client data: the box's dlg_def) and
// "browse" (client data: the target). ok_sel2_can_action ends the dialog
// with 5. done_pos_dlg ends ok_1_n with 5 and stores its position.
void dlg_help_action(ads_callback_packet* cpkt);
void ok_sel2_can_action(ads_callback_packet* cpkt);
void done_pos_dlg(ads_callback_packet* cpkt);
