// The user coordinate system: one host command per UCS operation in the
// forms of the build's host, the named UCSs and the named view that the
// system keeps in a drawing, and the refresh of the UCS icon.
//
// Each command returns RTNORM when the host accepts it, else RTERROR; the
// UCS is then whatever the host left. Points are in the current UCS, angles
// in degrees.
//
// Named UCSs kept in drawings: VX (command frame; also the named view),
// _VX_AUX, _VX_AUX1, _VX_AUX_ISO, VX_PCLA, PL_PROJ, PL_UCS_EN, UCS_ISO_V,
// SUPP_PRJ. A name saved again replaces the older UCS of that name.
#pragma once

#include "host/ads.h"

int ucs_world();
int ucs_prev();
int ucs_view();
// New origin, axes kept.
int ucs_origin(const ads_point origin);
int ucs_object(const ads_name ent);
// Origin, a point on the X axis and a point in the XY plane; without the
// third point (NULL) the host's default (AutoCAD-like) or a computed point
// (ZWCAD-like, ucs_third_point).
int ucs_3pt(const ads_point origin, const ads_point px, const ads_point py);
// Rotation about "_X", "_Y" or "_Z" (exactly these names); another name is
// reported as an internal error and nothing is sent.
int ucs_axis(const zt_char* axis, double angle_deg);
// New Z axis through a point, from the origin given or (NULL) the current one.
int ucs_za(const ads_point origin, const ads_point pz);
// Saves the current UCS under the name, confirming the replacement when the
// UCS table has the name already.
int ucs_save(const zt_char* name);
int ucs_restore(const zt_char* name);
int save_ucs_vx();
int rest_ucs_vx();
// "_-VIEW" Save / Restore of the view VX; the restore gives the host's result.
void save_view_vx();
int rest_view_vx();
// Turns the UCS half round about its Y axis when the direction is not zero;
// a zero direction sends nothing and gives RTERROR.
int ucs_flip_y(const ads_point dir);
// Makes the host redraw the UCS icon: UCSICON toggled and put back, then the
// world UCS and the previous one. Returns the result of the last command
// sent. Nothing is done in the ZWCAD 2021 and 2025 builds (RTNORM).
int ucsicon_refresh();

// The third point of a three-point UCS that the ZWCAD-like host needs when
// the caller gives none: one unit to the left of the direction from the
// origin to the x-point, for directions along a world X or Y axis.
void ucs_third_point(const ads_point origin, const ads_point px, ads_point out);
