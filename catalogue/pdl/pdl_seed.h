// The seed blocks: the unit shapes that component bodies are built from
// (cylinder, box, cone, half sphere, truncated cone), defined in the drawing
// the first time a script line asks for one, as surfaces when the project
// setting MESH_SOLID is 1 and as solids otherwise; the mesh density of the
// ruled and revolved surfaces by the size of the component; and the solid of
// an eccentric truncated cone.
//
// Every seed but the truncated cone is drawn on layer "0" with colour
// BYLAYER, which stay current afterwards; the truncated cone takes the
// current layer and colour. A seed block is defined with "_-BLOCK" (an
// existing block of the name is redefined, answering "_Y"). Results are
// RTNORM or RTERROR; a failed host command ends the seed at once, the block
// left as it was.
#pragma once

#include <cstdint>

#include "host/ads.h"

// The density pair by the outside diameter of the diameter code: up to 115
// (STD_1, STE_1), up to 275 (STD_2, STE_2), above (STD_3, STE_3), each pair
// taken only when both settings are at least 1, else 6 6, 8 6 and 10 8. With
// use_table 0 the pair is taken as given. In every case SURFTAB1 is set to
// *first and its old value put into *old_st1; *second is only given back.
// A diameter without an outside diameter fails with nothing changed.
int surftab_by_diam(const zt_char* diam, int use_table, int32_t* old_st1, int32_t* first, int32_t* second);

// "CYL", "FLG" or "SOC": a cylinder of radius 1000 and length 1 along +X
// from the origin. Any other name: RTERROR.
int seed_cyl(const zt_char* name);
// "BOX": the unit cube, X and Y from -0.5 to 0.5, Z from 0 to 1.
int seed_box();
// CONE_<n>: a cone of base radius 1 in the YZ plane and apex (1, 0, 0), the
// block's base point; the surface takes the SURFTAB1 in force.
int seed_rulesurf(const zt_char* name);
// HESPH_<n>: a half sphere of radius 1, the flat face on the YZ plane, the
// pole at (1, 0, 0). The surface form needs n (from the seventh character)
// as an integer.
int seed_hesph(const zt_char* name);
// The truncated cone of the name: along +X from radius d1 at the origin to
// radius d2 at x = h, the second circle e off the axis. segments below 1
// take the density from the diameter code. With MESH_SOLID 2 and |e| above
// 0.1 a loft between the two circles.
int seed_trcn(const zt_char* name, double d1, double d2, double h, double e, int segments, const zt_char* diam);
// Rebuilds the truncated-cone block from its name TRCN<d1>-<d2>-<h>-<e>
// with 24 segments; a name whose d1, d2 or h is 0 (or missing) builds
// nothing and succeeds.
int prim_blk_from_name(const zt_char* name);
// The solid of an eccentric truncated cone (radii d1 and d2, length h,
// offset e, all above 0) as the intersection of an elliptic cone and a box;
// *solid gets it.
int trnc_sol_build(double d1, double d2, double h, double e, ads_name solid);
