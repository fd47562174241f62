// The drawing set-up as the start-up calls it.
#include "entry/dwg_setup_seam.h"

#include "entry/dwg_setup.h"

namespace {

dwg_setup_fn stand_in = nullptr;

}  // namespace

int dwg_setup_call(short first_call) { return (stand_in ? stand_in : dwg_setup)(first_call); }

void dwg_setup_seam_set(dwg_setup_fn fn) { stand_in = fn; }
