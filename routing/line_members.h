// The line-members dialog "line_name" of LINE_N (line_n_cmd in
// routing/routing.h): the line's name, diameter and classes, its linked
// documents and its record in the P&ID module's line list.
#pragma once

#include "host/ads.h"
#include "host/dcl.h"

// Prints the three texts (and the attached-drawing text when it is not
// empty) and shows them in "line_name"; the documents of the line name
// and its P&ID record are offered when the name is not empty. RTNORM, or
// RTERROR when the dialog cannot be opened.
int dlg_line_name(const zt_char* line_name, const zt_char* t1, const zt_char* t2, const zt_char* t3,
                  const zt_char* xr_text);
// Callback of "edata" (client data: the document table), "pdata" (the
// line name) and "help".
void line_name_action(ads_callback_packet* cpkt);
