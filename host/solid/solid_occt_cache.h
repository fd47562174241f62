// Inside the evaluator: the cached exact shape of an entity's record.
#pragma once

#include <TopoDS_Shape.hxx>

#include "host/db/db_internal.h"

// The shape of entity idx (record r), made once per record text; null
// when the record makes no shape.
const TopoDS_Shape* hsol_cached_shape(database* d, int idx, const solid_rec& r);
