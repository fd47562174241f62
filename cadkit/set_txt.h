// The callback shared by the text-settings dialogs of several commands:
// each dialog binds it to some or all of the tiles "ly", "co", "lw", "arr",
// "ts", "th", "tw", "ti", "ds", "pick_pos" and "help", with the client data
// below.
//
//   "ly"   the dialog's dlg_def: the layer name, cut to 30 characters,
//          trailing blanks removed and every blank, double quote and each
//          of ! # ' ( ) * + , . ; : ? made "_", goes into the tile and s1.
//          When it differs from s3 (the layer the dialog started with) and
//          objects lie on a layer of that name, the user is asked whether
//          to use them; Yes ends the dialog with SET_TXT_LAYER_USED and
//          leaves them in the selection set of ss_layer_confirm.
//   "co", "lw"   a set_txt_buf: the value.
//   "arr"  the dialog's dlg_def: the value into idx (4 characters).
//   "ts"   a set_txt_buf: the text style, cut to 30 characters, blanks at
//          both ends removed, upper case.
//   "th", "tw", "ti", "ds"   a double: the typed number (a text that is no
//          number shows a box and keeps the value).
//   "help" a title text: the help window of "set_txt_di".
//   other keys ("pick_pos"): nothing.
#pragma once

#include <cstddef>

#include "host/ads.h"
#include "host/dcl.h"

#define SET_TXT_LAYER_USED 6

// A text buffer lent to the callback with its capacity.
struct set_txt_buf {
  zt_char* text;
  size_t cap;
};

void set_txt_action(ads_callback_packet* cpkt);
