// The drawing's current-line defaults: the line that new components go to,
// as the anchor block ZT_AP keeps it. Held in each open-drawing record and
// read from and written to the anchor by the anchor code.
//
// This header holds only the record; the anchor's reader and writer add
// their operations elsewhere.
#pragma once

#include "host/ads.h"

struct line_ap_rec {
  zt_char line[40];    // line name, blank-padded to 35
  zt_char pcla[12];    // pipe class, blank-padded to 9
  zt_char icla[7];     // insulation class, blank-padded to 6
  zt_char d1[7];       // main diameter code, blank-padded to 6
  double gas_fl;       // gasket thickness
  double further;      // not held by the anchor
  double gap_bw;       // gap
  zt_char lylr[33];    // the line's layer ("LR" and a number)
  zt_char lycm[33];    // the layer of the line's components ("C" + lylr)
  zt_char pa[5];       // placement letter, "A" or "L"
  zt_char lr_ref[5];   // route reference letter: C, T, B, F or R
  zt_char line_prev[40];  // the line's name before a change (the register update finds its row by it)
};
