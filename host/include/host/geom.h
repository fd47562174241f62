// The host's coordinate conversions and small geometric services.
#pragma once

#include "host/ads.h"
#include "host/host_api.h"

// Converts a point (disp 0) or a displacement (disp not 0) between
// coordinate systems. from and to are RTSHORT 0 WCS, 1 current UCS, 2 DCS of
// the current viewport, 3 PSDCS (only to or from DCS, in a floating
// viewport), an RTENAME for that entity's object coordinate system (the
// arbitrary-axis rule on its normal, group 210), or an RT3DPOINT normal.
// RTNORM, or RTERROR when a system is not valid now.
ZT_HOST_API int acedTrans(const ads_point pt, const struct resbuf* from, const struct resbuf* to, int disp,
                          ads_point result);
// The point at a distance and an angle (radians, in the XY plane) from a
// point; Z is kept.
ZT_HOST_API void acutPolar(const ads_point pt, ads_real angle, ads_real dist, ads_point result);
// The 3D distance between two points.
ZT_HOST_API ads_real acutDistance(const ads_point p1, const ads_point p2);
// The angle from p1 to p2 in the XY plane, radians 0 .. 2 pi.
ZT_HOST_API ads_real acutAngle(const ads_point p1, const ads_point p2);

#if ZT_HOST_PLATFORM == 2
#define zcedTrans acedTrans
#define zcutPolar acutPolar
#define zcutDistance acutDistance
#define zcutAngle acutAngle
#endif
