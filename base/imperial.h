// Imperial length texts for projects that annotate in inches or feet.
//
// Lengths come in millimetres (1 inch = 25.4 mm, 1 foot = 304.8 mm). The
// inch mark is the double quote, the foot mark the apostrophe. Modes:
//   1  inches with a fraction, no mark            38.1 mm   -> 1 1/2
//   2  the same followed by the inch mark          38.1 mm   -> 1 1/2"
//   3  feet and inches with a fraction and marks   1028.7 mm -> 3'-4 1/2"
//   4  feet and decimal inches with marks          1028.7 mm -> 3'-4.50"
// Fractions are steps of 1/8, 1/16 or 1/32 inch, written reduced (1/4, not
// 4/16). Whole numbers are 16-bit integers.
//
// A negative length carries its sign in front of the text, also when its
// whole part is 0 (-12.7 mm in mode 1 is -1/2); a text that rounds to zero
// ("0", "0"") has no sign.
#pragma once

#include <cstddef>

#include "host/ads.h"

// The nearest fraction of a step s (8, 16 or 32) for a fraction f between 0
// and 1, into out of capacity cap: empty when f is at most half a step
// (no fraction) or above 1 less half a step, in which case *w moves one unit
// away from zero (w - 1 when w is negative, else w + 1). RTNORM; RTERROR
// for f above 1 (nothing written), for a step other than 8, 16 or 32 or a
// text that does not fit cap (out empty).
int fraction_text(short* w, double f, int s, zt_char* out, size_t cap);
// The text of a length v in millimetres in the mode (1 to 4) with the
// fraction step s, into out of capacity cap. RTNORM; RTERROR, with out
// empty, for a mode other than 1 to 4, a length that is not a finite number
// or whose whole inches (modes 1, 2) or feet (modes 3, 4) do not fit a
// 16-bit number, or a text that does not fit cap. A bad step gives the text
// without its fraction.
int mm_to_imperial(double v, int mode, int s, zt_char* out, size_t cap);
