// Sending layer lists to the host's LAYER command.
//
// A layer list is the host's answer to a LAYER option: names and wildcard
// patterns joined by commas. The host takes at most LY_LIST_MAX characters
// in one answer, so a longer list goes as several LAYER commands, each with
// the same options over its part of the list; the effect is the same.
//
// The host asks before it turns off the current layer. The commands here
// answer "_N" to that question: the current layer stays on (the host also
// keeps it thawed) and the rest of the answers stay in step.
#pragma once

#include "host/ads.h"

struct txt_node;

#define LY_LIST_MAX 2000

// The options of one LAYER command over a list: "_FREEZE" / "_OFF" / "_THAW"
// / "_ON" / "_COLOR" (the colour sent as a 16-bit integer before the list).
enum ly_opt_kind { LY_FREEZE, LY_OFF, LY_THAW, LY_ON, LY_COLOR };

// 1 when the name matches the pattern under the host's rules for the
// patterns these commands build ("*" any text, "?" one character, letters
// of either case).
int ly_name_match(const zt_char* name, const zt_char* pattern);

// Sends cmd ("_LAYER" or "_-LAYER") with the options in order, each followed
// by the list, then an empty answer; several commands when the items do not
// fit in one list. items: one name or pattern per node. RTNORM when every
// command was accepted; RTERROR when one was refused (those before stay) or
// an item alone is longer than a list may be.
int ly_send_list(const zt_char* cmd, const ly_opt_kind* opts, int nopts, short color, const txt_node* items);
