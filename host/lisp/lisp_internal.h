// The LISP interpreter's data model and the calls its files share (not a
// public header).
//
// Values are reference counted; nil is the empty reference. Symbols are
// interned once per process; their bindings live in the environment of each
// drawing (dynamic scoping, as in the host's dialect).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/ads.h"
#include "host/lisp.h"

typedef std::basic_string<zt_char> zstring;

struct lval;
typedef std::shared_ptr<lval> lref;
typedef lref (*lisp_native_fn)(std::vector<lref>& args);

enum lkind {
  L_INT,
  L_REAL,
  L_STR,
  L_SYM,
  L_CONS,
  L_SUBR,     // a built-in function or special form
  L_USUBR,    // a function defined in LISP (defun, lambda)
  L_EXSUBR,   // a function registered by a plug-in (acedDefun)
  L_RBSUBR,   // a built-in of another component (host_lisp_define_builtin)
  L_ENAME,
  L_PICKSET,
  L_VOID      // no value: the command line echoes nothing
};

struct lval {
  lkind kind;
  int32_t i = 0;
  double r = 0.0;
  zstring s;        // string text, symbol or function name
  lref car, cdr;    // cons; USUBR: car = parameter list, cdr = body
  lisp_native_fn native = nullptr;
  int min_args = 0, max_args = -1;  // native arity (-1: any number)
  bool special = false;             // a special form: gets its arguments unevaluated
  long app = 0;                     // EXSUBR: plug-in serial
  int code = 0;                     // EXSUBR: function code
  host_lisp_builtin_fn rbfn = nullptr;
  intptr_t name[2] = {0, 0};        // ENAME, PICKSET
  explicit lval(lkind k) : kind(k) {}
  ~lval();
};

// A LISP error: the message follows "; error: ".
struct lisp_error {
  std::string msg;
};
[[noreturn]] void lisp_throw(const std::string& msg);
[[noreturn]] void lisp_bad_type(const char* pred, const lref& v);

// Constructors.
lref lisp_int(int32_t v);
lref lisp_real(double v);
lref lisp_str(const zstring& s);
lref lisp_cons(lref a, lref d);
lref lisp_sym(const zstring& upper_name);   // interned
lref lisp_sym_ascii(const char* upper_name);
lref lisp_t();
lref lisp_void();
lref lisp_bool(bool b);
lref lisp_ename(const intptr_t n[2], bool pickset);

inline bool is_cons(const lref& v) { return v && v->kind == L_CONS; }
inline bool is_num(const lref& v) { return v && (v->kind == L_INT || v->kind == L_REAL); }
inline bool is_str(const lref& v) { return v && v->kind == L_STR; }
inline bool is_sym(const lref& v) { return v && v->kind == L_SYM; }
inline bool is_fn(const lref& v) {
  return v && (v->kind == L_SUBR || v->kind == L_USUBR || v->kind == L_EXSUBR || v->kind == L_RBSUBR);
}
bool is_list(const lref& v);  // nil or a proper list
double num_value(const lref& v, const char* pred = "numberp");
int32_t int_value(const lref& v);
const zstring& str_value(const lref& v);
size_t list_length(const lref& v);  // throws "bad list" for a dotted list
zstring ascii_z(const char* s);

// Printing as prin1 (escape) or princ.
void lisp_print(const lref& v, bool escape, zstring& out);
zstring lisp_to_text(const lref& v, bool escape);
zstring lisp_real_text(double v);

// Reader. Reads one expression from text starting at *pos; returns false at
// the end of the text. Throws lisp_error for malformed input (pos is then past
// the bad part). start (when given) gets where the expression begins.
bool lisp_read(const zstring& text, size_t* pos, lref* out, size_t* start = nullptr);

// Evaluator.
lref lisp_eval(const lref& x);
lref lisp_apply(const lref& fn, std::vector<lref>& args);
// Value of a symbol in the current drawing (built-ins when unbound), nil if none.
lref lisp_symbol_value(const lref& sym);
void lisp_set_symbol(const lref& sym, const lref& value);
// The current drawing's binding only (nullptr when unbound).
lref* lisp_binding(const lref& sym, bool create);
// Runs one top-level expression: the error line on failure, the journal line,
// close requests afterwards. Returns false after an error.
bool lisp_top_level(const lref& x, const zstring& source, lref* result);
// Prints "; error: MSG" on a line of its own (and journals it).
void lisp_print_error(const std::string& msg);
// Prints text on the command line as the host does (journaled).
void lisp_out(const zstring& text);

// Registration of built-ins (each builtins_*.cpp has an installer).
void lisp_defnative(const char* name, lisp_native_fn fn, int min_args, int max_args);
void lisp_defspecial(const char* name, lisp_native_fn fn);
lref lisp_builtin(const lref& sym);
void lisp_install_list_fns();
void lisp_install_math_fns();
void lisp_install_string_fns();
void lisp_install_io_fns();
void lisp_install_host_fns();

// Conversions between LISP values and result buffers (host allocator).
// for_command: lists of two or three numbers become RTPOINT / RT3DPOINT.
struct resbuf* lisp_to_rb_list(const std::vector<lref>& args, bool for_command);
// A result-buffer list as LISP value: acedRetList's meaning (the buffers are
// the elements) or acedRetVal's (one value).
lref lisp_from_rb_list(const struct resbuf* rb);
lref lisp_from_rb_value(const struct resbuf* rb);
// Calls a plug-in function or another component's built-in.
lref lisp_call_exsubr(const lref& fn, std::vector<lref>& args);
lref lisp_call_rbsubr(const lref& fn, std::vector<lref>& args);
// (command ...) and typed host commands.
lref lisp_host_command(std::vector<lref>& args);
int lisp_typed_command(const std::vector<zstring>& words);

// Reading a LISP file through the file layer (for load) or a local path.
bool lisp_read_file(const std::string& path, zstring* text, std::string* err);
std::string lisp_resolve_path(const std::string& path);
