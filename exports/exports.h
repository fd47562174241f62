// What zt_cmd and the developer console call of exports and reports.
//
// Every entry answers that it is not available in this build
// (records/cmd_entry.h) until its command lands. Results are RTNORM or
// RTERROR, and -1 where said; the callers use them as said.
#pragma once

#include <cstdio>

#include "host/ads.h"

// zt_cmd REPO: the 3D model report to report_path and its faults into the
// open error list; echo 1 also prints the section lines.
int repo_report(FILE* err_list, const zt_char* report_path, short echo);
// The current drawing's 3D model report "<DBF folder>\<drawing>.ZT1" with
// its log "<drawing's folder>\<drawing>.ERR", written silently after line
// and equipment commands; a log that cannot be opened gives up without a
// message. Its callers do not look at the result.
int zt1_write();
// The console: the drawing's component table file.
int ztn_write();
// zt_cmd NAV_EXPORT, PDMS_EXPORT (interactive 1, or 0 when called with a
// second LISP argument). NAV_EXPORT gives -1 when the user declined one of
// its questions.
int nav_export(short interactive);
int pdms_export(short interactive);
// zt_cmd ZT_SOLID (-1 when the user declined one of its questions) and
// SOLPROF (also the console).
int zt_solid_cmd();
int solprof_cmd();
// zt_cmd PCF_EXPORT: the PCF files of the chosen lines.
int pcf_export();
