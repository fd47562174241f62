// Inside the evaluator: construction records as exact shapes.
#pragma once

#include <TopoDS_Shape.hxx>

#include "host/db/db_internal.h"

// The shape of record r placed by its placement (in the world for an
// entity's record, in the parent's frame for an operand); false when the
// record makes no shape.
bool hsol_shape_of(const solid_rec& r, TopoDS_Shape* out);
