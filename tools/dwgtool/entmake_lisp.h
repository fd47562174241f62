// The drawing tool's LISP functions: (entmake LIST) and (regapp NAME), as
// the host's LISP has them, for drawing sources run by the tool.
#pragma once

#include "host/ads.h"

// Defines entmake and regapp as built-in LISP functions.
void dwgtool_lisp_install();

// An entity data list as LISP gives it to a function (RTLB, code, RTDOTE,
// value, RTLE ...; a point as a code followed by its numbers; extended data
// as (-3 ("APP" (code . value) ...))) turned into the host's entity list
// (one result buffer per group, typed by its code). NULL with *why set when
// the list is malformed. The caller releases the list.
struct resbuf* dwgtool_ent_list(const struct resbuf* args, const char** why);
