// What the entry point needs of the open-drawing records, served by the
// records of entry/ldwg.h.
#include "entry/ldwg_seam.h"

#include "entry/ldwg.h"
#include "host/ads.h"

void ldwg_seam_clear() { ldwg_free_all(); }

int ldwg_seam_find_curr() { return find_ldwg_curr(0); }

int ldwg_seam_drop() { return ldwg_drop(); }
