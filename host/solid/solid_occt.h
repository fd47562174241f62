// Inside the evaluator: construction records as exact shapes.
#pragma once

#include <TopoDS_Shape.hxx>

#include "host/db/db_internal.h"

// The shape of record r placed by its placement (in the world for an
// entity's record, in the parent's frame for an operand); false when the
// record makes no shape.
bool hsol_shape_of(const solid_rec& r, TopoDS_Shape* out);

// A shape carried by a placement (rows of a 3x4 matrix); false for one
// that flattens it.
bool hsol_placed(const TopoDS_Shape& s, const double m[12], TopoDS_Shape* out);
