// Line data applied to placed components: the second option of LINE_CH.
// The user chooses which of the line's data to apply (first diameter, pipe
// class, insulation class, gasket thickness, gap) and their values in
// "cmp_mod", selects components of the line, and each is looked up again in
// the pipe class and rebuilt, or only has its code rewritten when just the
// insulation class changes. The line's definition, the line list and the
// register are not changed here.
#pragma once

#include <cstddef>

#include "host/ads.h"
#include "host/dcl.h"
#include "records/cmp_p.h"
#include "records/line_ap.h"

// The five apply switches of "cmp_mod", each "0" or "1".
struct line_tog {
  zt_char diam[2], pcla[2], icla[2], gas[2], gap[2];
};

// Changes the components of the line rec (its name and component layer
// lycm; the values whose switches are chosen replace the record's own):
// RTNORM after the count is reported, RTERROR when the dialog is cancelled,
// nothing usable is selected or a connection's diameter is not given (the
// components done before stay changed).
int cmp_line_apply(line_ap_rec* rec);

// "cmp_mod": the switches and the new values. Accepted: the record holds
// the chosen values of the switches that are on, tog the switches, RTNORM.
// Cancelled: RTERROR, the record unchanged.
int dlg_cmp_mod(line_ap_rec* rec, line_tog* tog);
void cmp_mod_action(ads_callback_packet* cpkt);

// "diam_chg": the second diameter of a component whose first one changes
// from old_d1 to cmp's diam[1]; d2 (capacity cap) holds the old second
// diameter and gets the chosen one. RTERROR when cancelled or when the new
// first diameter is not a diameter of the standard. The insert is
// highlighted while the dialog shows.
int dlg_diam_chg(const ads_name ins, const cmp_p* cmp, const zt_char* old_d1, zt_char* d2, size_t cap);
void diam_chg_action(ads_callback_packet* cpkt);
