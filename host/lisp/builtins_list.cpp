// List functions and the predicates on values.
#include <cmath>
#include <cstring>

#include "lisp_internal.h"

namespace {

// Implements the list operations, the mapping and applying functions, and the predicates that
// scripts call on values. A null lref stands for nil and the end of a list, so the loops simply
// follow cdr until it is null. need_list looks at the first cell only, while is_list is asked
// where a walk reads every cell and a dotted tail would break it. MEMBER, ASSOC, SUBST and EQUAL
// share equal_values, which falls back on the stricter eq_values for kinds without contents to
// compare.
typedef std::vector<lref> args_t;

// Builds from the last item to the first, so each new cell can point at the finished rest. No
// items gives the tail itself.
lref list_of(const std::vector<lref>& items, lref tail = lref()) {
  lref head = tail;
  for (size_t k = items.size(); k-- > 0;) head = lisp_cons(items[k], head);
  return head;
}

// Accepts nil and any cons, including a dotted pair; callers that walk on must still watch for an
// atom in the tail.
void need_list(const lref& v) {
  if (v && v->kind != L_CONS) lisp_bad_type("listp", v);
}

lref car_of(const lref& v) {
  need_list(v);
  return v ? v->car : lref();
}

lref cdr_of(const lref& v) {
  need_list(v);
  return v ? v->cdr : lref();
}

// c[ad]+r: the letters are applied from the right.

lref apply_path(const char* path, const lref& v) {
  lref x = v;
  size_t n = std::strlen(path);
  // For "AD" on (1 2 3), D runs first and leaves (2 3), then A gives 2. A nil met on the way stays
  // nil, so running off a short list is no error, while an atom is.
  for (size_t k = n; k-- > 0;) x = path[k] == 'A' ? car_of(x) : cdr_of(x);
  return x;
}

// Each use defines one native whose path spells the letters between C and R.
#define CXR(fname, path) \
  lref fname(args_t& a) { return apply_path(path, a[0]); }
CXR(f_car, "A")
CXR(f_cdr, "D")
CXR(f_caar, "AA")
CXR(f_cadr, "AD")
CXR(f_cdar, "DA")
CXR(f_cddr, "DD")
CXR(f_caaar, "AAA")
CXR(f_caadr, "AAD")
CXR(f_cadar, "ADA")
CXR(f_caddr, "ADD")
CXR(f_cdaar, "DAA")
CXR(f_cdadr, "DAD")
CXR(f_cddar, "DDA")
CXR(f_cdddr, "DDD")
CXR(f_cadddr, "ADDD")
#undef CXR

lref f_cons(args_t& a) { return lisp_cons(a[0], a[1]); }
lref f_list(args_t& a) { return list_of(a); }

// All top-level cells are copied, the last list's too, so the result shares only the elements with
// its arguments. Dotted lists are refused before they are walked.
lref f_append(args_t& a) {
  std::vector<lref> items;
  for (const lref& l : a) {
    if (!is_list(l)) lisp_bad_type("listp", l);
    for (lref p = l; p; p = p->cdr) items.push_back(p->car);
  }
  return list_of(items);
}

lref f_reverse(args_t& a) {
  if (!is_list(a[0])) lisp_bad_type("listp", a[0]);
  lref out;
  // Putting each element in front reverses the order: (1 2 3) grows as (1), (2 1), (3 2 1).
  for (lref p = a[0]; p; p = p->cdr) out = lisp_cons(p->car, out);
  return out;
}

lref f_length(args_t& a) {
  need_list(a[0]);
  return lisp_int((int32_t)list_length(a[0]));
}

// Counts from 0. A negative index, one past the end, or one that lands on a dotted tail gives nil:
// index 1 of (1 . 2) is nil, not 2.
lref f_nth(args_t& a) {
  int32_t n = int_value(a[0]);
  need_list(a[1]);
  if (n < 0) return lref();
  lref p = a[1];
  for (int32_t k = 0; k < n && p; k++) {
    if (p->kind != L_CONS) return lref();
    p = p->cdr;
  }
  return is_cons(p) ? p->car : lref();
}

lref f_last(args_t& a) {
  need_list(a[0]);
  lref p = a[0];
  if (!p) return p;
  while (is_cons(p->cdr)) p = p->cdr;
  // For a dotted list the tail atom is the last element: (1 . 2) gives 2, (1 2) also gives 2.
  return p->cdr ? p->cdr : p->car;
}

bool equal_values(const lref& x, const lref& y, double fuzz, int depth);

// Equal numbers may live in separate cells, so they compare by value, but only within one kind: 1
// and 1.0 differ. Entity names and selection sets need both name words to match. Strings and lists
// count as the same only when they are the same object.
bool eq_values(const lref& x, const lref& y) {
  if (x == y) return true;
  if (!x || !y) return false;
  if (x->kind == L_INT && y->kind == L_INT) return x->i == y->i;
  if (x->kind == L_REAL && y->kind == L_REAL) return x->r == y->r;
  if ((x->kind == L_ENAME || x->kind == L_PICKSET) && x->kind == y->kind)
    return x->name[0] == y->name[0] && x->name[1] == y->name[1];
  return false;
}

// Recurses into car but loops along cdr, so a long flat list uses no extra depth and the limit of
// 1000 applies to nesting alone.
bool equal_values(const lref& x, const lref& y, double fuzz, int depth) {
  if (depth > 1000) lisp_throw("stack overflow");
  lref p = x, q = y;
  for (;;) {
    if (p == q) return true;
    if (!p || !q) return false;
    if (is_num(p) && is_num(q)) {
      // Two integers must match exactly whatever the fuzz; it applies once a real is involved.
      // With fuzz 0.1, 1 equals 1.05, but with fuzz 5.0, 1 still differs from 2.
      if (p->kind == L_INT && q->kind == L_INT) return p->i == q->i;
      return std::fabs(num_value(p) - num_value(q)) <= fuzz;
    }
    if (p->kind != q->kind) return false;
    switch (p->kind) {
      case L_STR: return p->s == q->s;
      case L_CONS:
        if (!equal_values(p->car, q->car, fuzz, depth + 1)) return false;
        p = p->cdr;
        q = q->cdr;
        continue;
      default: return eq_values(p, q);
    }
  }
}

// Returns the rest of the original list from the first match on, not a copy.
lref f_member(args_t& a) {
  need_list(a[1]);
  for (lref p = a[1]; is_cons(p); p = p->cdr)
    if (equal_values(a[0], p->car, 0.0, 0)) return p;
  return lref();
}

lref f_assoc(args_t& a) {
  need_list(a[1]);
  // Elements that are not conses are skipped. The first matching entry wins and is returned
  // itself, key included.
  for (lref p = a[1]; is_cons(p); p = p->cdr)
    if (is_cons(p->car) && equal_values(a[0], p->car->car, 0.0, 0)) return p->car;
  return lref();
}

// Arguments are new, old, list. Only top-level elements are replaced; nested lists are compared
// whole, never searched.
lref f_subst(args_t& a) {
  need_list(a[2]);
  if (!is_list(a[2])) return equal_values(a[1], a[2], 0.0, 0) ? a[0] : a[2];
  std::vector<lref> items;
  for (lref p = a[2]; p; p = p->cdr) items.push_back(equal_values(a[1], p->car, 0.0, 0) ? a[0] : p->car);
  return list_of(items);
}

lref f_mapcar(args_t& a) {
  // This vector is a private set of cursors, so advancing them leaves the arguments alone.
  std::vector<lref> lists(a.begin() + 1, a.end());
  for (const lref& l : lists)
    if (!is_list(l)) lisp_bad_type("listp", l);
  std::vector<lref> out;
  for (;;) {
    std::vector<lref> call;
    for (lref& l : lists) {
      // The shortest list ends the mapping, and a half-gathered call is dropped: + over (1 2 3)
      // and (10 20) gives (11 22).
      if (!l) return list_of(out);
      call.push_back(l->car);
      l = l->cdr;
    }
    out.push_back(lisp_apply(a[0], call));
  }
}

lref f_apply(args_t& a) {
  if (!is_list(a[1])) lisp_bad_type("listp", a[1]);
  std::vector<lref> call;
  for (lref p = a[1]; p; p = p->cdr) call.push_back(p->car);
  return lisp_apply(a[0], call);
}

lref f_eval(args_t& a) { return lisp_eval(a[0]); }

// ---- Predicates -------------------------------------------------------------
lref f_eq(args_t& a) { return lisp_bool(eq_values(a[0], a[1])); }
lref f_equal(args_t& a) {
  double fuzz = a.size() > 2 ? num_value(a[2]) : 0.0;
  return lisp_bool(equal_values(a[0], a[1], fuzz, 0));
}
lref f_null(args_t& a) { return lisp_bool(!a[0]); }
lref f_atom(args_t& a) { return lisp_bool(!is_cons(a[0])); }
// Looks at the first cell only, so a dotted pair is a list here too.
lref f_listp(args_t& a) { return lisp_bool(!a[0] || is_cons(a[0])); }
lref f_numberp(args_t& a) { return lisp_bool(is_num(a[0])); }
lref f_minusp(args_t& a) { return lisp_bool(num_value(a[0]) < 0); }
lref f_zerop(args_t& a) { return lisp_bool(num_value(a[0]) == 0); }

lref f_boundp(args_t& a) {
  if (!a[0]) return lref();
  if (!is_sym(a[0])) lisp_bad_type("symbolp", a[0]);
  // A symbol whose value is nil counts as unbound.
  return lisp_bool((bool)lisp_symbol_value(a[0]));
}

lref f_type(args_t& a) {
  const lref& v = a[0];
  // Nil has no cell to take a kind from, so it must leave before the switch.
  if (!v) return lref();
  const char* t = "SYM";
  switch (v->kind) {
    case L_INT: t = "INT"; break;
    case L_REAL: t = "REAL"; break;
    case L_STR: t = "STR"; break;
    case L_SYM:
    case L_VOID: t = "SYM"; break;
    case L_CONS: t = "LIST"; break;
    case L_SUBR:
    case L_RBSUBR: t = "SUBR"; break;
    case L_USUBR: t = "USUBR"; break;
    case L_EXSUBR: t = "EXRXSUBR"; break;
    case L_ENAME: t = "ENAME"; break;
    case L_PICKSET: t = "PICKSET"; break;
  }
  return lisp_sym_ascii(t);
}

lref f_not(args_t& a) { return lisp_bool(!a[0]); }

}  // namespace

// The numbers are the least and most arguments, -1 meaning no upper limit. The natives index their
// arguments relying on the minimum; MAPCAR with no list at all would never leave its loop.
void lisp_install_list_fns() {
  lisp_defnative("CAR", f_car, 1, 1);
  lisp_defnative("CDR", f_cdr, 1, 1);
  lisp_defnative("CAAR", f_caar, 1, 1);
  lisp_defnative("CADR", f_cadr, 1, 1);
  lisp_defnative("CDAR", f_cdar, 1, 1);
  lisp_defnative("CDDR", f_cddr, 1, 1);
  lisp_defnative("CAAAR", f_caaar, 1, 1);
  lisp_defnative("CAADR", f_caadr, 1, 1);
  lisp_defnative("CADAR", f_cadar, 1, 1);
  lisp_defnative("CADDR", f_caddr, 1, 1);
  lisp_defnative("CDAAR", f_cdaar, 1, 1);
  lisp_defnative("CDADR", f_cdadr, 1, 1);
  lisp_defnative("CDDAR", f_cddar, 1, 1);
  lisp_defnative("CDDDR", f_cdddr, 1, 1);
  lisp_defnative("CADDDR", f_cadddr, 1, 1);
  lisp_defnative("CONS", f_cons, 2, 2);
  lisp_defnative("LIST", f_list, 0, -1);
  lisp_defnative("APPEND", f_append, 0, -1);
  lisp_defnative("REVERSE", f_reverse, 1, 1);
  lisp_defnative("LENGTH", f_length, 1, 1);
  lisp_defnative("NTH", f_nth, 2, 2);
  lisp_defnative("LAST", f_last, 1, 1);
  lisp_defnative("MEMBER", f_member, 2, 2);
  lisp_defnative("ASSOC", f_assoc, 2, 2);
  lisp_defnative("SUBST", f_subst, 3, 3);
  lisp_defnative("MAPCAR", f_mapcar, 2, -1);
  lisp_defnative("APPLY", f_apply, 2, 2);
  lisp_defnative("EVAL", f_eval, 1, 1);
  lisp_defnative("EQ", f_eq, 2, 2);
  lisp_defnative("EQUAL", f_equal, 2, 3);
  lisp_defnative("NULL", f_null, 1, 1);
  lisp_defnative("NOT", f_not, 1, 1);
  lisp_defnative("ATOM", f_atom, 1, 1);
  lisp_defnative("LISTP", f_listp, 1, 1);
  lisp_defnative("NUMBERP", f_numberp, 1, 1);
  lisp_defnative("MINUSP", f_minusp, 1, 1);
  lisp_defnative("ZEROP", f_zerop, 1, 1);
  lisp_defnative("BOUNDP", f_boundp, 1, 1);
  lisp_defnative("TYPE", f_type, 1, 1);
}
