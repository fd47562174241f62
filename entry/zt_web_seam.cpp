// The online version check as the start-up calls it.
#include "entry/zt_web_seam.h"

#include "entry/zt_web.h"

namespace {
zt_web_fn stand_in = nullptr;
}  // namespace

int zt_web_call() { return (stand_in ? stand_in : zt_web)(); }

void zt_web_seam_set(zt_web_fn fn) { stand_in = fn; }
