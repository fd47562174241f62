// What the entry point needs of the open-drawing records (entry/ldwg.h):
// emptying the list at initialisation, and finding (never creating) the
// record of the current drawing and dropping it when the host unloads the
// drawing.
#pragma once

// Frees every record and empties the list.
void ldwg_seam_clear();
// RTNORM when the current drawing has a record (it becomes the current
// record), RTERROR when it has none or cannot be identified.
int ldwg_seam_find_curr();
// Removes the current record from the list and frees it: RTNORM, or RTERROR
// when there is none.
int ldwg_seam_drop();
