// How a result buffer holds its value, as the host releases it: the base
// routines use these so that what they store is what acutRelRb frees.
#pragma once

#include "host/ads.h"

// RTSTR when the buffer owns a text, RTBINARY when it owns a binary chunk,
// else the mapped type of the group code (dxf_restype).
short rb_kind(int type);
// Releases what the buffer owns (by its current type) and clears the value.
void rb_value_release(struct resbuf* rb);
// Stores a copy of text as the buffer's value by its current type: a text,
// or its code-page bytes for a binary chunk. RTNORM, or RTERROR when out of
// memory (the value is then empty).
int rb_value_put_text(struct resbuf* rb, const zt_char* text);
