// What the keyword dispatchers and the developer console call of plan and
// elevation extraction.
//
// Results are RTNORM or RTERROR; the callers do not look at them.
#pragma once

#include "host/ads.h"

// The engine of the next extraction, set by the caller just before
// pl_ext_cmd: 0 the symbolic engine (zt_cmd PL_EXT_OLD), 1 the solid-profile
// engine (PL_EXT).
extern short pl_ext_engine;
// zt_cmd PL_EXT_OLD / PL_EXT in PLE drawings: the 2D views from the attached
// 3D models.
int pl_ext_cmd(short test_mode);
// zt_cmd DEL_VOID: erases the void inserts after a confirmation.
int del_void_cmd();
// zt_cmd CYL_CUT (also the console): a cutting cylinder along a picked pipe.
int cyl_cut_cmd();
// zt_ly LY_PLE: per-viewport layer visibility of a PLE drawing.
int ly_ple_cmd();
// The console's transform tests.
int trans_pt_test();
int trans_ucs_test();
int ucs_e_test();
