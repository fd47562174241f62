// The set-up of a drawing for the system's commands, run by zt_ini in every
// drawing: the drawing's kind from its folder, the project (one at a time),
// the project settings and the catalogue tables on a full start-up, the
// drawing name, the drawing variables, the application names, the check for
// application data of other programs, the line list and equipment index,
// the one anchor insert ZT_AP and its current-line defaults.
//
// The line list and the equipment index are rebuilt by the line and
// equipment commands too, after they change the drawing.
#pragma once

#include "catalogue/line_list.h"
#include "host/ads.h"

// Sets the drawing ldwg_curr up; first_call is 1 on a full start-up. In
// order: the folder name gives the kind (ISOE 2, PLE 1, SPOOLS 3, TIP 4,
// the P&ID module's KRM, SUPP and LINK refused; else 0, a 3D model drawing
// in the project folder itself), the project folder and code are fixed (a
// later drawing of another project is refused until the next full
// start-up), the project settings are read (first call), MESH_SOLID and
// the drawing-name length are checked, layer 0 is made current, the
// drawing variables are set, "3R-EZ" and "VORNEX-LUV" are registered, the
// application names of other programs are looked for (ZT_APPID), the line
// list and equipment index are built, duplicate anchors are erased (or a
// missing one inserted from the installation's ZT_AP.DWG), the catalogue
// tables are read (first call) and the anchor's current line is read when
// the project has pipe classes. RTNORM when the drawing is ready, and also
// when only the catalogue tables failed on a first call (the drawing stays
// not ready); RTERROR otherwise.
int dwg_setup(short first_call);

// Sets ATTREQ 0, AUNITS 0, ANGDIR 0, ANGBASE 0.0, UCSICON 1, DISPSILH 1,
// ISOLINES 4, EXTNAMES 1, INSUNITS and its default source and target from
// the project settings, EXPLMODE 0 (each written only when it differs), and
// asks to switch HANDLES on when it is off. RTERROR when a variable cannot
// be set or the user declines the handles.
int dwg_sysvars();

// Fixes the project in force: the project code, the project folder, its DBF
// folder and the sub-folders ISOE, SPOOLS, PLE, LINK, TIP and SUPP.
// RTERROR (nothing changed) when a folder would not fit.
int prj_folders_set(const zt_char* code, const zt_char* folder);
