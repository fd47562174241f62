// The settings dialogs of isometric dimensions and the dialog of DIM_A:
// the dimension settings menu "iso_dim3" of the extraction dialog, the
// dimension points per component class with the switches of overall
// dimensions, weld marks, pipe-class change marks and insulation bands
// ("iso_dim_frm"), the text and layer settings ("set_txt" for dimensions)
// and DIM_A's own dialog "iso_dim1". A change is in force in memory from
// OK on and is written into the project settings rows ISO_DIM_ (in place)
// when FL_WRT_SET allows it and the user confirms.
#pragma once

#include "host/ads.h"
#include "host/dcl.h"

// RTNORM on OK, RTERROR on cancel.
int dlg_iso_dim3();
// RTNORM on OK (written or not), RTERROR on cancel, for a class table the
// dialog cannot fill or a write that fails.
int dlg_iso_dim_frm();
void iso_dim_frm_action(ads_callback_packet* cpkt);
// The dimension text settings under the title; RTERROR also when no arrow
// drawing "ISO_A*.DWG" lies in the symbol folder.
int dlg_iso_dim_txt(const zt_char* title);
// DIM_A's dialog: choice 1 window, 2 whole sheet, 3 two points or
// reference point (in and out). RTNORM on OK.
int dlg_iso_dim1(int* choice);
// The callback of iso_dim1 and iso_dim3.
void iso_dim_menu_action(ads_callback_packet* cpkt);
// Offers to erase the dimensions on the dimension layer and on its
// insulation layer.
void dim_old_erase();
