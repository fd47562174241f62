// User input: the host's prompt functions, and where their answers come
// from — the answers file (for dialogs, prompts and message boxes) or the
// person at the terminal.
//
// ---- The answers file ----------------------------------------------------
// A UTF-8 text file read line by line; one answer per line, used in order as
// the program asks. Blank lines and lines whose first non-blank character is
// '#' are comments. A value may be written plainly (the rest of the line,
// blanks at its ends removed) or in double quotes to keep blanks ("  A ",
// with \" \\ \n \t inside). Points are "X,Y" or "X,Y,Z". Handles are hex.
//
//   Dialogs — each opening of a dialog, then what the person does in it:
//     dialog NAME              the next dialog to open must be NAME
//     set KEY VALUE            type into an edit box, choose a popup row,
//                              tick a toggle ("1"/"0"), choose a radio button
//                              of a cluster (its key) or a list's rows ("0 3")
//     rows KEY N [N ...]       choose rows of a list or popup
//     press KEY [X Y]          press a button (image buttons: where)
//     move X Y                 move the dialog on the screen
//     close                    the window's close box (status 0, no action)
//   Every action fires the tile's action with its value, reason and client
//   data; "accept" and "cancel" end the dialog with 1 and 0 when nothing is
//   bound to them. A dialog opened inside a callback takes the lines that
//   follow the action that opened it; the outer dialog's lines go on after
//   the inner dialog has ended.
//   Prompts —
//     type TEXT                what the person types (numbers, points
//                              "1,2", "@1,0" relative to the base point,
//                              keywords, text)
//     enter                    an empty answer (Enter)
//     cancel                   Esc
//     point X,Y[,Z]            a point picked on the screen
//     pick HANDLE [at X,Y[,Z]] [in H1 H2 ...]
//                              an object picked (at that point); "in" names
//                              the inserts that hold it, innermost first, for
//                              nested picks (a plain pick gives the outermost);
//                              the drawing checks that they hold it
//     pick near X,Y[,Z] [in ...]
//                              the object the host's pick at that point takes
//                              in the current view (the last drawn there);
//                              a nested pick gets the innermost object there
//                              and the inserts that hold it
//     pick KEY=VALUE ... [at P] [in ...]
//                              the first main entity of the drawing (in its
//                              order) that all the words fit: type=INSERT,
//                              layer=CLR1, block=GAT* (host wildcards, any
//                              case), nth=2 for the second such entity; for
//                              instance "pick type=INSERT block=GAT* layer=CLR1";
//                              with "at P" the one of them the host's pick at
//                              P takes (nth counting those under P), or none
//     miss [at X,Y[,Z]]        a pick that hits nothing
//     snap X,Y,Z | nosnap      the answer of an object snap (acedOsnap); when
//                              the next answer is neither, the drawing
//                              computes the snap from its geometry
//     select [H1 H2 ...]       an interactive selection of objects
//     break                    Esc pressed during a long operation
//                              (the next acedUsrBrk says yes)
//   Message boxes —
//     msgbox ok|cancel|abort|retry|ignore|yes|no|N
//                              the answers of Windows message boxes, in order
//                              (taken from the file as it is loaded)
//
// Errors in the file name the file and the line. Running out of answers
// gives a prompt RTCAN and a journal line, never a wait. A dialog that opens
// when the script expects another line, a scripted tile the dialog lacks, or
// a prompt answered with a dialog action fails the run: a "script" journal
// line, the dialog is cancelled or the prompt gets RTCAN, and the host
// program exits non-zero at the end.
//
// ---- The terminal --------------------------------------------------------
// Without an answers file and with a terminal on standard input, a dialog is
// shown as text (title, tiles with keys, labels, values and list rows) and
// the person types the dialog lines above; a prompt shows its text and the
// typed line is the answer (an empty line is Enter; a line beginning with
// "!" is one of the answer lines above, such as "!pick 2F" or "!cancel";
// end of input cancels).
//
// ---- Journal -------------------------------------------------------------
//   "prompt FUNC FLAGS [KEYWORDS] TEXT"   a prompt with its acedInitGet state
//   "answer KIND VALUE"                   what it received: real, int, point,
//       string, kword, none (empty), cancel, pick HANDLE, miss, refused WHY,
//       out of answers
//   "script MESSAGE"                      the run does not follow the script
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "host/ads.h"
#include "host/host_api.h"

// ---- acedInitGet flags -----------------------------------------------------
#define RSG_NONULL 0x0001   // no empty answer
#define RSG_NOZERO 0x0002   // no zero
#define RSG_NONEG 0x0004    // no negative value
#define RSG_NOLIM 0x0008    // no drawing-limits check
#define RSG_GETZ 0x0010     // points keep a typed Z
#define RSG_DASH 0x0020     // dashed rubber band
#define RSG_2D 0x0040       // distances in the plane
#define RSG_OTHER 0x0080    // any typed text (RTKWORD)
#define RSG_DDISTFIRST 0x0100
#define RSG_TRACKUCS 0x0200
#define RSG_NOORTHOZ 0x0400
#define RSG_NOOSNAP 0x0800
#define RSG_NODDIST 0x1000

// The keywords and flags for the next prompt only. kwl: keywords separated
// by blanks ("Yes No"); an abbreviation is the keyword's capital letters or
// given after a comma ("LTYPE,LT"); a "_" starts the global names, one per
// keyword, that acedGetInput gives back.
ZT_HOST_API int acedInitGet(int val, const zt_char* kwl);

// Prompts. RTNORM with the answer; RTNONE for an empty answer (when allowed);
// RTKWORD for a keyword or other text (acedGetInput gives it); RTCAN for a
// cancel or when the answers have run out; RTERROR for a refused call.
ZT_HOST_API int acedGetInt(const zt_char* prompt, int* result);
ZT_HOST_API int acedGetReal(const zt_char* prompt, ads_real* result);
// pt: the base point for rubber banding and for picked distances/angles
// (NULL: a picked answer needs two points).
ZT_HOST_API int acedGetDist(const ads_point pt, const zt_char* prompt, ads_real* result);
// Angles: typed in degrees, given in radians (ANGBASE 0, counter-clockwise).
ZT_HOST_API int acedGetAngle(const ads_point pt, const zt_char* prompt, ads_real* result);
ZT_HOST_API int acedGetOrient(const ads_point pt, const zt_char* prompt, ads_real* result);
ZT_HOST_API int acedGetPoint(const ads_point pt, const zt_char* prompt, ads_point result);
ZT_HOST_API int acedGetCorner(const ads_point pt, const zt_char* prompt, ads_point result);
// cronly 0: a blank ends the text; else blanks are part of it. The result
// holds at most bufsize - 1 characters (RTINPUTTRUNCATED and the text cut
// when longer); the form without a size holds at most 132.
ZT_HOST_API int acedGetString(int cronly, const zt_char* prompt, zt_char* result, size_t bufsize);
ZT_HOST_API int acedGetString(int cronly, const zt_char* prompt, zt_char* result);
ZT_HOST_API int acedGetKword(const zt_char* prompt, zt_char* result, size_t bufsize);
ZT_HOST_API int acedGetKword(const zt_char* prompt, zt_char* result);
// The keyword (or text) of the last RTKWORD answer.
ZT_HOST_API int acedGetInput(zt_char* str, size_t bufsize);
ZT_HOST_API int acedGetInput(zt_char* str);

// Picks. acedEntSel gives the outermost object picked; a miss or an empty
// answer is RTERROR with ERRNO 7 or 52. acedNEntSel / acedNEntSelP give the
// innermost object, its block-to-world transform (identity for a plain
// pick; acedNEntSel as four rows of the transposed matrix) and the list of
// containing inserts, innermost first (RTENAME resbufs the caller releases
// with acutRelRb; NULL for a plain pick); when that list cannot be
// allocated the pick is RTERROR with ERRNO 71. acedNEntSelP with pickflag 1 picks
// at the given point without asking, which this host cannot do (RTERROR).
ZT_HOST_API int acedEntSel(const zt_char* prompt, ads_name entres, ads_point ptres);
ZT_HOST_API int acedNEntSel(const zt_char* prompt, ads_name entres, ads_point ptres, ads_point xformres[4],
                            struct resbuf** refstkres);
ZT_HOST_API int acedNEntSelP(const zt_char* prompt, ads_name entres, ads_point ptres, int pickflag,
                             ads_matrix xformres, struct resbuf** refstkres);
// An object snap at a point: the answer "snap X,Y,Z" gives RTNORM with it,
// "nosnap" RTERROR.
ZT_HOST_API int acedOsnap(const ads_point pt, const zt_char* mode, ads_point result);
// 1 when the person has pressed Esc (a "break" answer is next), else 0.
ZT_HOST_API int acedUsrBrk();

#if ZT_HOST_PLATFORM == 2
// The ZWCAD-like host's spelling of the same services.
inline int zcedInitGet(int v, const zt_char* k) { return acedInitGet(v, k); }
inline int zcedGetInt(const zt_char* p, int* r) { return acedGetInt(p, r); }
inline int zcedGetReal(const zt_char* p, ads_real* r) { return acedGetReal(p, r); }
inline int zcedGetDist(const ads_point b, const zt_char* p, ads_real* r) { return acedGetDist(b, p, r); }
inline int zcedGetAngle(const ads_point b, const zt_char* p, ads_real* r) { return acedGetAngle(b, p, r); }
inline int zcedGetOrient(const ads_point b, const zt_char* p, ads_real* r) { return acedGetOrient(b, p, r); }
inline int zcedGetPoint(const ads_point b, const zt_char* p, ads_point r) { return acedGetPoint(b, p, r); }
inline int zcedGetCorner(const ads_point b, const zt_char* p, ads_point r) { return acedGetCorner(b, p, r); }
inline int zcedGetString(int c, const zt_char* p, zt_char* r, size_t n) { return acedGetString(c, p, r, n); }
inline int zcedGetString(int c, const zt_char* p, zt_char* r) { return acedGetString(c, p, r); }
inline int zcedGetKword(const zt_char* p, zt_char* r, size_t n) { return acedGetKword(p, r, n); }
inline int zcedGetKword(const zt_char* p, zt_char* r) { return acedGetKword(p, r); }
inline int zcedGetInput(zt_char* s, size_t n) { return acedGetInput(s, n); }
inline int zcedGetInput(zt_char* s) { return acedGetInput(s); }
inline int zcedEntSel(const zt_char* p, ads_name e, ads_point pt) { return acedEntSel(p, e, pt); }
inline int zcedNEntSel(const zt_char* p, ads_name e, ads_point pt, ads_point x[4], struct resbuf** r) {
  return acedNEntSel(p, e, pt, x, r);
}
inline int zcedNEntSelP(const zt_char* p, ads_name e, ads_point pt, int f, ads_matrix x, struct resbuf** r) {
  return acedNEntSelP(p, e, pt, f, x, r);
}
inline int zcedOsnap(const ads_point pt, const zt_char* m, ads_point r) { return acedOsnap(pt, m, r); }
inline int zcedUsrBrk() { return acedUsrBrk(); }
#endif

// ---- For the drawing database ----------------------------------------------
// Picks name objects by handle; the drawing database resolves them. lookup
// gives the entity of a handle (RTNORM, else RTERROR; NULL: acdbHandEnt);
// xform the block-to-world transform of a container insert (NULL: identity,
// with an "unsupported" journal line for a nested pick).
typedef int (*host_pick_lookup_fn)(const zt_char* handle, ads_name result);
typedef int (*host_pick_xform_fn)(const ads_name insert, ads_matrix result);
ZT_HOST_API void host_input_set_pick_hooks(host_pick_lookup_fn lookup, host_pick_xform_fn xform);
// The drawing's own answers: an object snap computed from the geometry
// (mode as acedOsnap takes it; RTNORM with the point, RTERROR when nothing
// is there); the object a selector names ("near X,Y,Z" or KEY=VALUE words,
// with the answer's pick point in pick_pt when *has_pt is set on the call;
// RTNORM with the entity, the inserts that hold it as handles innermost
// first, and the pick point when the selector has one; RTERROR with *why);
// and the check that the named inserts hold a nested pick's object
// (RTERROR with *why). NULL: not available.
typedef int (*host_snap_fn)(const ads_point pt, const zt_char* mode, ads_point result);
typedef int (*host_pick_select_fn)(const zt_char* selector, ads_name ent, std::vector<std::string>* containers,
                                   ads_point pick_pt, int* has_pt, std::string* why);
typedef int (*host_pick_check_fn)(const ads_name ent, const std::vector<std::string>& containers, std::string* why);
ZT_HOST_API void host_input_set_db_hooks(host_snap_fn snap, host_pick_select_fn select, host_pick_check_fn check);
// An interactive selection: shows the prompt and gives the handles the person
// selected, in order (none when the person pressed Enter at once). RTNORM,
// or RTCAN on a cancel or when the answers have run out.
ZT_HOST_API int host_input_selection(const zt_char* prompt, std::vector<std::string>* handles);

// ---- For the host program and the tests ------------------------------------
// Loads an answers file (replacing any answers not used yet). 0, or -1 with
// "FILE:LINE: message" in *err and nothing loaded.
ZT_HOST_API int host_answers_load(const std::string& path, std::string* err);
// The same from a text, with a name for the messages.
ZT_HOST_API int host_answers_load_text(const std::string& text, const std::string& name, std::string* err);
// Answers of the file not used yet.
ZT_HOST_API int host_answers_left();
// Answers from the person: lines read from in, dialogs and prompts shown on
// out. NULL, NULL stops it.
ZT_HOST_API void host_input_terminal(FILE* in, FILE* out);
// The host program's choice: an answers file when a path is given, else the
// terminal when standard input is one, else no answers. 0, or -1 with *err.
ZT_HOST_API int host_input_setup(const char* answers_path, std::string* err);
// The person's Ctrl-C at the terminal: from this call on it cancels the
// prompt or dialog being answered (as the host's Esc does) instead of ending
// the program; host_input_interrupted tells whether it came since
// host_input_interrupt_clear (for the host program's own command prompt).
// Not available on Windows builds (Ctrl-C keeps its usual meaning there).
ZT_HOST_API void host_input_catch_interrupts();
ZT_HOST_API bool host_input_interrupted();
ZT_HOST_API void host_input_interrupt_clear();
// End of a run: journals the answers left unused (as a script failure) and
// returns the number of script failures (0: the run went as scripted);
// each failure is also written to report (when given) as "answers: ...".
ZT_HOST_API int host_input_finish(FILE* report = nullptr);
// Forgets the script failures so far (a test that opens dialogs on purpose
// without answers, such as a sweep of failures).
ZT_HOST_API void host_input_failures_clear();
// Script failures so far.
ZT_HOST_API int host_input_failures();
