// The online version check of the full start-up: the first bytes of the
// maker's version file are read through the Windows internet functions and
// compared with the installed version; a newer version is announced in a
// box whose Browse button opens the news page.
//
// Inputs (system settings, gen_def): the download address URL_DOWN and its
// test switch (VALUE_N 1: the test folder's file and a trace line for every
// step), the web address URL_HTML and its request mode (VALUE_N 1: a secure
// request that bypasses every cache), the comparison switch (VERSION's
// VALUE_N), the installed version (VERSION's first 6 characters), the
// interface language; and the agent text of the start-up (cad_def.agent).
#pragma once

#include "host/ads.h"

// RTNORM when the version file was read (also when no newer version exists
// and when the comparison switch is 0); RTERROR when the internet handle,
// the request or the read fails, when fewer than 6 bytes arrive or when the
// server answers with a web page ("**ERROR- Online Version File not Found"
// is printed; nothing else of a failure is shown).
int zt_web();
