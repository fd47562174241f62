// Helpers shared by the view dialogs.
#pragma once

#include <cstddef>

#include "host/ads.h"

// Copies a tile value into a form field, cut to the field's capacity.
void view_text_cut(zt_char* out, size_t cap, const zt_char* in);
