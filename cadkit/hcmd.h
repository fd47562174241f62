// Host commands for geometry: one wrapper per command, each sending the
// command with all its answers in the form of the build's host (Enter is an
// empty answer) and returning RTNORM when the host accepts it, else RTERROR.
// They check nothing else; callers test the drawing where they need to know
// that an entity was made.
//
// The wrappers that make a new entity (out argument "made") compare the
// drawing's last entity (ent_last) before and after the command: when it has
// not changed the result is RTERROR, else made gets the new last entity.
//
// Points are in the current UCS; numbers go as reals, points as 3D points,
// rotations of inserts and of the rotate commands as angle values (degrees),
// texts, options and names as strings.
#pragma once

#include "host/ads.h"

// "_-INSERT" name point "_XYZ" x y z rotation ("_X" in the ZWCAD 2020 build).
int insert_blk(const zt_char* name, const ads_point pt, double xs, double ys, double zs, double rot_deg);
// "_-XREF" "_A" file point "_XYZ" x y z rotation.
int xref_attach(const zt_char* file, const ads_point pt, double xs, double ys, double zs, double rot_deg);
// "_COPY" ent Enter from to (ZWCAD: then "_EXIT"); copy gets the host's last
// main entity.
int copy_ent(const ads_name ent, const ads_point from, const ads_point to, ads_name copy);
// "_ROTATE" ent Enter base angle; unit 1 degrees, 2 radians (sent as
// degrees); another unit gives RTERROR without a command.
int rotate_ent(const ads_name ent, const ads_point base, double angle, int unit);
int rotate_ss(const ads_name ss, const ads_point base, double angle, int unit);
// "_ROTATE3D" ent Enter p1 base angle, p1 being the base point 1000 units
// along X (axis "_X") or Y ("_Y"); another axis gives RTERROR.
int rotate3d_ent(const ads_name ent, const zt_char* axis, const ads_point base, double angle, int unit);
// "_EXTRUDE" ent Enter "_T" taper height (AutoCAD 2004-2006: height taper).
int extrude_taper(const ads_name ent, double height, double taper, ads_name made);
// "_EXTRUDE" ent Enter "_PATH" path.
int extrude_path(const ads_name ent, const ads_name path, ads_name made);
// "_REVOLVE" ent Enter "_X" 360.
int revolve_360(const ads_name ent, ads_name made);
// "_REGION" set Enter.
int make_region(const ads_name ss, ads_name made);
// "_SUBTRACT" A Enter B Enter.
int subtract_ss(const ads_name a, const ads_name b);
int subtract_ent(const ads_name a, const ads_name b);
// "_SOLPROF" set Enter "_YES" "_YES" "_YES", then one more command call
// without tokens. ZWCAD: two "_YES" and no further call; a refusal prints
// "\n***-cmd_solprof(): failed".
int solprof_ss(const ads_name ss);
// "_TEXT" point [height] rotation text; the height is sent only when the
// current style has no fixed height (fixed_height 0).
int draw_text(int fixed_height, const ads_point pt, double rot, double height, const zt_char* text);
int draw_text_j(int fixed_height, const zt_char* just, const ads_point pt, double rot, double height,
                const zt_char* text);
int draw_line(const ads_point p1, const ads_point p2);
int draw_circle(const ads_point centre, double radius);
int arc_center(const ads_point centre, const ads_point start, const ads_point end);
// "_BOX" "_CE" centre "_CU" side (ZWCAD 2021 and 2025: box_center with three
// equal sides).
int box_cube(const ads_point centre, double side);
int box_center(const ads_point centre, double length, double width, double height);
// "_CONE" / "_CYLINDER" centre radius height (ZWCAD 2020: radius "_A" and the
// centre raised by the height).
int draw_cone(const ads_point centre, double radius, double height);
int draw_cylinder(const ads_point centre, double radius, double height);
// A lofted solid between a circle of radius r1 at the origin and one of r2
// at (offset, 0, distance) of the UCS turned 90 degrees about Y. The UCS is
// turned back and the circles (and the ZWCAD 2020 guide line) are erased on
// every path; a loft that is refused or makes nothing gives RTERROR. The
// builds for AutoCAD 2004-2012 have no loft: RTERROR without a command.
int loft_circles(double r1, double r2, double distance, double offset, ads_name solid);
int zoom_center(const ads_point pt);
int zoom_prev();
int zoom_window(const ads_point c1, const ads_point c2);
// "_AREA" "_OBJECT" ent, then PERIMETER into out; RTNORM whenever the command
// was accepted.
int ent_perimeter(const ads_name ent, double* out);
// "_-RENAME" "_BLOCK" old new when the drawing has the block, else RTERROR
// without a command.
int block_rename(const zt_char* old_name, const zt_char* new_name);
