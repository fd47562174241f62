// Top-level evaluation for the host program and the tests: sources, script
// files and lines typed at the command prompt.
#include "host/control.h"
#include "host/docs.h"
#include "lisp_internal.h"

namespace {

void describe(const lref& v, host_lisp_result* r) {
  r->text = zt_to_utf8(lisp_to_text(v, true).c_str());
  if (!v) {
    r->type = RTNIL;
    return;
  }
  switch (v->kind) {
    case L_VOID: r->type = RTVOID; break;
    case L_INT: r->type = v->i >= -32768 && v->i <= 32767 ? RTSHORT : RTLONG; break;
    case L_REAL: r->type = RTREAL; break;
    case L_STR: r->type = RTSTR; break;
    case L_CONS: r->type = RTLB; break;
    case L_ENAME: r->type = RTENAME; break;
    case L_PICKSET: r->type = RTPICKS; break;
    case L_SYM: r->type = v == lisp_t() ? RTT : RTNONE; break;
    default: r->type = RTNONE; break;
  }
}

// Evaluates every expression of the text; echo prints each value as the
// command line does. Returns the number of expressions that failed.
int eval_text(const zstring& text, bool echo, host_lisp_result* result) {
  int failures = 0;
  size_t pos = 0;
  for (;;) {
    lref x;
    size_t start = pos;
    try {
      if (!lisp_read(text, &pos, &x, &start)) break;
    } catch (const lisp_error& e) {
      lisp_print_error(e.msg);
      failures++;
      if (result) *result = {RTERROR, RTNONE, std::string()};
      continue;
    }
    lref v;
    bool ok = lisp_top_level(x, text.substr(start, pos - start), &v);
    if (!ok) failures++;
    if (result) {
      describe(v, result);
      result->status = ok ? RTNORM : RTERROR;
      if (!ok) {
        result->type = RTNONE;
        result->text.clear();
      }
    }
    if (ok && echo && !(v && v->kind == L_VOID)) lisp_out(lisp_to_text(v, true) + ascii_z("\n"));
  }
  return failures;
}

bool is_blank(zt_char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

int host_lisp_eval(const std::string& source, host_lisp_result* result) {
  if (result) *result = {RTNORM, RTNIL, "nil"};
  return eval_text(zt_from_utf8(source), false, result) ? RTERROR : RTNORM;
}

int host_lisp_run_file(const std::string& real_path, int* failures, std::string* err) {
  zstring text;
  if (!lisp_read_file(real_path, &text, err)) return RTERROR;
  int f = eval_text(text, false, nullptr);
  if (failures) *failures = f;
  return f ? RTERROR : RTNORM;
}

int host_lisp_command_line(const std::string& line) {
  zstring t = zt_from_utf8(line);
  size_t b = 0;
  while (b < t.size() && is_blank(t[b])) b++;
  if (b == t.size()) return RTNORM;
  if (t[b] == '(' || t[b] == ')' || t[b] == '\'' || t[b] == '"') return eval_text(t.substr(b), true, nullptr) ? RTERROR : RTNORM;
  if (t[b] == '!') {
    return eval_text(t.substr(b + 1), true, nullptr) ? RTERROR : RTNORM;
  }
  std::vector<zstring> words;
  size_t p = b;
  while (p < t.size()) {
    while (p < t.size() && is_blank(t[p])) p++;
    size_t s = p;
    while (p < t.size() && !is_blank(t[p])) p++;
    if (p > s) words.push_back(t.substr(s, p - s));
  }
  // A "c:" function of the drawing is a command.
  zstring cname = ascii_z("C:");
  for (zt_char c : words[0]) cname.push_back(zt_toupper(c));
  lref sym = lisp_sym(cname);
  lref fn = lisp_symbol_value(sym);
  if (is_fn(fn)) {
    host_journal("command", zt_to_utf8(words[0].c_str()));
    lref call = lisp_cons(sym, lref());
    lref v;
    bool ok = lisp_top_level(call, ascii_z("(") + cname + ascii_z(")"), &v);
    if (ok && !(v && v->kind == L_VOID)) lisp_out(lisp_to_text(v, true) + ascii_z("\n"));
    return ok ? RTNORM : RTERROR;
  }
  host_journal("command", zt_to_utf8(t.substr(b).c_str()));
  int rc = lisp_typed_command(words);
  host_doc_process_close_requests();
  return rc;
}
