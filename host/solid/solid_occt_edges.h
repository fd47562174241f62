// Inside the evaluator: profile edges cleaned as the host shows them.
#pragma once

#include <vector>

#include "host/solid/solid_eval.h"

// Leaves out hidden edges that lie under visible ones or under hidden ones
// already kept, and joins straight pieces on one line; n is the view
// direction, tol the distance under which points coincide.
void hsol_clean_profile(std::vector<hsol_edge>& visible, std::vector<hsol_edge>& hidden, const double n[3],
                        double tol);
