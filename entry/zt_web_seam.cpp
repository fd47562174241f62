// The online version check as the start-up calls it.
#include "entry/zt_web_seam.h"

#include "entry/not_built.h"
#include "host/ads.h"

namespace {

zt_web_fn stand_in = nullptr;

int zt_web_not_built() { return not_built(ZT_T("zt_web")); }

}  // namespace

int zt_web_call() { return (stand_in ? stand_in : zt_web_not_built)(); }

void zt_web_seam_set(zt_web_fn fn) { stand_in = fn; }
