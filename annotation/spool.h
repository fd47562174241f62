// Spool numbering: the spools of one line (the distinct spool numbers of
// the components on its component layer), numbers given to selected
// components, and the spools shown in colour or highlighted.
#pragma once

#include "host/ads.h"
#include "host/dcl.h"

struct dbft;

// The spool list (text table "SPOOL", field SPOOL) of the line's
// components, sorted; RTERROR (with its box) when the layer has no insert.
int spool_line_list(const zt_char* lycm, dbft* list);
// The user picks an object of a line: its two layers, and the list rebuilt.
int spool_pick_line(zt_char* lylr, size_t lylr_cap, zt_char* lycm, size_t lycm_cap, dbft* list);
// Gives the number to the selected components of the layer; the changed
// ones are counted in a box.
int spool_assign(const zt_char* lycm, const zt_char* number);
// The inserts of the line's set whose spool equals the number.
int spool_select(const zt_char* lycm, const zt_char* number, const ads_name line_ss, ads_name out, int32_t* count);
// Shows the spools one by one in the colour of the item ("H": highlighted);
// with one set, only the spool of the number.
int spool_show(const zt_char* lycm, dbft* list, const zt_char* colour_item, short one, const zt_char* number);
void spool_action(ads_callback_packet* cpkt);
