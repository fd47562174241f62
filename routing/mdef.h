// Components defined by hand (zt_cmd MDEF, mdef_cmd in routing/routing.h):
// objects that the designer drew become the block of a catalogue code. The
// designer chooses the code, the line, the base point, the connection points
// with their diameters, the parameters and the interference values, and
// selects the objects; the block "<code key>-M-..." is defined from them,
// its first object carrying the connection data, and inserted in their
// place with the data of a placed component.
#pragma once

#include <cstddef>

#include "host/ads.h"

struct cmp_p;

// Capacity of a manual block name (the host's names hold 255 characters).
#define MDEF_NAME_CAP 256

// The block name of a manual component: the code key, "-M-", the handle of
// the first selected object, the first parameter between hyphens ("-250-"),
// the display diameters of connections 1 and 2 (the second empty without a
// second connection), the rating and the ends of connections 1 and 2 without
// their trailing blanks. RTERROR (out empty) when the name does not fit.
int mdef_block_name(const cmp_p* rec, const zt_char* handle, zt_char* out, size_t cap);
