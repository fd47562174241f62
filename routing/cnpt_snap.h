// The dialog of the connection-point snap (snap_cnpt, routing/routing.h):
// the end type of connection 1 of a component without a pipe class.
#pragma once

#include "host/ads.h"
#include "host/dcl.h"
#include "records/cmp_p.h"

// "popup_1" over the end types of tend, "RF" proposed (else the first
// row): on OK the chosen END goes into slot 1 of the record's end, RTNORM;
// Cancel or a missing dialog (message 276 printed): RTERROR.
int end_pop(cmp_p* cur);
// Its callback: "pop1" keeps the chosen index, "help" the help "end_set".
void end_pop_action(ads_callback_packet* cpkt);
