// The evaluator: environments of the drawings, dynamic binding, special
// forms, function application and top-level evaluation.
#include <cmath>
#include <new>
#include <unordered_map>

#include "host/control.h"
#include "host/docs.h"
#include "lisp_internal.h"

namespace {

// Evaluates LISP expressions against the variables of the current drawing. lisp_top_level runs an
// expression and turns errors into a printed line; lisp_eval resolves symbols and calls, and
// lisp_apply dispatches on the kind of function. Variables and functions share one namespace: a
// symbol is looked up in the drawing's environment first, then in a table of built-ins common to
// all drawings. Both maps are keyed by the symbol's address, which works because symbols are
// interned. A key holding an empty reference is bound to nil, which differs from a missing key.
struct lisp_env {
  std::unordered_map<lval*, lref> vars;
};
typedef std::shared_ptr<lisp_env> env_ref;

env_ref new_env() {
  auto e = std::make_shared<lisp_env>();
  // PI is an ordinary variable of each environment, so setq can change it in one drawing without
  // touching the others.
  e->vars[lisp_sym_ascii("PI").get()] = lisp_real(3.14159265358979323846);
  return e;
}

// The slot owns a heap-allocated shared pointer, not the environment itself. Freeing the slot
// drops one share, so a binding_frame still running keeps its environment alive.
void* make_env_slot(host_doc*) { return new env_ref(new_env()); }
void free_env_slot(host_doc*, void* data) { delete (env_ref*)data; }

int env_slot() {
  static int slot = host_doc_slot_register("lisp", make_env_slot, free_env_slot);
  return slot;
}

// LISP without an open drawing (tests of the language alone).
env_ref& no_drawing_env() {
  static env_ref e = new_env();
  return e;
}

env_ref current_env() {
  host_doc* d = host_doc_current();
  if (d) {
    auto* e = (env_ref*)host_doc_slot(d, env_slot());
    if (e) return *e;
  }
  return no_drawing_env();
}

std::unordered_map<lval*, lref>& builtins() {
  static std::unordered_map<lval*, lref> m;
  return m;
}

// Counts nested evaluations of lists; symbols and constants return before the guard and do not
// count.
int eval_depth = 0;
int top_depth = 0;
const int k_max_eval_depth = 1500;

struct depth_guard {
  depth_guard() {
    if (++eval_depth > k_max_eval_depth) {
      // The destructor does not run when a constructor throws, so the count must be taken back
      // here.
      eval_depth--;
      lisp_throw("stack overflow");
    }
  }
  ~depth_guard() { eval_depth--; }
};

// Dynamic bindings of a function call, undone when the call ends.
struct binding_frame {
  struct saved {
    lval* sym;
    // Tells a symbol that was bound to nil from one that was unbound; the latter must be erased
    // again, or its nil would hide a built-in of the same name.
    bool had;
    lref old;
  };
  // Holding the environment itself makes the undo reach the same drawing even if another one has
  // become current meanwhile.
  env_ref env;
  std::vector<saved> items;
  explicit binding_frame(env_ref e) : env(std::move(e)) {}
  void bind(const lref& sym, lref value) {
    auto it = env->vars.find(sym.get());
    if (it != env->vars.end()) {
      items.push_back({sym.get(), true, it->second});
      it->second = std::move(value);
    } else {
      items.push_back({sym.get(), false, lref()});
      env->vars[sym.get()] = std::move(value);
    }
  }
  ~binding_frame() {
    // Undo runs backwards because a symbol may be bound twice. With a at 1 outside, calling (defun
    // f (a / a) ...) with 5 saves 1, then 5; going backwards restores 5, then 1.
    for (size_t i = items.size(); i-- > 0;) {
      if (items[i].had) env->vars[items[i].sym] = std::move(items[i].old);
      else env->vars.erase(items[i].sym);
    }
  }
};

lref sym_of(const char* name) { return lisp_sym_ascii(name); }

void check_settable(const lref& s) {
  // nil is refused here too, as it is an empty reference and not a symbol.
  if (!is_sym(s)) lisp_bad_type("symbolp", s);
  if (s == lisp_t()) lisp_throw("attempt to set a constant symbol: T");
}

std::vector<lref> to_vector(const lref& list) {
  std::vector<lref> v;
  for (lref p = list; p; p = p->cdr) {
    // A dotted tail ends up here: in (1 2 . 3) the third step meets the integer 3.
    if (p->kind != L_CONS) lisp_throw("bad list");
    v.push_back(p->car);
  }
  return v;
}

// ---- Special forms ---------------------------------------------------------

lref sf_quote(std::vector<lref>& a) {
  if (a.size() != 1) lisp_throw(a.empty() ? "too few arguments" : "too many arguments");
  return a[0];
}

lref sf_setq(std::vector<lref>& a) {
  if (a.empty() || a.size() % 2) lisp_throw("too few arguments");
  lref v;
  // Pairs are handled in order, so (setq a 1 b (+ a 1)) sets b to 2 and returns 2. If a later pair
  // fails, the earlier ones stay set.
  for (size_t k = 0; k < a.size(); k += 2) {
    check_settable(a[k]);
    v = lisp_eval(a[k + 1]);
    lisp_set_symbol(a[k], v);
  }
  return v;
}

// Parameters "(a b / c d)" into the cons (params . locals).
lref parse_params(const lref& spec) {
  if (!is_list(spec)) lisp_bad_type("listp", spec);
  // tail points at the reference that receives the next cell, so the first element needs no
  // special case. For (a b / c) the result is the cell ((a b) . (c)).
  lref params, locals, *tail = &params;
  bool in_locals = false;
  lref slash = sym_of("/");
  for (lref p = spec; p; p = p->cdr) {
    const lref& s = p->car;
    if (s == slash && !in_locals) {
      in_locals = true;
      tail = &locals;
      continue;
    }
    if (!is_sym(s) || s == lisp_t()) lisp_bad_type("symbolp", s);
    *tail = lisp_cons(s, lref());
    tail = &(*tail)->cdr;
  }
  return lisp_cons(params, locals);
}

// The body starts at body_from: 2 for defun, after name and parameters, and 1 for lambda. Its
// forms are relinked into a list that call_usubr walks.
lref make_usubr(const zstring& name, const lref& spec, std::vector<lref>& a, size_t body_from) {
  auto f = std::make_shared<lval>(L_USUBR);
  f->s = name;
  f->car = parse_params(spec);
  lref body, *tail = &body;
  for (size_t k = body_from; k < a.size(); k++) {
    *tail = lisp_cons(a[k], lref());
    tail = &(*tail)->cdr;
  }
  f->cdr = body;
  return f;
}

lref sf_defun(std::vector<lref>& a) {
  if (a.size() < 2) lisp_throw("too few arguments");
  check_settable(a[0]);
  lref f = make_usubr(a[0]->s, a[1], a, 2);
  // The function is stored as the symbol's plain value in the current drawing. If that symbol is a
  // local of a running function, the definition vanishes when the call ends.
  lisp_set_symbol(a[0], f);
  return a[0];
}

lref sf_lambda(std::vector<lref>& a) {
  if (a.empty()) lisp_throw("too few arguments");
  return make_usubr(zstring(), a[0], a, 1);
}

lref sf_function(std::vector<lref>& a) {
  if (a.size() != 1) lisp_throw(a.empty() ? "too few arguments" : "too many arguments");
  if (is_sym(a[0])) return lisp_symbol_value(a[0]);
  return lisp_eval(a[0]);
}

lref sf_if(std::vector<lref>& a) {
  if (a.size() < 2) lisp_throw("too few arguments");
  if (a.size() > 3) lisp_throw("too many arguments");
  if (lisp_eval(a[0])) return lisp_eval(a[1]);
  return a.size() == 3 ? lisp_eval(a[2]) : lref();
}

lref sf_cond(std::vector<lref>& a) {
  for (const lref& clause : a) {
    if (!is_cons(clause)) lisp_bad_type("listp", clause);
    lref v = lisp_eval(clause->car);
    if (!v) continue;
    // A clause without a body returns the value of its test: (cond (nil 1) (5)) gives 5.
    for (lref p = clause->cdr; p; p = p->cdr) {
      if (p->kind != L_CONS) lisp_throw("bad list");
      v = lisp_eval(p->car);
    }
    return v;
  }
  return lref();
}

lref sf_progn(std::vector<lref>& a) {
  lref v;
  for (const lref& x : a) v = lisp_eval(x);
  return v;
}

lref sf_while(std::vector<lref>& a) {
  if (a.empty()) lisp_throw("too few arguments");
  lref v;
  while (lisp_eval(a[0]))
    for (size_t k = 1; k < a.size(); k++) v = lisp_eval(a[k]);
  return v;
}

lref sf_repeat(std::vector<lref>& a) {
  if (a.empty()) lisp_throw("too few arguments");
  lref n = lisp_eval(a[0]);
  // The count is evaluated once; zero or a negative number runs nothing and returns nil.
  int32_t count = int_value(n);
  lref v;
  for (int32_t i = 0; i < count; i++)
    for (size_t k = 1; k < a.size(); k++) v = lisp_eval(a[k]);
  return v;
}

lref sf_foreach(std::vector<lref>& a) {
  if (a.size() < 2) lisp_throw("too few arguments");
  check_settable(a[0]);
  lref list = lisp_eval(a[1]);
  if (!is_list(list)) lisp_bad_type("listp", list);
  // The list is evaluated before this binding, so (foreach x x ...) walks the outer value of x.
  // The frame restores that value afterwards, on an error as well.
  binding_frame frame(current_env());
  frame.bind(a[0], lref());
  lref v;
  for (lref p = list; p; p = p->cdr) {
    lisp_set_symbol(a[0], p->car);
    for (size_t k = 2; k < a.size(); k++) v = lisp_eval(a[k]);
  }
  return v;
}

lref sf_and(std::vector<lref>& a) {
  for (const lref& x : a)
    if (!lisp_eval(x)) return lref();
  // The result is T, not the last value: (and 1 2) gives T, and so does (and) with no arguments.
  return lisp_t();
}

lref sf_or(std::vector<lref>& a) {
  for (const lref& x : a)
    if (lisp_eval(x)) return lisp_t();
  return lref();
}

lref call_usubr(const lref& f, std::vector<lref>& args) {
  lref params = f->car->car, locals = f->car->cdr;
  size_t n = 0;
  for (lref p = params; p; p = p->cdr) n++;
  // Counts are checked before anything is bound. Locals are not arguments, so a caller cannot
  // supply them.
  if (args.size() < n) lisp_throw("too few arguments");
  if (args.size() > n) lisp_throw("too many arguments");
  binding_frame frame(current_env());
  size_t k = 0;
  // Scoping is dynamic: until the frame ends, functions called from the body see these bindings
  // too.
  for (lref p = params; p; p = p->cdr) frame.bind(p->car, args[k++]);
  for (lref p = locals; p; p = p->cdr) frame.bind(p->car, lref());
  lref v;
  for (lref p = f->cdr; p; p = p->cdr) v = lisp_eval(p->car);
  return v;
}

struct special_installer {
  special_installer() {
    lisp_defspecial("QUOTE", sf_quote);
    lisp_defspecial("SETQ", sf_setq);
    lisp_defspecial("DEFUN", sf_defun);
    lisp_defspecial("LAMBDA", sf_lambda);
    lisp_defspecial("FUNCTION", sf_function);
    lisp_defspecial("IF", sf_if);
    lisp_defspecial("COND", sf_cond);
    lisp_defspecial("PROGN", sf_progn);
    lisp_defspecial("WHILE", sf_while);
    lisp_defspecial("REPEAT", sf_repeat);
    lisp_defspecial("FOREACH", sf_foreach);
    lisp_defspecial("AND", sf_and);
    lisp_defspecial("OR", sf_or);
    lisp_install_list_fns();
    lisp_install_math_fns();
    lisp_install_string_fns();
    lisp_install_io_fns();
    lisp_install_host_fns();
  }
};

// The static runs the installer once, on first use. Code called by the installer, such as
// lisp_defnative, must not call this function, since re-entering the initialisation of a static is
// undefined.
void ensure_installed() { static special_installer installer; }

}  // namespace

void lisp_defnative(const char* name, lisp_native_fn fn, int min_args, int max_args) {
  auto f = std::make_shared<lval>(L_SUBR);
  f->s = ascii_z(name);
  f->native = fn;
  f->min_args = min_args;
  f->max_args = max_args;
  builtins()[lisp_sym_ascii(name).get()] = f;
}

void lisp_defspecial(const char* name, lisp_native_fn fn) {
  // No limits are registered because lisp_eval calls special forms directly, past the count check
  // in lisp_apply; each form checks its own arguments.
  lisp_defnative(name, fn, 0, -1);
  builtins()[lisp_sym_ascii(name).get()]->special = true;
}

lref lisp_builtin(const lref& sym) {
  ensure_installed();
  auto it = builtins().find(sym.get());
  return it == builtins().end() ? lref() : it->second;
}

void host_lisp_define_builtin(const std::string& name, host_lisp_builtin_fn fn) {
  // The standard set goes in first, so that installing it later cannot replace this definition.
  ensure_installed();
  zstring n = zt_from_utf8(name);
  // The reader upper-cases symbols, so a name in lower case would not be found.
  for (zt_char& c : n) c = zt_toupper(c);
  auto f = std::make_shared<lval>(L_RBSUBR);
  f->s = n;
  f->rbfn = fn;
  builtins()[lisp_sym(n).get()] = f;
}

// The pointer leads into the environment's map. It survives the insertion of other symbols but not
// the erasing of this one, as happens when a binding_frame ends.
lref* lisp_binding(const lref& sym, bool create) {
  env_ref e = current_env();
  auto it = e->vars.find(sym.get());
  if (it != e->vars.end()) return &it->second;
  if (!create) return nullptr;
  return &e->vars[sym.get()];
}

lref lisp_symbol_value(const lref& sym) {
  if (sym == lisp_t()) return sym;
  // A binding to nil counts as found, so setting a built-in's name to nil hides the built-in in
  // this drawing.
  if (lref* b = lisp_binding(sym, false)) return *b;
  return lisp_builtin(sym);
}

// Makes no check for T or for non-symbols; setq, defun and foreach call check_settable first.
void lisp_set_symbol(const lref& sym, const lref& value) {
  lref* b = lisp_binding(sym, true);
  *b = value;
}

lref lisp_apply(const lref& fn_in, std::vector<lref>& args) {
  // A quoted function name or lambda list, as in (mapcar '+ ...) and
  // (apply '(lambda (x) ...) ...).
  lref fn = fn_in;
  if (is_sym(fn)) {
    lref v = lisp_symbol_value(fn);
    // Only one step is followed: a symbol whose value is another symbol is refused.
    if (!is_fn(v)) lisp_throw("no function definition: " + zt_to_utf8(fn->s.c_str()));
    fn = v;
  } else if (is_cons(fn) && fn->car == sym_of("LAMBDA")) {
    std::vector<lref> parts = to_vector(fn->cdr);
    fn = sf_lambda(parts);
  }
  if (!fn) lisp_throw("bad function: nil");
  switch (fn->kind) {
    case L_SUBR:
      // Special forms need unevaluated arguments, and those arriving here have already been
      // evaluated.
      if (fn->special) lisp_throw("bad function: " + zt_to_utf8(fn->s.c_str()));
      if ((int)args.size() < fn->min_args) lisp_throw("too few arguments");
      if (fn->max_args >= 0 && (int)args.size() > fn->max_args) lisp_throw("too many arguments");
      return fn->native(args);
    case L_USUBR: return call_usubr(fn, args);
    case L_EXSUBR: return lisp_call_exsubr(fn, args);
    case L_RBSUBR: return lisp_call_rbsubr(fn, args);
    default: lisp_throw("bad function: " + zt_to_utf8(lisp_to_text(fn, true).c_str()));
  }
}

lref lisp_eval(const lref& x) {
  if (!x) return x;
  switch (x->kind) {
    case L_SYM: return lisp_symbol_value(x);
    case L_CONS: break;
    default: return x;
  }
  depth_guard guard;
  const lref& head = x->car;
  lref fn;
  if (is_sym(head)) {
    fn = lisp_symbol_value(head);
    if (!fn) lisp_throw("no function definition: " + zt_to_utf8(head->s.c_str()));
  } else {
    // Lets a list stand in function position: ((lambda (x) x) 5) evaluates the lambda to a
    // function and then applies it, giving 5.
    fn = lisp_eval(head);
  }
  if (!is_fn(fn)) lisp_throw("bad function: " + zt_to_utf8(lisp_to_text(fn, true).c_str()));
  std::vector<lref> args = to_vector(x->cdr);
  // Must come before the loop below: quote, if or setq would break if their arguments were
  // evaluated first.
  if (fn->kind == L_SUBR && fn->special) return fn->native(args);
  for (lref& a : args) a = lisp_eval(a);
  return lisp_apply(fn, args);
}

// Going through "%s" keeps percent signs in the text from being read as format directives.
void lisp_out(const zstring& text) { acutPrintf(ZT_T("%s"), text.c_str()); }

void lisp_print_error(const std::string& msg) {
  const std::string& t = host_transcript();
  if (!t.empty() && t.back() != '\n') acutPrintf(ZT_T("\n"));
  zstring m = zt_from_utf8(msg);
  acutPrintf(ZT_T("; error: %s\n"), m.c_str());
  host_journal("lisp-error", msg);
}

bool lisp_top_level(const lref& x, const zstring& source, lref* result) {
  ensure_installed();
  // Only the outermost run resets the count; a nested one still sits on the stack of the run
  // around it.
  if (top_depth == 0) eval_depth = 0;
  host_journal("lisp", zt_to_utf8(source.c_str()));
  bool ok = true;
  top_depth++;
  try {
    lref v = lisp_eval(x);
    // After an error *result keeps whatever the caller had put there.
    if (result) *result = v;
  } catch (const lisp_error& e) {
    lisp_print_error(e.msg);
    ok = false;
  } catch (const std::bad_alloc&) {
    lisp_print_error("insufficient memory");
    ok = false;
  }
  top_depth--;
  // Close requests wait for the outermost run, since outer evaluations may still be using the
  // drawing.
  if (top_depth == 0) host_doc_process_close_requests();
  return ok;
}
