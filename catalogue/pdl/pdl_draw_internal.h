// Small drawing helpers that the seed blocks, the primitives, the transforms
// and the block builder share (not a public header).
#pragma once

#include <cstdint>

#include "catalogue/pdl/pdl_build.h"
#include "host/ads.h"

// The drawing's last main entity into out; false when the drawing is empty.
bool pdl_last_main(ads_name out);
// After a host command with result rc: RTNORM with made set when the
// drawing's last main entity is no longer before (had: whether the drawing
// had one before the command); RTERROR when the command failed or made
// nothing.
int pdl_made_after(int rc, const ads_name before, bool had, ads_name made);
// The seeds' common start: layer "0" thawed, on and current, colour BYLAYER.
int pdl_seed_layer0();
// A script real truncated to an integer, held within the 32-bit range (a
// value beyond it, or not a number, gives the nearest end or 0).
int32_t pdl_trunc(double v);
// The current MESH_SOLID setting of the project.
int16_t pdl_mesh_solid();
