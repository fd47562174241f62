// The online version check as the full start-up calls it: the check of
// entry/zt_web.h, or a function that tests put in its place. The start-up
// goes on whatever it answers.
#pragma once

// RTNORM when the version file was read, else RTERROR.
typedef int (*zt_web_fn)();
int zt_web_call();

// Puts a function in place of the check; NULL gives the build's own back.
void zt_web_seam_set(zt_web_fn fn);
