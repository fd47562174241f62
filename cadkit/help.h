// The help windows: every row of the installation's help table ZT_HLP_G.DBF
// whose KEY begins with a help key, in file order, in the interface
// language's column MSG_<lang>, shown in a list viewer. win_help_v adds the
// online tutorial and video pages of a dialog.
//
// Links are built with the interface language in lower case:
//   tutorial  "%szt%s/html/zt%s%s.htm"  (URL_TUTOR, lang, lang, suffix)
//   video     "%szt%s%s.htm"            (URL_VIDEO, lang, suffix)
#pragma once

#include <cstddef>

#include "host/ads.h"

#define HELP_LINK_CAP 251  // a link of up to 250 characters

// The help window "win_help" of a key, titled with message 97 and the title
// text. A key without rows shows an empty window. A missing help table is
// printed after message 445 and shown in a box (title message 446, text
// message 23 and the path); a table that cannot be read shows message 463.
void win_help(const zt_char* help_key, const zt_char* title);
// The same in "win_help_v", whose Tutorial and Video buttons open the pages
// of the given suffixes (such as "_c06" and "_06_02"); a suffix that is NULL
// or empty disables its button.
void win_help_v(const zt_char* help_key, const zt_char* title, const zt_char* tut_suffix, const zt_char* vid_suffix);

// The tutorial and video links of a page suffix (RTERROR when a link would
// not fit cap; out is then empty).
int help_tut_link(const zt_char* suffix, zt_char* out, size_t cap);
int help_vid_link(const zt_char* suffix, zt_char* out, size_t cap);
