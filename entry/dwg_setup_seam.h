// The drawing set-up that zt_ini runs in every drawing after the start-up:
// it fixes the drawing's kind and project, loads the project settings and
// the catalogue tables on the first call, and marks the drawing ready.
//
// The call goes to dwg_setup (entry/dwg_setup.h); tests of the start-up
// alone put a function of their own in its place.
#pragma once

// first_call: 1 on a full start-up, 0 otherwise. Works on ldwg_curr, which
// the start-up has set. RTNORM when the drawing was set up (or only its
// catalogue tables failed on the first call), else RTERROR.
typedef int (*dwg_setup_fn)(short first_call);
int dwg_setup_call(short first_call);

// Puts a function in place of the set-up; NULL gives the build's own back.
void dwg_setup_seam_set(dwg_setup_fn fn);
