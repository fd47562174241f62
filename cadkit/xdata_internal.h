// What the extended-data readers and writers share (not a public header).
#pragma once

#include "host/ads.h"

// A 1002 item holding the brace ("{" or "}").
bool xd_is_brace(const struct resbuf* r, zt_char brace);
// A 1000 item holding exactly the name.
bool xd_name_is(const struct resbuf* r, const zt_char* name);
// The 1001 item that follows the list's -3, or NULL.
struct resbuf* xd_app_item(struct resbuf* data);
// The n-th item (n from 1) of the code from first up to the group's closer.
struct resbuf* xd_nth_in_group(struct resbuf* first, int code, int n);
