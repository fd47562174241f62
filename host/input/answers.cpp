// The answers of the person: the loaded answers file used line by line, or
// the person at the terminal; script failures and the end-of-run check.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "answers_internal.h"
#include "host/control.h"
#include "host/input.h"
#include "host/win_control.h"

namespace {

// Hands out the person's answers one at a time, from a list parsed in advance or from lines typed
// at a terminal, behind the same calls for prompts, snaps, selections and dialogs. One shared
// state holds the source, the list, the position in it and the failures; loading a script or
// setting a terminal replaces the source and rewinds. In a script, an answer that does not fit
// stays in place and a failure is recorded, while the terminal asks again. host_input_finish
// counts leftover answers as a failure, so it belongs after the last request.
struct answers_state {
  answer_source src = SRC_NONE;
  std::string name;  // of the answers file, for messages
  std::vector<answer> items;
  size_t next = 0;
  int failures = 0;
  std::vector<std::string> failure_msgs;
  FILE* in = nullptr;
  FILE* out = nullptr;
};

// The state is built on first use, so code that runs during static initialization can already
// reach it.
answers_state& st() {
  static answers_state s;
  return s;
}

// Set from the signal handler, hence volatile sig_atomic_t. It stands outside answers_state, so
// reset_answers leaves it as it is.
volatile std::sig_atomic_t interrupted = 0;

#if !defined(_WIN32)
void on_interrupt(int) { interrupted = 1; }
#endif

// Drops the answers, the failures and both streams together; the streams are only forgotten, not
// closed.
void reset_answers() {
  answers_state& s = st();
  s = answers_state();
}

struct registrar {
  registrar() { host_on_reset(reset_answers); }
} registrar_instance;

// Looks without consuming: the caller advances next once it accepts the answer. The pointer leads
// into items, so it is good only until the list is replaced.
const answer* peek() {
  answers_state& s = st();
  return s.next < s.items.size() ? &s.items[s.next] : nullptr;
}

std::string where_next() {
  const answer* a = peek();
  if (!a) return "the answers have run out";
  return answers_where(a->line) + " has \"" + answer_describe(*a) + "\"";
}

// Reads one line from the terminal (without its line end): LINE_READ,
// LINE_END at the end of input, LINE_CANCELLED when the person pressed
// Ctrl-C (what was typed of the line is dropped).
enum line_result { LINE_READ, LINE_END, LINE_CANCELLED };
line_result read_line(std::string* line) {
  answers_state& s = st();
  line->clear();
  if (!s.in) return LINE_END;
  // A Ctrl-C since the prompt was shown (interrupted is cleared before it
  // is) cancels at once: the terminal has dropped what was typed.
  if (interrupted) {
    // Cleared so that one Ctrl-C cancels one prompt and not the following one too.
    interrupted = 0;
    return LINE_CANCELLED;
  }
  char buf[512];
  bool any = false;
  for (;;) {
    if (!std::fgets(buf, sizeof buf, s.in)) {
      // fgets also returns null when a signal breaks the read; clearerr then resets the stream
      // state so that the next prompt can read again.
      if (interrupted) {
        interrupted = 0;
        std::clearerr(s.in);
        line->clear();
        return LINE_CANCELLED;
      }
      break;
    }
    any = true;
    *line += buf;
    // A long line arrives in pieces of up to 511 characters, appended until one ends in a line
    // feed.
    if (!line->empty() && line->back() == '\n') break;
  }
  // A last line without a line end still counts as read, because at least one piece arrived.
  if (!any) return LINE_END;
  while (!line->empty() && (line->back() == '\n' || line->back() == '\r')) line->pop_back();
  return LINE_READ;
}

void push_msgbox_answers(const std::vector<answer>& items);

}  // namespace

answer_source answers_source() { return st().src; }

std::string answers_where(int line) { return st().name + ":" + std::to_string(line); }

void script_fail(const std::string& msg) {
  st().failures++;
  st().failure_msgs.push_back(msg);
  host_journal("script", msg);
  terminal_write("** " + msg + "\n");
}

void terminal_write(const std::string& s) {
  answers_state& st_ = st();
  // The source is tested as well as the stream, because loading a script leaves out set from an
  // earlier terminal.
  if (st_.src != SRC_TERMINAL || !st_.out) return;
  std::fputs(s.c_str(), st_.out);
  std::fflush(st_.out);
}

void answers_tell(const std::string& msg) { terminal_write(msg + "\n"); }

namespace {
// The next answer whose kind accept takes; at the terminal a typed line, or
// a "!" line of such a kind.
int next_of(const std::string& show, bool (*accept)(answer_kind), const char* what, answer* out) {
  answers_state& s = st();
  if (s.src == SRC_TERMINAL) {
    for (;;) {
      // Cleared before the prompt appears: an old Ctrl-C does not cancel it, but one pressed from
      // here on does.
      interrupted = 0;
      terminal_write(show);
      std::string line;
      line_result got = read_line(&line);
      if (got != LINE_READ) {
        // The end of input and Ctrl-C both cancel the prompt (which says so).
        terminal_write("\n");
        out->kind = ANS_CANCEL;
        out->line = 0;
        return 1;
      }
      // The "!" gives access to the script format: "!point 1,2" becomes ANS_POINT, while "point
      // 1,2" is plain typed text.
      if (!line.empty() && line[0] == '!') {
        std::string err;
        answer a;
        int r = answer_parse_line(line.substr(1), 0, &a, &err);
        if (r < 0) {
          answers_tell("** " + err);
          continue;
        }
        // r is 0 for a bare "!". A cancel passes even where accept refuses it, so callers asking
        // for a snap must handle ANS_CANCEL too.
        if (r == 0 || !(accept(a.kind) || a.kind == ANS_CANCEL)) {
          answers_tell(std::string("** not an answer here (") + what + ")");
          continue;
        }
        *out = a;
        return 1;
      }
      answer a;
      // Such a line is not checked against accept: the caller can get ANS_TYPE or ANS_ENTER even
      // when it asked for a snap.
      a.kind = line.empty() ? ANS_ENTER : ANS_TYPE;
      a.text = zt_from_utf8(line);
      *out = a;
      return 1;
    }
  }
  const answer* a = peek();
  if (!a) {
    // Running out is only journalled here; it does not count as a failure, unlike the misfit
    // below.
    host_journal("answer", "out of answers");
    return 0;
  }
  if (!accept(a->kind)) {
    script_fail("\"" + show + "\" asks for " + what + " but " + where_next());
    return 0;
  }
  *out = *a;
  s.next++;
  return 1;
}

bool is_snap_answer(answer_kind k) { return k == ANS_SNAP || k == ANS_NOSNAP; }
bool is_selection_answer(answer_kind k) { return k == ANS_SELECT || k == ANS_ENTER || k == ANS_CANCEL; }
}  // namespace

int answers_next_prompt(const std::string& show, answer* out) {
  return next_of(show, answer_is_prompt_answer, "an answer to a prompt: type, enter, cancel, point, pick or miss", out);
}

int answers_next_snap(const std::string& show, answer* out) {
  return next_of(show, is_snap_answer, "an object snap: snap X,Y,Z or nosnap", out);
}

// Lets a caller look before asking, since answers_next_snap would record a failure for an answer
// of another kind.
bool answers_next_is_snap() {
  if (st().src != SRC_SCRIPT) return false;
  const answer* a = peek();
  return a && is_snap_answer(a->kind);
}

int answers_next_selection(const std::string& show, answer* out) {
  return next_of(show, is_selection_answer, "a selection: select HANDLES, enter or cancel", out);
}

int answers_dialog_opening(const zt_string& name) {
  answers_state& s = st();
  std::string n = zt_to_utf8(name.c_str());
  if (s.src == SRC_TERMINAL) return 1;
  const answer* a = peek();
  if (s.src == SRC_NONE) {
    script_fail("dialog " + n + " opened but there are no answers");
    return 0;
  }
  // The name must match exactly, case included. On success only the "dialog" line is consumed; the
  // actions after it go to answers_next_dialog_action.
  if (!a || a->kind != ANS_DIALOG || a->name != name) {
    script_fail("dialog " + n + " opened but " + where_next());
    return 0;
  }
  s.next++;
  return 1;
}

int answers_next_dialog_action(const zt_string& dialog, const std::function<std::string()>& describe,
                               answer* out) {
  answers_state& s = st();
  std::string n = zt_to_utf8(dialog.c_str());
  if (s.src == SRC_TERMINAL) {
    // The description is printed on entry and again after a blank or comment line; after an error
    // only the short prompt returns.
    bool show = true;
    for (;;) {
      if (show) terminal_write(describe());
      show = false;
      interrupted = 0;
      terminal_write("dialog " + n + "> ");
      std::string line;
      line_result got = read_line(&line);
      if (got != LINE_READ) {
        // The end of input and Ctrl-C both cancel the dialog.
        terminal_write(got == LINE_CANCELLED ? "*Cancel*\n" : "\n");
        out->kind = ANS_CLOSE;
        out->line = 0;
        return 1;
      }
      std::string err;
      answer a;
      int r = answer_parse_line(line, 0, &a, &err);
      if (r == 0) {
        show = true;
        continue;
      }
      if (r < 0) {
        answers_tell("** " + err);
        continue;
      }
      if (!answer_is_dialog_action(a.kind)) {
        answers_tell("** in a dialog: set KEY VALUE, rows KEY N..., press KEY, move X Y or close");
        continue;
      }
      *out = a;
      return 1;
    }
  }
  const answer* a = peek();
  if (!a || !answer_is_dialog_action(a->kind)) {
    script_fail("dialog " + n + " is still open but " + where_next());
    return 0;
  }
  *out = *a;
  s.next++;
  return 1;
}

int answers_action_refused(const answer& a, const std::string& why) {
  if (st().src == SRC_TERMINAL) {
    answers_tell("** " + why);
    return 1;
  }
  script_fail(answers_where(a.line) + ": " + why);
  return 0;
}

int answers_take_break() {
  const answer* a = peek();
  if (st().src == SRC_SCRIPT && a && a->kind == ANS_BREAK) {
    st().next++;
    host_journal("answer", "break");
    return 1;
  }
  return 0;
}

int host_answers_load_text(const std::string& text, const std::string& name, std::string* err) {
  std::vector<answer> items;
  int line = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t e = text.find('\n', pos);
    // The last line may lack its line feed; pos then becomes size + 1 and ends the loop.
    if (e == std::string::npos) e = text.size();
    std::string l = text.substr(pos, e - pos);
    pos = e + 1;
    line++;
    answer a;
    std::string why;
    int r = answer_parse_line(l, line, &a, &why);
    if (r < 0) {
      if (err) *err = name + ":" + std::to_string(line) + ": " + why;
      return -1;
    }
    if (r > 0) items.push_back(a);
  }
  answers_state& s = st();
  // Message-box answers are handed over at load time, in file order, and kept out of items, so
  // they never stand in the way of a prompt.
  push_msgbox_answers(items);
  s.items.clear();
  for (const answer& a : items)
    if (a.kind != ANS_MSGBOX) s.items.push_back(a);
  s.next = 0;
  s.name = name;
  s.src = SRC_SCRIPT;
  return 0;
}

int host_answers_load(const std::string& path, std::string* err) {
  FILE* fp = std::fopen(path.c_str(), "rb");
  if (!fp) {
    if (err) *err = path + ": cannot open the answers file";
    return -1;
  }
  std::string text;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, fp)) > 0) text.append(buf, n);
  // fread gives 0 both at the end and on an error, so ferror must be asked, and before fclose.
  bool bad = std::ferror(fp) != 0;
  std::fclose(fp);
  if (bad) {
    if (err) *err = path + ": cannot read the answers file";
    return -1;
  }
  return host_answers_load_text(text, path, err);
}

int host_answers_left() {
  answers_state& s = st();
  return s.src == SRC_SCRIPT ? (int)(s.items.size() - s.next) : 0;
}

// The streams stay the caller's and must outlive their use here. A null in leaves no source, and
// terminal_write is then silent even with out set.
void host_input_terminal(FILE* in, FILE* out) {
  answers_state& s = st();
  s.in = in;
  s.out = out;
  s.items.clear();
  s.next = 0;
  s.src = in ? SRC_TERMINAL : SRC_NONE;
}

// A path wins over the terminal. With neither, as when input is piped, the source stays unchanged
// and 0 is still returned.
int host_input_setup(const char* answers_path, std::string* err) {
  if (answers_path) return host_answers_load(answers_path, err);
  if (isatty(0)) host_input_terminal(stdin, stdout);
  return 0;
}

void host_input_catch_interrupts() {
#if !defined(_WIN32)
  // Without SA_RESTART: a read in progress returns, so that the prompt is
  // cancelled at once.
  struct sigaction sa = {};
  sa.sa_handler = on_interrupt;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = 0;
  sigaction(SIGINT, &sa, nullptr);
#endif
}

bool host_input_interrupted() { return interrupted != 0; }

void host_input_interrupt_clear() { interrupted = 0; }

int host_input_finish(FILE* report) {
  int left = host_answers_left();
  if (left > 0) {
    const answer* a = peek();
    script_fail(std::to_string(left) + (left == 1 ? " answer was" : " answers were") + " not used, the first at " +
                answers_where(a->line) + ": \"" + answer_describe(*a) + "\"");
    // Marks the rest as used, so a second call does not count the same leftovers again.
    st().next = st().items.size();
  }
  if (report)
    for (const std::string& m : st().failure_msgs) std::fprintf(report, "answers: %s\n", m.c_str());
  return st().failures;
}

int host_input_failures() { return st().failures; }

void host_input_failures_clear() {
  st().failures = 0;
  st().failure_msgs.clear();
}

namespace {
void push_msgbox_answers(const std::vector<answer>& items) {
  for (const answer& a : items)
    if (a.kind == ANS_MSGBOX) host_msgbox_push_answer(a.number);
}
}  // namespace
