// Small helpers on the host's database objects: the extents of an entity,
// the extents of a 3D solid from its mass properties, the names of the
// drawing's layouts, and a test entry of the developer console.
//
// Results are RTNORM or RTERROR.
#pragma once

#include "base/dbft.h"
#include "host/ads.h"

// The geometric extents of the entity's object (world coordinates). RTERROR
// when the object cannot be found or has no extents; the points are then
// untouched.
int ent_extents(const ads_name ent, ads_real* pt_min, ads_real* pt_max);
// The corners of the extents that come with a 3D solid's mass properties.
// An entity that is not a 3D solid prints "\nObject not a solid": RTERROR.
int solid_massprop(const ads_name ent, ads_real* pt_min, ads_real* pt_max);
// Appends to t (defined by the caller with the field LAYOUT) one row per
// layout of the drawing whose name is not exactly "Model". RTNORM, also
// without rows when the drawing has no layouts; RTERROR when a row cannot
// be appended or set.
int layout_names(dbft* t);
// Changes nothing (the console's test entry): RTNORM.
int arx_stub(const ads_name ent);
