// The start-up of zt_ini: the full start-up in the first drawing (and again
// after every drawing has been closed), which reads everything that stays in
// memory while the plug-in is loaded, and the short path in every other
// drawing, which only finds the drawing's record and sets the drawing up.
// Also the small services the start-up uses: the plug-in's own file name,
// the Fonts folder (the time traces are in records/trace.h).
#pragma once

#include <cstdio>

#include "host/ads.h"
#include "records/trace.h"

// The version banner of this build, before cad_setup appends the host
// suffix.
#define ZT_BANNER ZT_T("VORNEX-Piping - V2024.0 - 2024.10.03")

// The body of zt_ini (args: its LISP argument list, the host's installation
// folder first). A full start-up when no open-drawing record exists:
// built-in texts of messages 73, 446, 936 and 1319, the host folder (first
// 348 characters, trailing blanks removed, ending with "\"), the module
// name, the current drawing's record, cad_setup; then (on both paths) the
// drawing set-up with first-call 1 on a full start-up and 0 otherwise.
// RTNORM when the drawing set-up returned RTNORM, else RTERROR. A missing or
// non-text argument is alerted.
int zt_ini_core(short expected_msgs, const struct resbuf* args);

// The host part of the full start-up, in this order: host version and
// platform, the remembered dialog positions, the installation folder from
// the registry (and the LUV module's, optional), the system settings, the
// message table, the dialog file, the host version check, the banner, the
// code-field widths, the Fonts folder, the agent text and the optional
// online check. RTNORM or RTERROR; until the message table is loaded the
// failures are reported with fixed English texts.
int cad_setup(short expected_msgs);

// Stores the plug-in's own file name (the deliverable's name with ".arx", or
// ".zrx" in the ZWCAD-like builds) in cad_def; RTNORM.
int module_name_set();
// The Fonts folder of the Windows folder into cad_def; RTERROR (after a
// Windows message box) when the Windows folder cannot be read.
int fonts_dir();


// zt_ini's own settings before the start-up: the two application names and
// the version banner.
void zt_ini_names_set();
