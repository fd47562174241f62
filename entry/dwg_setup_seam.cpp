// The drawing set-up as the start-up calls it.
#include "entry/dwg_setup_seam.h"

#include "entry/not_built.h"
#include "host/ads.h"

namespace {

dwg_setup_fn stand_in = nullptr;

int dwg_setup_not_built(short) { return not_built(ZT_T("dwg_setup")); }

}  // namespace

int dwg_setup_call(short first_call) { return (stand_in ? stand_in : dwg_setup_not_built)(first_call); }

void dwg_setup_seam_set(dwg_setup_fn fn) { stand_in = fn; }
