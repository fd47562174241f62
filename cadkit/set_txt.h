// txt_set_action: the action callback shared by the text-settings dialogs
// "set_txt" of several commands (3D annotation, 2D supports, isometric
// dimensions, material lists). Each dialog binds it to some or all of the
// tiles "ly", "co", "lw", "arr", "ts", "th", "tw", "ti", "ds", "pick_pos"
// and "help", with the client data below; a dialog may bind only one tile
// (the material-list text settings bind only "lw").
//
//   "ly"   the dialog's dlg_def: the layer name, cut to 30 characters,
//          trailing blanks removed, upper case, and every blank, double
//          quote and each of ! # ' ( ) * + , . ; : ? made "_", goes into
//          the tile and s1. When it differs from s3 (the layer last
//          confirmed; a driver starts it as "~~~~~~~~~~" so that the first
//          change always asks) and objects lie on a layer of that name, the
//          user is asked (ss_layer_confirm, messages 325, 189, 326) whether
//          they may go; Yes ends the dialog with SET_TXT_LAYER_USED and
//          leaves them in the selection set ss_confirm_set, which the
//          driver erases and frees before it sets s3 and reopens.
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

void txt_set_action(ads_callback_packet* cpkt);
