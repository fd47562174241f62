// The layer managers' dialogs over msel_table (filled by layers_cmd and
// ly_equ_cmd): RTNORM when the LAYER command of the listed states was sent
// and accepted, RTERROR on cancel or failure; and their action callbacks.
#pragma once

#include "host/ads.h"
#include "host/dcl.h"

int layers_dlg();
int eq_layer_dlg();
void layers_action(ads_callback_packet* cpkt);
void eq_layer_action(ads_callback_packet* cpkt);
