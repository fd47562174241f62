// No open-drawing records exist in this build yet.
#include "entry/ldwg_seam.h"

#include "host/ads.h"

void ldwg_seam_clear() {}

int ldwg_seam_find_curr() { return RTERROR; }

int ldwg_seam_drop() { return RTERROR; }
