// The entity-chain walk with its loop guard.
#include "cadkit/ent_chain.h"

#include <cstdint>
#include <functional>
#include <unordered_set>
#include <utility>

#include "host/db.h"

namespace {

struct name_hash {
  size_t operator()(const std::pair<intptr_t, intptr_t>& p) const {
    return std::hash<intptr_t>()(p.first) * 31u + std::hash<intptr_t>()(p.second);
  }
};

}  // namespace

int ent_chain_walk(ent_chain_fn visit, void* data, int* looped, ads_name again) {
  if (looped) *looped = 0;
  ads_name e;
  if (acdbEntNext(nullptr, e) != RTNORM) return RTERROR;
  return ent_chain_walk_from(e, visit, data, looped, again);
}

int ent_chain_walk_from(const ads_name first, ent_chain_fn visit, void* data, int* looped, ads_name again) {
  if (looped) *looped = 0;
  ads_name e = {first[0], first[1]};
  std::unordered_set<std::pair<intptr_t, intptr_t>, name_hash> seen;
  for (;;) {
    if (!seen.insert({e[0], e[1]}).second) {
      if (looped) *looped = 1;
      if (again) {
        again[0] = e[0];
        again[1] = e[1];
      }
      return RTERROR;
    }
    if (visit && visit(e, data) != RTNORM) return RTERROR;
    ads_name next;
    if (acdbEntNext(e, next) != RTNORM) return RTNORM;
    e[0] = next[0];
    e[1] = next[1];
  }
}
