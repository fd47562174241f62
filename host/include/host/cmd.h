// The host's command line for plug-ins: host commands sent with their
// language-independent names ("_LINE", "_-LAYER", "_UCS" ...) and every
// answer as a token.
//
// Tokens: RTSTR (names, options, numbers or points typed as text; the empty
// text is Enter), RTREAL / RTSHORT / RTLONG / RTANG (numbers; angles are
// degrees), RTPOINT / RT3DPOINT (points in the current UCS), RTENAME (an
// entity picked), RTPICKS (a selection set). A command that the tokens of
// one call leave unfinished waits for the next call; a call without tokens
// cancels a waiting command. Each command is journaled when it ends as
// "cmd <name> <token> ..." (texts as they are, "" for Enter, numbers in
// shortest form, points "x,y,z", entities "<ent HANDLE>", sets "<ss N>");
// an unknown command, option or token fails with RTERROR and the journal
// line "cmd-error <what>"; an injected refusal with "cmd-refused <name>".
//
// Layouts and viewports: "_-LAYOUT" "_SET" name makes the layout current
// (TILEMODE 0 and paper space; "Model" gives TILEMODE 1). "_MSPACE"
// activates the floating viewport of the current layout that "_-VPORTS"
// "_ON" switched on last while it is still on, else the layout's first
// floating viewport that is on; CVPORT names the active viewport (group 69)
// and, set to the number of another floating viewport of the layout that is
// on, activates it (1: paper space). "_VPLAYER" keeps the layers frozen in
// each viewport as groups 341 of the VIEWPORT (LAYER records), saved with
// the drawing.
#pragma once

#include <string>

#include "host/ads.h"
#include "host/host_api.h"

// Tokens as (type, value) pairs ended by RTNONE or 0 (values as
// acutBuildList takes them).
ZT_HOST_API int acedCommandS(int rtype, ...);
// Tokens as a result-buffer list.
ZT_HOST_API int acedCmdS(const struct resbuf* rb);
// The older hosts' names of the same calls.
ZT_HOST_API int acedCommand(int rtype, ...);
ZT_HOST_API int acedCmd(const struct resbuf* rb);

#if ZT_HOST_PLATFORM == 2
#define zcedCommandS acedCommandS
#define zcedCmdS acedCmdS
#define zcedCommand acedCommand
#define zcedCmd acedCmd
#endif

// ---- Controls for the tests -------------------------------------------------
// Makes every later call of the named host command ("_ERASE", any case)
// fail before it changes anything; "" clears all refusals.
ZT_HOST_API void host_cmd_refuse(const std::string& name, bool on = true);
// Whether a command waits for more tokens.
ZT_HOST_API bool host_cmd_pending();
