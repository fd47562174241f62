// Controls of the host substitute for the host program and the tests:
// the journal, the allocator's counters and fault injection, the clock and
// the random source. The system itself never calls these.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "host/host_api.h"

// ---- Journal -------------------------------------------------------------
// Everything observable is journaled as one line per event, in UTF-8:
//   "print <text>"       text printed on the command line (one event per call)
//   "alert <text>"       alert box
//   "fail <text>"        the host's failure report
//   other kinds are added by the components that make them ("cmd", "setvar",
//   "dialog", "shell", "reg", "inet", "msgbox", "lisp", "msg" ...).
// Control characters inside a text are written as \n, \t, \r and \\.
ZT_HOST_API void host_journal(const std::string& kind, const std::string& text);
ZT_HOST_API const std::vector<std::string>& host_journal_lines();
ZT_HOST_API void host_journal_clear();
// Lines of the journal that begin with the given kind (the kind word and its
// space removed).
ZT_HOST_API std::vector<std::string> host_journal_of(const std::string& kind);
// Also write every journal line to this file as it comes (empty name: stop).
ZT_HOST_API int host_journal_file(const std::string& path);
// The journal and the transcript keep in memory only their latest part: when
// one grows beyond the limit (bytes of text, 32 MiB unless set; 0 restores
// that) its older half is dropped, so a long run or a fuzz target that never
// clears them stays bounded. The journal file gets every line. host_reset
// restores the default.
ZT_HOST_API void host_log_limit(size_t bytes);
// Escapes a text for a journal line.
ZT_HOST_API std::string host_journal_escape(const std::string& text);

// ---- Alert boxes ---------------------------------------------------------
// An alert box is journaled; when a display is set (the host program at its
// terminal) the box is also shown there. nullptr: journaled only.
typedef void (*host_alert_display_fn)(const std::string& text);
ZT_HOST_API void host_alert_set_display(host_alert_display_fn fn);

// Everything printed on the command line since the last clear, as printed
// (its latest part, within the limit above).
ZT_HOST_API const std::string& host_transcript();
ZT_HOST_API void host_transcript_clear();
// When set, printed text is also written to standard output as it comes.
ZT_HOST_API void host_transcript_echo(bool on);

// ---- Allocator -----------------------------------------------------------
// Blocks currently allocated through acad_malloc and friends.
ZT_HOST_API long host_alloc_live();
// Total successful allocations so far.
ZT_HOST_API long host_alloc_count();
// Requests that got no block (injected or real) since the last reset.
ZT_HOST_API long host_alloc_refused();
// Make the nth allocation from now fail (1 = the next one); 0 switches off.
// Every allocation after the failing one succeeds again unless sticky is set.
ZT_HOST_API void host_alloc_fail_after(long n, bool sticky = false);

// ---- File failures ---------------------------------------------------------
// The file operations that can be made to fail, as a full or failing disk
// does: opening a file, a write that reaches the file (the text stays where
// it was written so far), closing it (reported as failed; what was written
// may not have been kept) and renaming one.
enum host_file_op { HOST_FILE_OPEN = 0, HOST_FILE_WRITE, HOST_FILE_CLOSE, HOST_FILE_RENAME, HOST_FILE_OP_COUNT };
// Make the nth operation of that kind from now fail (1 = the next one); 0
// switches the kind off, as host_reset does for all. The system's file layer
// of the substitute (not of a Windows build, whose file functions are the
// real ones) and the drawing save take these failures; each is journaled
// ("file fail OP ...").
ZT_HOST_API void host_file_fail_after(int op, long n);
// Operations of the kind done since the last host_reset (failed ones too).
ZT_HOST_API long host_file_op_count(int op);

// ---- Files held by another program ------------------------------------------
// A file held by another program (a drawing open there) can be read but not
// written: opening it for writing, deleting, replacing or renaming it
// through the file layer fails with a sharing violation, and the host's
// commands that would write it ("_WBLOCK", "_SAVEAS") refuse with the
// host's message. The path is a local file (what the file layer maps a
// Windows path to, ".dxf" for a drawing); hold false releases it, as
// host_reset does for all. Journaled ("file held ...").
ZT_HOST_API void host_file_hold(const std::string& path, bool hold = true);
ZT_HOST_API bool host_file_is_held(const std::string& path);

// ---- Clock and random source ---------------------------------------------
struct host_time {
  int year, month, day, hour, minute, second, millis;
};
// Fixes the local clock; the clock then stands still unless advanced.
ZT_HOST_API void host_clock_set(const host_time& t);
ZT_HOST_API void host_clock_advance_ms(long long ms);
// Local time now (the fixed clock when set, else the machine's).
ZT_HOST_API host_time host_clock_now();
// Seconds since the process started on the host clock, for timing traces.
ZT_HOST_API double host_clock_seconds();
// The seeded 15-bit random source (0 .. 32767), as the host's C library has.
ZT_HOST_API void host_srand(unsigned seed);
ZT_HOST_API int host_rand();

// ---- Reset ---------------------------------------------------------------
// Resets the whole substitute to its start state (journal, transcript,
// injections, clock); components register their own reset with this.
ZT_HOST_API void host_reset();
typedef void (*host_reset_fn)();
ZT_HOST_API void host_on_reset(host_reset_fn fn);
