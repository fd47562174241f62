// The system settings: the installation's table ZT_SET.DBF (interface
// language, web addresses, version), read on every full start-up into
// gen_def before the message table is loaded.
#pragma once

#include <cstddef>

#include "host/ads.h"

// The number of rows the system and project settings tables hold.
#define SET_ROW_COUNT 369

// The three numbers of this build's version, kept with the version banner;
// the version code made from them identifies the program version that the
// settings tables must match.
extern const short zt_version_words[3];
#define ZT_VERSION_CODE_CAP 5
// The four-character version code ("%02d%02d" of the first two numbers).
void version_code(zt_char (&out)[ZT_VERSION_CODE_CAP]);

// Reads path_zt's ZT_SET.DBF: exactly 369 live rows, a VERSION whose first
// four characters are the version code, then CURR_LANG, ZWCAD_FNTP,
// URL_HTML, URL_DOWN, URL_TUTOR, URL_VIDEO and PRJ_NAME into gen_def.
// Failures are alerted and printed with fixed English texts. RTNORM or
// RTERROR; the values read before a failure stay.
int load_system_setup();
