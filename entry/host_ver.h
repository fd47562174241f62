// The host version and platform: the year of the host version from the
// host's version variable (ACADVER on AutoCAD-like hosts, ZRXVERNUM on
// ZWCAD-like ones), the host suffix of the version banner, and the box that
// says the host version is not supported.
#pragma once

#include <cstddef>

#include "host/ads.h"

// The year of an ACADVER text by its first four characters ("16.0" 2004 ...
// "24.3" 2024); 0 for any other text.
short acadver_year(const zt_char* acadver);
// The year of a ZRXVERNUM text ("2025." 2025, "2021.0" 2021 ... ); never 0:
// a text the table does not name gives 2024.
short zrxvernum_year(const zt_char* zrxvernum);

// The name of the host's version variable of this build: "ACADVER", or
// "ZRXVERNUM" in the ZWCAD-like builds.
const zt_char* host_ver_var();
// The year of the version text of this build's variable.
short host_year_of(const zt_char* version_text);

// The banner's host suffix for a platform and year: 1 " - AutoCAD %d",
// 2 " - ZWCAD+%d" (" - ZWCAD %d" in the ZWCAD-like builds), 3
// " - CADMultiplus%d", 4 " - BricsCAD %d", other " - Undefined CAD". RTERROR
// when it does not fit out (capacity cap).
int host_suffix(short platform, short year, zt_char* out, size_t cap);

// The message and help key of the "host version not supported" box of a
// platform (1 to 4): RTNORM, or RTERROR for another platform.
int host_ver_box(short platform, int* msg, const zt_char** help_key);
