// The walk along the drawing's chain of entity records (acdbEntNext from
// the first entity), which also finds a damaged chain: an entity that comes
// a second time, whether it is its own successor or closes a longer cycle.
#pragma once

#include "host/ads.h"

// Calls visit (may be NULL) with each entity in chain order until the chain
// ends or visit returns something other than RTNORM. RTNORM when the chain
// ended; RTERROR when the drawing has no entity, a visit stopped the walk or
// an entity came a second time. *looped (may be NULL) is 1 in the last case
// and `again` gets the first entity seen twice.
typedef int (*ent_chain_fn)(const ads_name ent, void* data);
int ent_chain_walk(ent_chain_fn visit, void* data, int* looped, ads_name again);
// The same walk from the given entity on (the first entity of a block
// definition, say): its successors until the host gives none.
int ent_chain_walk_from(const ads_name first, ent_chain_fn visit, void* data, int* looped, ads_name again);
