// The redefinition of a drawing's primitive and ELBOW blocks in the
// representation that MESH_SOLID holds at the time of the call (SOLID-SURF,
// and the solid-model export with MESH_SOLID 2).
#pragma once

#include <cstddef>

#include "host/ads.h"

// Walks the whole block table and hands every block but "LINE", "EQUIP",
// "ZT_AP", "VOID_3D", "W~TEMP*", "*U*" and those of attached drawings to
// prim_blk_rebuild. RTNORM at the end of the table; RTERROR only for an
// entry without a name. The single results are not passed on.
int sol_surf_blocks();
// One block: the seed blocks BOX, CYL, FLG, SOC, CONE*, HESPH* and TRCN*
// by their builders (*other 0), any other by elbow_blk_rebuild (*other 1).
int prim_blk_rebuild(const zt_char* name, short* other);
// The 3D definition of an ELBOW component block built again from its
// script at its first usable insert on a layer "CLR*" or "EE*". RTNORM
// also for a block that is no ELBOW block or whose code the catalogue
// lacks ("\n**lcc=<code>-"); RTERROR when no insert lies on such a layer
// or none could be used.
int elbow_blk_rebuild(const zt_char* name);
// The name with every character that the host's selection filters read as
// a wildcard ("#", "@", ".", "*", "?", "~", "[", "]", "-", ",", "`")
// escaped by "`", so that a filter on it matches that name only. RTERROR
// (out empty) when it does not fit cap.
int wild_escape(const zt_char* name, zt_char* out, size_t cap);
