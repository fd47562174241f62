// Shared by the prompt functions: the acedInitGet state, keyword matching,
// the prompt loop (not a public header).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "answers_internal.h"

// The flags and keywords set by acedInitGet for the next prompt.
struct initget_state {
  int flags = 0;
  zt_string keywords;
};
// Takes (and clears) what acedInitGet set.
initget_state initget_take();

// One keyword of a keyword list: what is typed in full, its shortest form,
// and the global name that acedGetInput gives back.
struct keyword {
  zt_string full;
  zt_string abbrev;
  zt_string global;
};
std::vector<keyword> keywords_parse(const zt_string& kwl);
// The global name of the keyword the typed text selects; false when none.
bool keywords_match(const std::vector<keyword>& kws, const zt_string& typed, zt_string* global);

// What acedGetInput gives: the text of the last RTKWORD answer.
void last_input_set(const zt_string& s);

// Copies a text into a caller's buffer of cap characters. RTNORM, or
// RTINPUTTRUNCATED with the text cut when it did not fit.
int copy_out(const zt_string& s, zt_char* out, size_t cap);

// The result of interpreting one answer.
struct reply {
  int rc = 0;          // RTNORM, RTNONE, RTKWORD, RTCAN, RTERROR; 0: refused, ask again
  std::string why;     // refused: the host's message
  std::string journal; // "answer ..." text
};

// The prompt loop: journals the prompt, takes answers until interpret gives
// a result (a refusal asks again), journals the answer. Cancels and
// keywords are handled here. Returns the result code.
typedef std::function<reply(const answer&, const initget_state&)> interpret_fn;
int prompt_loop(const char* func, const zt_char* prompt, const initget_state& ig, const interpret_fn& interpret,
                bool keywords_first = true);

// A typed point: "X,Y[,Z]" or "@DX,DY[,DZ]" relative to base (0,0,0 when
// base is NULL); a missing Z is 0 (relative: 0 offset).
bool typed_point(const zt_string& t, const ads_point base, ads_point out);
// A typed real or integer, locale-independent; the whole text must be used.
bool typed_real(const zt_string& t, double* v);
bool typed_int(const zt_string& t, long* v);
