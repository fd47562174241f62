// Shared steps of the attribute commands (not a public header).
#pragma once

#include "host/ads.h"

// A one-text resbuf appended to a list (head and last kept by the caller);
// false when out of memory.
bool att_cmd_push(struct resbuf** head, struct resbuf** last, const zt_char* text);
// Prints sel_prompt, lets the user select objects and calls write(object)
// for each in the selection's order until one fails. Nothing selected:
// none_text is printed, RTNORM. The selection set is freed on every path.
int att_cmd_each_selected(const zt_char* sel_prompt, const zt_char* none_text,
                          int (*write)(const ads_name obj, void* ctx), void* ctx);
// A nested pick with the prompt: RTNORM with the innermost entity; the
// containers' list is released.
int att_cmd_nested_pick(const zt_char* prompt, ads_name ent);
