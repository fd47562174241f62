// Application data of other programs: the registered application names of
// the drawing that belong to neither the system ("3R-EZ", "VORNEX-LUV") nor
// the host ("ACAD", "Acad", "AcAec", "AcDb", "ACA_" ...), listed and offered
// for a clean-up, and the clean-ups themselves.
//
// The clean copy of a drawing is "<project folder>\<drawing name>_.dwg".
#pragma once

#include "host/ads.h"
#include "host/dcl.h"

// Lists the other programs' application names on the command line with
// their count. When there are more than the project tolerates (ZT_APPID's
// VALUE_R) they are shown in the list dialog "appid_list" and, in a 3D model
// or typical-arrangement drawing, the clean-ups of the dialog "appid_opt"
// are offered. *choice becomes the clean-up that ran (1 strip the data in
// place and write a clean copy, 2 write a clean copy of the system's
// objects, 3 reduce the drawing and save it as the clean copy); it is set
// back to 0 when the chosen clean-up fails, and stays untouched unless the
// options dialog ran. RTNORM; RTERROR only when the list cannot be built or
// an application entry has no name.
int appid_pur_cmd(int* choice);

// The options dialog "appid_opt": *choice 0 to 3 from the radio button
// selected when the dialog closes (rb1 to rb4). RTERROR (choice unchanged)
// when the dialog cannot be opened.
int appid_opt_dlg(int* choice);
// Its callback: a key rb1 .. rb4 becomes the choice text (client data);
// "help" shows the help of "appid_opt".
void appid_opt_action(ads_callback_packet* cpkt);

// Writes the system's objects (and, on request, objects the user picks) to
// the clean copy with the host's WBLOCK. RTNORM or RTERROR.
int appid_cle();
// Purges the registered application names and strips the other programs'
// data from every entity; app is an application name or NULL for none. Also
// the command of zt_cmd APPID_CLN. Not part of this build: says so under
// the keyword APPID_CLN, RTERROR.
int appid_cln(const zt_char* app);
// Erases every object that is not the system's, purges and saves the
// drawing as the clean copy. Not part of this build: says so, RTERROR.
int appid_saveas();

// Adds the system's objects of the drawing to the target set: the anchor,
// the line definitions and route entities, the components and the
// equipment; then asks whether the user wants to add objects (message 1429).
// RTNORM, also when the user declines; RTERROR when a set cannot be added.
int appid_own_sel(ads_name target);
