// The information dialog of a picked piping object (c:cmp_name): the
// dialog drivers and callbacks behind cmp_name_cmd (routing/routing.h),
// the short dialog of an object of the LUV module and the list of a
// component's script parameters.
#pragma once

#include <cstdio>

#include "host/ads.h"
#include "host/dcl.h"
#include "records/cmp_p.h"
#include "records/cnpt_rec.h"

// Rows of the information dialog: tiles "cn_1" .. "cn_20".
#define CMP_INFO_ROWS 20
#define CMP_INFO_ROW_CAP 201

// Callback of the four information dialogs and of "cmp_luv": "help" (client
// data: the dialog descriptor), "edata" (the document table), "pdata" and
// "param" (the display record), "tdata" (ends the dialog with 5).
void cmp_name_action(ads_callback_packet* cpkt);

// The dialog "cmp_luv" of an object of the LUV module from the texts of
// its pick record. RTNORM, or RTERROR when the dialog cannot be opened.
int dlg_cmp_luv(const cnpt_rec* cp);

// The dialog "param_win": the record's script parameters, named by the
// user messages of the P<n> lines of its PDL script when the script can be
// read, else numbered.
int param_win(cmp_p* rec);

// Reads the user-message names of parameters 1 to npar from the P<n> lines
// of an open PDL script into param_msg. RTERROR when the lines run out or
// a P line of another number comes first.
int pdl_param_msgs(cmp_p* rec, FILE* fp);
