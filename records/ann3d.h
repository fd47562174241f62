// The 3D-annotation code table: the 19 kinds of 3D annotation of the model,
// each with its code, label and defaults (position, switches, offsets, form
// and locks), filled from the project settings rows named with a prefix
// ("3D_A_") and a kind's code. Read by the annotation set-up dialogs and the
// annotation commands. Also the 3D annotation settings (layer, text sizes
// and style, leader line) that the project-settings loader fills.
#pragma once

#include <cstdint>

#include "base/dbft.h"
#include "host/ads.h"
#include "records/globals.h"

#define ANN3D_KINDS 19
// The kinds 1 to 19 (entry 0 holds no kind).
extern ann_kind ann3d_tab[ANN3D_KINDS + 1];
// The number of kinds offered in the annotation set-up list: 13.
extern short ann3d_offered;

// Fills the table from the settings table t: the codes and labels (message
// texts, so the message table must be loaded), the X and Y rows of kinds 1
// to 12, the single rows of kinds 13 to 18, and 3D_ANN_CR into the first
// number of kind 1. RTERROR as soon as a row is missing (the row reader has
// reported it; the kinds filled before stay filled); else RTNORM. Fields no
// step names keep their values.
int ann3d_codes_load(dbft* t, const zt_char* prefix, const zt_char* file);

// The 3D annotation settings (rows 3D_ANN_LY ... 3D_ANN_LL).
struct ann3d_set_rec {
  zt_char ly[33];  // 3D_ANN_LY: the annotation layer
  int32_t ly_n;
  double ly_r;
  double th;       // 3D_ANN_TH: text height
  double tw;       // 3D_ANN_TW: width factor
  double ti;       // 3D_ANN_TI
  zt_char ts[33];  // 3D_ANN_TS: text style
  zt_char ll[33];  // 3D_ANN_LL: leader line
  int32_t ll_n;
};
extern ann3d_set_rec ann3d_set;
