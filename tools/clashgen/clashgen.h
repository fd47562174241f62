// The clash grid: n boxes of side CLASHGEN_SIDE whose insertion points lie
// on a grid of spacing CLASHGEN_STEP (far apart), except that the boxes of
// a cluster share one grid point, each a little higher than the one before,
// so that every pair inside a cluster overlaps and no other pair does. The
// clusters are sized so that the candidate pairs come as close to the
// asked share of all n(n-1)/2 pairs as whole clusters allow.
#pragma once

#include <array>
#include <vector>

#define CLASHGEN_SIDE 10.0
#define CLASHGEN_STEP 100.0

struct clashgen_layout {
  std::vector<std::array<double, 3>> pts;  // insertion points, in order
  long long candidates = 0;                // pairs that overlap
  long long pairs = 0;                     // n(n-1)/2
};

// share: 0 to 1 (0.01 for 1 %). n below 1 gives an empty layout.
clashgen_layout clashgen_make(int n, double share);
