// The online version check that the full start-up runs when the system
// settings ask for it: the maker's version file is read and a newer version
// is announced.
//
// The check is not part of this build yet: until it is, the call says so on
// the command line and answers RTERROR (the start-up goes on whatever it
// answers). Tests put a function of their own in its place.
#pragma once

// RTNORM when the version file was read, else RTERROR.
typedef int (*zt_web_fn)();
int zt_web_call();

// Puts a function in place of the check; NULL gives the build's own back.
void zt_web_seam_set(zt_web_fn fn);
