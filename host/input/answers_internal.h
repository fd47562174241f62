// The answers of the person (scripted or at the terminal), shared by the
// prompt functions and the dialog functions (not a public header).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/ads.h"

typedef std::basic_string<zt_char> zt_string;

enum answer_kind {
  // dialogs
  ANS_DIALOG,  // dialog NAME
  ANS_SET,     // set KEY VALUE
  ANS_ROWS,    // rows KEY N ...
  ANS_PRESS,   // press KEY [X Y]
  ANS_MOVE,    // move X Y
  ANS_CLOSE,   // close
  // prompts
  ANS_TYPE,    // type TEXT
  ANS_ENTER,   // enter
  ANS_CANCEL,  // cancel
  ANS_POINT,   // point X,Y[,Z]
  ANS_PICK,    // pick HANDLE [at P] [in H ...]
  ANS_MISS,    // miss [at P]
  ANS_SNAP,    // snap P
  ANS_NOSNAP,  // nosnap
  ANS_SELECT,  // select [H ...]
  ANS_BREAK,   // break
  // message boxes
  ANS_MSGBOX   // msgbox ANSWER
};

struct answer {
  answer_kind kind = ANS_ENTER;
  int line = 0;            // line in the answers file (0 at the terminal)
  zt_string name;          // dialog name, tile key or handle
  zt_string text;          // value or typed text
  ads_point pt = {0, 0, 0};
  bool has_pt = false;
  bool has_z = false;
  long x = 0, y = 0;       // move, press at
  bool has_xy = false;
  std::vector<zt_string> list;  // rows, container handles, selected handles
  int number = 0;          // msgbox answer
};

// Parses one line of the answers format. 1: an answer in *out; 0: a blank
// or comment line; -1: an error, its message in *err.
int answer_parse_line(const std::string& utf8, int line, answer* out, std::string* err);
// The answer as a line of the answers format (for the journal and messages).
std::string answer_describe(const answer& a);
bool answer_is_dialog_action(answer_kind k);
bool answer_is_prompt_answer(answer_kind k);

// Where answers come from now.
enum answer_source { SRC_NONE, SRC_SCRIPT, SRC_TERMINAL };
answer_source answers_source();

// Records a script failure: a "script" journal line, counted for the end
// of the run.
void script_fail(const std::string& msg);
// "line N" of the answers file, for messages.
std::string answers_where(int line);

// Prompts: the next answer for a prompt. 1 with *out, 0 when the answers
// have run out or do not fit (a journal line is written; the caller gives
// RTCAN). show is the prompt text for the terminal.
int answers_next_prompt(const std::string& show, answer* out);
// The same for an object snap (snap, nosnap) and an interactive selection
// (select, enter, cancel).
int answers_next_snap(const std::string& show, answer* out);
// True when answers come from a script whose next answer is snap or nosnap.
bool answers_next_is_snap();
int answers_next_selection(const std::string& show, answer* out);
// Tells the person at the terminal why an answer was refused.
void answers_tell(const std::string& msg);

// Dialogs: the opening of a dialog. 1 when the script expects it (or the
// person is at the terminal); 0 when not (a script failure was recorded).
int answers_dialog_opening(const zt_string& name);
// The next action in the open dialog. describe gives the dialog as text for
// the terminal; error (when not empty) is shown before it. 1 with *out;
// 0 when the answers have run out or the next one is no dialog action (a
// journal line was written; the dialog is then closed).
int answers_next_dialog_action(const zt_string& dialog, const std::function<std::string()>& describe,
                               answer* out);
// The dialog script refused an action (unknown tile, bad value): a script
// failure, or at the terminal a message and another try. Returns 1 when the
// person may try again.
int answers_action_refused(const answer& a, const std::string& why);

// Esc pending: 1 when the next scripted answer is "break" (and takes it).
int answers_take_break();

// Terminal output (UTF-8); nothing when no terminal is set.
void terminal_write(const std::string& s);

// Points and numbers as the journal writes them.
std::string num_text(double v);
std::string point_text(const ads_point p);
