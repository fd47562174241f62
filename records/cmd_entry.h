// The answer of a command whose subsystem is not part of this build yet.
//
// Each command that the keyword dispatchers call has one entry, in its
// subsystem's folder, with the name and arguments that its callers use.
// Until the command is built the entry calls cmd_not_built, which prints
// "\n**ERROR: <keyword> is not available in this build" and returns
// RTERROR; nothing else happens, so nothing pretends to work.
//
// Tests see every such call through a hook: the entry's name, its arguments
// as a text and its outputs. A hook that answers 0 lets the entry answer as
// above; any other answer is returned by the entry instead, with nothing
// printed (the hook may have filled the outputs), so that the callers'
// reactions to a command's result can be shown.
#pragma once

#include "host/ads.h"

// name: the entry's function name; args: its arguments, separated by
// commas (texts as they are, numbers in decimal, outputs as "out");
// outs: the entry's outputs in the order of its arguments, a text buffer
// followed by the address of its capacity (NULL when it has none).
typedef int (*cmd_entry_hook_fn)(const zt_char* name, const zt_char* args, void* const* outs);
// NULL removes the hook.
void cmd_entry_hook_set(cmd_entry_hook_fn fn);

// The body of a not-built entry: the hook (when set) gets name, the
// arguments formatted with fmt (zt_snprintf conversions; NULL for none) and
// outs; then, unless the hook answered, the not-available line with the
// keyword. Returns RTERROR or the hook's answer.
int cmd_not_built(const zt_char* keyword, const zt_char* name, void* const* outs, const zt_char* fmt, ...);
