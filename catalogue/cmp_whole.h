// Whether a component's own data can be read: its component code (the LCC
// group, naming a code of the catalogue) and, for each of its connections,
// a group D1 .. Dn with a connection text that holds the diameter, the end
// type and the pipe class, and a connection point. A damaged component is
// reported by its handle and what is wrong with it.
#pragma once

#include <cstddef>

#include "host/ads.h"

// True when the connection text holds its diameter (not blank), its end
// type and its pipe class: the first 11 characters.
bool dn_text_whole(const zt_char* text);
// RTNORM when the component's data is whole. RTERROR with what names the
// fault (capacity cap): "LCC", "COD=<code>", "D2" for a missing group or
// point, or D1="<text>" for a connection text cut short. The connections
// counted are the catalogue's for the code.
int cmp_data_whole(const ads_name ent, zt_char* what, size_t cap);
// Prints the report "\n<error> <read error> <handle> <what>".
void cmp_damage_print(const ads_name ent, const zt_char* what);
