// Builds without the exact solid evaluator: nothing is evaluated.
#include "host/solid/solid_eval.h"

bool hsol_available() { return false; }
bool hsol_massprop(database*, int, const solid_rec&, double*, double*, double*) { return false; }
bool hsol_profile(database*, const std::vector<int>&, const double*, double, std::vector<hsol_edge>*,
                  std::vector<hsol_edge>*) {
  return false;
}
void hsol_cache_clear() {}
void hsol_cache_stats(long* made, long* hits) { *made = *hits = 0; }
bool hsol_profile_items(database*, const std::vector<hsol_item>&, const double*, double, std::vector<hsol_edge>*,
                        std::vector<hsol_edge>*) {
  return false;
}
void hsol_edge_points(const hsol_edge&, const double*, int, std::vector<double>& out) { out.clear(); }
