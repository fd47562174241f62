// The dialog "pcf_ext" of the PCF export: which lines (picked one by one,
// all, or chosen in a list) and the switches for boxes, the log and
// supports.
#pragma once

#include "cadkit/choice.h"
#include "host/ads.h"
#include "host/dcl.h"
#include "host/zt_char.h"

#define PCF_SEL_KEY_CAP 11
// The line selection: the chooser's record (its table is tlines, fields
// LINE and LY) and the mode key "rb1", "rb2" or "rb3" beside it.
struct pcf_line_sel {
  win_sel_rec sel;
  zt_char key[PCF_SEL_KEY_CAP];
};
struct pcf_ext_opts {
  short mode = 1;         // 1 picked, 2 all lines, 3 chosen lines
  short interactive = 1;  // messages also in boxes, the file-name dialog
  short log = 1;          // the log file
  short supp = 0;         // 1: supports are left out
};
// RTNORM on OK with the options set; RTERROR on Cancel or when the dialog
// cannot be opened.
int dlg_pcf_ext(pcf_ext_opts* o, pcf_line_sel* sel);
// The callback of its tiles: the client data of "rb1" .. "rb3" and "sel" is
// the pcf_line_sel, of each toggle its "0"/"1" text, of "help" the
// dialog's dlg_def.
void pcf_ext_action(ads_callback_packet* cpkt);
