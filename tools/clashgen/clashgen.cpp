// The clash-grid generator.
#include "clashgen.h"

#include <cmath>

clashgen_layout clashgen_make(int n, double share) {
  clashgen_layout out;
  if (n < 1) return out;
  out.pairs = (long long)n * (n - 1) / 2;
  const long long target = (long long)std::llround(share * (double)out.pairs);
  // Clusters of k boxes give k(k-1)/2 candidates each: k is the smallest
  // size whose n/k clusters could reach the target.
  long long k = 2;
  while (k < n && (n / k) * (k * (k - 1) / 2) < target) k++;
  std::vector<int> sizes;
  long long got = 0, left = n;
  while (left >= k && got + k * (k - 1) / 2 <= target) {
    sizes.push_back((int)k);
    got += k * (k - 1) / 2;
    left -= k;
  }
  // One smaller cluster for the rest of the target, then single boxes.
  long long s = 1;
  while (s < left && got + (s + 1) * s / 2 <= target) s++;
  if (s > 1) {
    sizes.push_back((int)s);
    got += s * (s - 1) / 2;
    left -= s;
  }
  for (; left > 0; left--) sizes.push_back(1);
  out.candidates = got;
  const int side = (int)std::ceil(std::cbrt((double)sizes.size()));
  for (size_t c = 0; c < sizes.size(); c++) {
    const double x = CLASHGEN_STEP * (double)(c % side), y = CLASHGEN_STEP * (double)((c / side) % side),
                 z = CLASHGEN_STEP * (double)(c / ((size_t)side * side));
    for (int m = 0; m < sizes[c]; m++) out.pts.push_back({x, y, z + 0.01 * m});
  }
  return out;
}
