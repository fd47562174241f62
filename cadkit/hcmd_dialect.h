// The host dialect of the build: which forms the host commands take in this
// deliverable. Fixed by the build profile, never by the host found at run
// time.
#pragma once

// ZWCAD-like hosts.
#define HCMD_ZWCAD (ZT_HOST_PLATFORM == 2)
// The ZWCAD 2020 build (cones and cylinders by their end point, "_X" of
// "_-INSERT", loft along a guide line).
#define HCMD_ZWCAD_2020 (ZT_HOST_PLATFORM == 2 && ZT_HOST_VER_MAX == 2020)
// The ZWCAD 2021 and 2025 builds (cube as a box, no UCS icon refresh).
#define HCMD_ZWCAD_NEW (ZT_HOST_PLATFORM == 2 && ZT_HOST_VER_MIN >= 2021)
// The AutoCAD 2004-2006 build: the older UCS forms, "_EXTRUDE" without "_T".
#define HCMD_ACAD_OLD (ZT_HOST_PLATFORM == 1 && ZT_HOST_VER_MAX <= 2006)
// AutoCAD builds without lofted solids (2004-2012).
#define HCMD_NO_LOFT (ZT_HOST_PLATFORM == 1 && ZT_HOST_VER_MAX <= 2012)
