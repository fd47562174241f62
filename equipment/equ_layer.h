// The layer of a new equipment item: "EE" and one more than the highest
// number in use, made with the colour EE_CO.
#pragma once

#include <cstddef>

#include "host/ads.h"

// cmd is the LAYER command sent ("_-LAYER" or "_LAYER"); the name goes to
// layer (capacity cap). RTERROR when the name cannot be formed or the host
// refuses the command.
int equ_layer_new(const zt_char* cmd, zt_char* layer, size_t cap);
