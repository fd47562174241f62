/*
 * Carries out the lines of an installation script one at a time. script_action_line passes over
 * remarks, short lines and update lines that do not apply, and run_action picks the action by a
 * nine-character key and hands on the value after it. The actions cut that value into parts,
 * expand macros where they take them, and do their work through g_vx_os. Files and folders of the
 * destination are named through dest_path, which refuses paths that lead out of it. Messages span
 * several lines: one line arms a message in g_si, a later program start makes it due, and
 * armed_show displays it.
 */
#include "setup/vx_ins/actions.h"

#include <cstdlib>
#include <cstring>

#include "setup/svc/vx_os.h"
#include "setup/vx_ins/ins_str.h"
#include "setup/vx_ins/macro.h"
#include "setup/vx_ins/si.h"

namespace {

// A value cut at its first two blanks: part 1, part 2 and the rest.
struct parts {
  char p1[251], p2[251], rest[251];
  int blanks;  // how many of the two blanks were found
};

// "A B C D" gives p1 "A", p2 "B", rest "C D" and blanks 2; "A" alone gives p1 and blanks 0. Two
// blanks in a row leave p2 empty.
void split(const char* value, parts* out) {
  out->p1[0] = out->p2[0] = out->rest[0] = 0;
  out->blanks = 0;
  const char* b1 = strchr(value, ' ');
  if (!b1) {
    str_copy(out->p1, sizeof out->p1, value);
    return;
  }
  out->blanks = 1;
  str_mid(out->p1, sizeof out->p1, value, 1, static_cast<int>(b1 - value));
  if (b1 == value) out->p1[0] = 0;
  const char* b2 = strchr(b1 + 1, ' ');
  if (!b2) {
    str_copy(out->p2, sizeof out->p2, b1 + 1);
    return;
  }
  out->blanks = 2;
  size_t n = static_cast<size_t>(b2 - b1 - 1);
  memcpy(out->p2, b1 + 1, n);
  out->p2[n] = 0;
  str_copy(out->rest, sizeof out->rest, b2 + 1);
}

void separator_box(const char* title, const char* line) { g_vx_os.msg_box(line, title); }

void debug_box(const char* text, const char* line) {
  if (g_si.debug) g_vx_os.msg_box(text, line);
}

// D\part, or D itself for an empty part: 1 / 0 (too long, or a part that
// would leave the destination).
int dest_path(char* out, size_t cap, const char* part) {
  if (!action_path_relative(part)) return 0;
  if (!part[0]) return str_copy(out, cap, g_si.path_dest);
  return str_fmt(out, cap, "%s\\%s", g_si.path_dest, part);
}

// 251 is the size of the buffers passed in, so text must be an array of that size.
int expand(char* text) { return macro_expand(text, 251); }

int act_make_dir(const char* value, const char* line) {
  char path[600];
  if (!value[0] || !dest_path(path, sizeof path, value)) return 0;
  debug_box(path, line);
  if (g_vx_os.dir_make(path)) return 1;
  char text[700];
  str_fmt(text, sizeof text, "%s: %s", g_si.msgs[42], path);
  g_vx_os.msg_box(text, g_si.msgs[41]);
  return 0;
}

int act_unzip(const char* value, const char* line) {
  parts p;
  split(value, &p);
  if (p.blanks == 0) {
    separator_box("**ERROR: missing zip file name", line);
    return 0;
  }
  // The archive is everything after the first blank.
  char archive[251];
  // Taken from value and not from p2, so the name may hold blanks: "BIN MY FILES.ZIP" unpacks "MY
  // FILES.ZIP" into BIN.
  str_copy(archive, sizeof archive, strchr(value, ' ') + 1);
  char target[600], path[700];
  if (!expand(archive) || !dest_path(target, sizeof target, p.p1)) return 0;
  // No separator is added, so path_ins has to end in a backslash.
  if (!str_fmt(path, sizeof path, "%s%s", g_si.path_ins, archive)) return 0;
  debug_box(path, line);
  debug_box(target, line);
  return g_vx_os.unzip(path, target);
}

int act_copy(const char* value, const char* line) {
  parts p;
  split(value, &p);
  if (p.blanks == 0) {
    separator_box("**ERROR: missing space separator", line);
    return 0;
  }
  char from[600], to[600];
  if (!expand(p.p1) || !expand(p.p2) || !p.p1[0] || !p.p2[0]) return 0;
  // Tested after expansion, so a path that a macro brings in is held to the same rule. Both ends
  // lie in the destination.
  if (!dest_path(from, sizeof from, p.p1) || !dest_path(to, sizeof to, p.p2)) return 0;
  debug_box(from, line);
  debug_box(to, line);
  return g_vx_os.file_copy(from, to);
}

// Gives 1 in each case, so a refused name or a failed deletion does not fail the line.
int act_delete(const char* value, const char* line) {
  char v[251], path[600];
  str_copy(v, sizeof v, value);
  if (!v[0] || !expand(v) || !dest_path(path, sizeof path, v)) return 1;
  debug_box(path, line);
  g_vx_os.file_delete(path);
  return 1;
}

// A wild-card pattern names files of one folder only.
int pattern_plain(const char* pattern) {
  return pattern[0] && !strpbrk(pattern, "\\/:") && strcmp(pattern, "..") != 0;
}

struct skel_ctx {
  const char* from;
  const char* to;  // copy target folder, or null
  int kind;        // 0 copy, 1 delete, 2 attributes
  int matched;
  int ok;
};

// Returns 1 after a failure too and only notes it in ok. The dot test passes over "." and "..",
// and with them files whose name starts with a dot.
int skel_entry(const vx_entry* e, void* p) {
  auto* c = static_cast<skel_ctx*>(p);
  if (e->name[0] == '.' || (e->attr & VX_ATTR_DIRECTORY)) return 1;
  c->matched = 1;
  char src[600];
  if (!str_fmt(src, sizeof src, "%s\\%s", c->from, e->name)) {
    c->ok = 0;
    return 1;
  }
  if (c->kind == 0) {
    char dst[600];
    if (!str_fmt(dst, sizeof dst, "%s\\%s", c->to, e->name) || !g_vx_os.file_copy(src, dst)) c->ok = 0;
  } else if (c->kind == 1) {
    if (!g_vx_os.file_delete(src)) c->ok = 0;
  } else if (e->attr == (VX_ATTR_READONLY | VX_ATTR_ARCHIVE)) {
    // Only the exact pair read-only and archive is changed; a file that is also hidden, say, keeps
    // its attributes and counts as no failure.
    if (!g_vx_os.attr_set(src, VX_ATTR_ARCHIVE)) c->ok = 0;
  }
  return 1;
}

// Runs a skeleton action over the files of folder that match pattern:
// 1 when every file was handled and something matched.
int skel_run(const char* folder, const char* pattern, const char* to, int kind, const char* line) {
  char search[700];
  if (!str_fmt(search, sizeof search, "%s\\%s", folder, pattern)) return 0;
  debug_box(search, line);
  skel_ctx c = {folder, to, kind, 0, 1};
  if (!g_vx_os.dir_list(search, skel_entry, &c)) return 0;
  return c.ok && c.matched;
}

// The target folder is the rest of the value, so it may hold blanks; left empty, it is the
// destination itself. The result is 1 even when nothing was copied.
int act_copy_skel(const char* value, const char* line) {
  parts p;
  split(value, &p);
  if (p.blanks < 2) {
    separator_box("**ERROR: missing space separator", line);
    return 1;
  }
  if (!p.p2[0]) {
    separator_box("**ERROR: missing skeleton definition", line);
    return 1;
  }
  char from[600], to[600];
  if (!expand(p.p1) || !expand(p.rest) || !pattern_plain(p.p2)) return 1;
  if (!dest_path(from, sizeof from, p.p1) || !dest_path(to, sizeof to, p.rest)) return 1;
  skel_run(from, p.p2, to, 0, line);
  return 1;
}

// "DELESKEL=" and "CHATSKEL=": folder, blank, pattern.
int act_skel(const char* value, const char* line, int kind) {
  parts p;
  split(value, &p);
  if (p.blanks == 0) {
    separator_box("**ERROR: missing space separator", line);
    return kind == 1;
  }
  char folder[600];
  if (!expand(p.p1) || !expand(p.p2) || !pattern_plain(p.p2) || !dest_path(folder, sizeof folder, p.p1))
    return kind == 1;
  if (kind == 1) {
    skel_run(folder, p.p2, nullptr, 1, line);
    return 1;
  }
  // No matching file is success; a file whose attributes cannot be changed
  // fails the action.
  char search[700];
  if (!str_fmt(search, sizeof search, "%s\\%s", folder, p.p2)) return 0;
  debug_box(search, line);
  skel_ctx c = {folder, nullptr, 2, 0, 1};
  g_vx_os.dir_list(search, skel_entry, &c);
  return c.ok;
}

// "EXECPROG=" and its kin: folder, program, parameters (documents take no
// parameters). keep: only remember it for the end of the installation.
int act_exec(const char* value, const char* line, int document, int keep, int update) {
  parts p;
  split(value, &p);
  if (p.blanks == 0) {
    separator_box("**ERROR: missing space separator", line);
    return keep;
  }
  if (!expand(p.p1) || !expand(p.p2) || (!document && !expand(p.rest))) return keep;
  si_rec& s = g_si;
  // There is one slot for a document and one for a program, so a later line replaces an earlier
  // one. The pending flag is set only when each part was copied.
  if (keep) {
    if (document) {
      if (str_copy(s.exdc_dir, sizeof s.exdc_dir, p.p1) && str_copy(s.exdc_file, sizeof s.exdc_file, p.p2))
        s.exdc_pending = 1;
    } else if (str_copy(s.exit_dir, sizeof s.exit_dir, p.p1) && str_copy(s.exit_file, sizeof s.exit_file, p.p2) &&
               str_copy(s.exit_par, sizeof s.exit_par, p.rest)) {
      s.exit_pending = 1;
    }
    return 1;
  }
  debug_box(p.p2, line);
  long r = g_vx_os.shell_exec(p.p2, document || !p.rest[0] ? nullptr : p.rest, p.p1,
                              document ? VX_SHOW_NORMAL : VX_SHOW_HIDE);
  long ok = r > 32 ? 1 : 0;
  if (update) {
    s.up_exec_ok = ok;
    // A message armed before this start becomes due now; state 0 is none, 1 armed and 2 due.
    if (s.up_msg_state == 1) s.up_msg_state = 2;
  } else {
    s.exec_ok = ok;
    if (s.msg_state == 1) s.msg_state = 2;
  }
  return ok != 0;
}

// Arms a message of two texts, the first for success and the second for failure of a program
// start. Ordinary and update messages have states of their own but share the texts, so the later
// line wins.
int act_message(const char* value, const char* line, int update) {
  parts p;
  split(value, &p);
  if (p.blanks == 0) {
    separator_box("**ERROR: missing space separator", line);
    return 0;
  }
  if (!expand(p.p1) || !expand(p.p2)) return 0;
  if (!str_copy(g_si.msg_texts[0], sizeof g_si.msg_texts[0], p.p1) ||
      !str_copy(g_si.msg_texts[1], sizeof g_si.msg_texts[1], p.p2))
    return 0;
  if (update)
    g_si.up_msg_state = 1;
  else
    g_si.msg_state = 1;
  return 1;
}

int run_action(const char* line) {
  // Each key is nine characters with its "=", and script_action_line lets no shorter line through,
  // so v is at worst the empty string.
  const char* v = line + 9;
  auto is = [line](const char* key) { return str_starts(line, key); };
  if (is("MAKE_DIR=") || is("UP_MKDIR=")) return act_make_dir(v, line);
  if (is("UNZIPDIR=")) return act_unzip(v, line);
  if (is("COPYFILE=")) return act_copy(v, line);
  if (is("UP_COPFI=")) {
    act_copy(v, line);
    return 1;
  }
  if (is("UP_COPSK=")) return act_copy_skel(v, line);
  if (is("DELEFILE=") || is("UP_DELFI=")) return act_delete(v, line);
  if (is("DELESKEL=") || is("UP_DELSK=")) return act_skel(v, line, 1);
  if (is("CHATSKEL=")) return act_skel(v, line, 2);
  if (is("EXECPROG=")) return act_exec(v, line, 0, 0, 0);
  if (is("UP_EXEPR=")) return act_exec(v, line, 0, 0, 1);
  if (is("EXECEXIT=")) return act_exec(v, line, 0, 1, 0);
  if (is("EXECPRDC=")) return act_exec(v, line, 1, 0, 0);
  if (is("UP_EXEDC=")) return act_exec(v, line, 1, 0, 1);
  if (is("EXECEXDC=")) return act_exec(v, line, 1, 1, 0);
  if (is("DISPLMSG=")) return act_message(v, line, 0);
  if (is("UP_DIMSG=")) return act_message(v, line, 1);
  if (is("PROGRESS=")) {
    int pos = atoi(v);
    // Held between 0 and 100: 150 gives 100, and a value without digits gives 0 through atoi.
    g_vx_os.progress(pos < 0 ? 0 : pos > 100 ? 100 : pos);
    return 1;
  }
  return 1;  // a line that names no action is ignored
}

// Shows an armed message that became due.
void armed_show(short* state, long exec_ok) {
  if (*state != 2) return;
  g_vx_os.msg_dialog(g_si.msg_title, exec_ok == 1 ? g_si.msg_texts[0] : g_si.msg_texts[1]);
  *state = 0;
}

}  // namespace

// Looks at each part between separators: "A\..\B" is refused for its middle part, while "A..B" is
// accepted. An empty path gives 1, which dest_path turns into the destination itself.
int action_path_relative(const char* path) {
  if (path[0] == '\\' || path[0] == '/' || strchr(path, ':')) return 0;
  for (const char* p = path; *p;) {
    size_t len = strcspn(p, "\\/");
    if (len == 2 && p[0] == '.' && p[1] == '.') return 0;
    p += len;
    if (*p) ++p;
  }
  return 1;
}

int script_action_line(const char* line) {
  if (line[0] == '*' || strlen(line) < 9) return 1;
  if (str_starts(line, "UP_") && g_si.upd_mode != 1) return 1;
  if (!run_action(line)) return 0;
  // Reached only when the action gave 1; a message whose state is not 2 stays unshown.
  armed_show(&g_si.msg_state, g_si.exec_ok);
  armed_show(&g_si.up_msg_state, g_si.up_exec_ok);
  return 1;
}
