// Application data of other programs: the registered application names of
// the drawing that belong to neither the system ("3R-EZ", "VORNEX-LUV") nor
// the host ("ACAD", "Acad", "AcAec", "AcDb", "ACA_" ...), listed and offered
// for a clean-up, and the clean-ups themselves.
//
// The clean copy of a drawing is "<project folder>\<drawing name>_.dwg".
#pragma once

#include <cstdint>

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

// The options dialog "appid_opt": on OK *choice 0 to 3 from the radio
// button selected (rb1 to rb4); Cancel gives 0 (no clean-up). RTERROR (choice unchanged)
// when the dialog cannot be opened.
int appid_opt_dlg(int* choice);
// Its callback: a key rb1 .. rb4 becomes the choice text (client data);
// "help" shows the help of "appid_opt".
void appid_opt_action(ads_callback_packet* cpkt);

// Writes the system's objects (and, on request, objects the user picks) to
// the clean copy with the host's WBLOCK. RTNORM or RTERROR.
int appid_cle();
// Purges the application names that no object uses, strips the data of
// every other program (names neither the system's own nor beginning
// "ACAD") from every entity of the drawing and writes the whole drawing to
// the clean copy; with a sub-folder name the copy is
// "<project folder>\<sub>\<drawing name>.dwg". Solids, regions and bodies
// are never changed: each is reported once per foreign application. An
// existing copy is replaced only after Yes. Also the command of zt_cmd
// APPID_CLN. RTNORM or RTERROR (an empty drawing shows box 448/1106).
int appid_cln(const zt_char* sub);
// Erases every object that is not the system's and that the user did not
// add, purges all unused names and saves the drawing as the clean copy; the
// open drawing then is the copy. An existing copy is replaced only after
// Yes. RTNORM or RTERROR.
int appid_saveas();
// Strips the data of every registered application, the system's own
// included, from the entities of the selection (the objects of an
// isometric symbol block about to be defined under the block name). With
// print set each application and each cleaned entity are printed. An
// insert of that block itself ends it with the box 446/1202 ("iso_def4"):
// RTERROR, as for an insert without a block name.
int appid_strip_blk(const ads_name ss, int16_t print, const zt_char* block);

// Adds the system's objects of the drawing to the target set: the anchor,
// the line definitions and route entities, the components and the
// equipment; then asks whether the user wants to add objects (message 1429).
// RTNORM, also when the user declines; RTERROR when a set cannot be added.
int appid_own_sel(ads_name target);
