// Going back to how the drawing stood when a command began, for a command
// that an allocation failure ends: a mark in the host's undo ("_UNDO" "_M")
// at the start, with the tokens of "_UNDO" "_B" built there as well, so
// that going back needs no allocation when none can be had any more.
#pragma once

#include "cadkit/alloc_watch.h"
#include "host/ads.h"

struct undo_mark {
  struct resbuf* back;  // "_UNDO" "_B"; null: no mark was set
  alloc_watch watch;    // the allocations failed since the mark
};

// The mark, and the watch on allocations from here on. RTERROR when the
// tokens could not be built (nothing is marked); a host that refuses the
// mark leaves the work without a way back, and RTNORM.
int undo_mark_set(undo_mark* u);
// 1 when an allocation failed since the mark.
int undo_mark_failed(const undo_mark* u);
// The end of the work: when an allocation failed since the mark, the
// drawing goes back to it (what the work made, changed and erased is
// undone) and RTERROR; else RTNORM and the mark stays in the host's undo.
// The tokens are freed either way.
int undo_mark_end(undo_mark* u);
