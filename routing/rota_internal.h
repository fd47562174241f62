// What the two rotation commands share (not a public header).
#pragma once

#include "host/ads.h"

// The pick of the object to turn (prompt message 1265), highlighted, and
// the selection of its companions (message 1266): a selection becomes the
// set used (*set 1, *made true: the caller frees it), the picked object
// added unless it is a member. RTERROR when nothing was picked or the add
// is refused (the selection is then freed again).
int rota_pick(ads_name ent, ads_name ss, short* set, bool* made);
// Highlights the set (without ask its first member becoming the entity)
// or the entity alone.
int rota_targets(ads_name ent, const ads_name ss, short ask, short set);
// Removes the highlight and frees a set the command made.
void rota_end(const ads_name ent, ads_name ss, short set, bool made);
