// Arithmetic and comparisons. Integers are 32 bits and wrap as the host's do;
// an operation with a real gives a real.
#include <cmath>
#include <cstdint>

#include "lisp_internal.h"

namespace {

// Does the number work for scripts: arithmetic, rounding, roots, powers, trigonometry and chained
// comparisons. The variadic operators first ask all_int about the whole argument list, then
// compute entirely in int32_t or entirely in double, so one real anywhere changes the arithmetic
// from the first step. The wrap helpers carry integer overflow. Comparisons go pair by pair
// through compare, which also orders strings.
typedef std::vector<lref> args_t;

// Computed unsigned because signed overflow is undefined in C++; 2147483647 + 1 becomes
// -2147483648.
int32_t wrap_add(int32_t a, int32_t b) { return (int32_t)((uint32_t)a + (uint32_t)b); }
int32_t wrap_sub(int32_t a, int32_t b) { return (int32_t)((uint32_t)a - (uint32_t)b); }
int32_t wrap_mul(int32_t a, int32_t b) { return (int32_t)((uint32_t)a * (uint32_t)b); }

bool all_int(const args_t& a) {
  for (const lref& v : a) {
    // Called for its type check alone: nil must be stopped here, before v->kind is read. The scan
    // ends at the first real, so later arguments are checked when the caller converts them.
    num_value(v);
    if (v->kind != L_INT) return false;
  }
  return true;
}

[[noreturn]] void undefined_for(const lref& v) {
  lisp_throw("function undefined for argument: " + zt_to_utf8(lisp_to_text(v, true).c_str()));
}

lref f_add(args_t& a) {
  if (all_int(a)) {
    int32_t s = 0;
    for (const lref& v : a) s = wrap_add(s, v->i);
    return lisp_int(s);
  }
  // With a real present nothing wraps: 2147483647, 1 and 0.5 add up to 2147483648.5.
  double s = 0;
  for (const lref& v : a) s += num_value(v);
  return lisp_real(s);
}

lref f_sub(args_t& a) {
  if (a.empty()) return lisp_int(0);
  if (all_int(a)) {
    // A single argument is negated rather than returned; the smallest integer wraps back to
    // itself.
    if (a.size() == 1) return lisp_int(wrap_sub(0, a[0]->i));
    int32_t s = a[0]->i;
    for (size_t k = 1; k < a.size(); k++) s = wrap_sub(s, a[k]->i);
    return lisp_int(s);
  }
  if (a.size() == 1) return lisp_real(-num_value(a[0]));
  double s = num_value(a[0]);
  for (size_t k = 1; k < a.size(); k++) s -= num_value(a[k]);
  return lisp_real(s);
}

lref f_mul(args_t& a) {
  if (all_int(a)) {
    int32_t s = 1;
    for (const lref& v : a) s = wrap_mul(s, v->i);
    return lisp_int(s);
  }
  double s = 1;
  for (const lref& v : a) s *= num_value(v);
  return lisp_real(s);
}

// Divides from left to right. Integers truncate toward zero at every step, so 7 2 2 gives 1, while
// 7 2 2.0 gives 1.75 because the whole chain is done in reals.
lref f_div(args_t& a) {
  if (a.empty()) return lisp_int(0);
  if (all_int(a)) {
    int32_t s = a[0]->i;
    for (size_t k = 1; k < a.size(); k++) {
      if (a[k]->i == 0) lisp_throw("divide by zero");
      // The one quotient that does not fit 32 bits would be undefined behaviour in C++; the
      // wrapped result is the same INT32_MIN.
      if (s == INT32_MIN && a[k]->i == -1) s = INT32_MIN;
      else s /= a[k]->i;
    }
    return lisp_int(s);
  }
  double s = num_value(a[0]);
  for (size_t k = 1; k < a.size(); k++) {
    double d = num_value(a[k]);
    if (d == 0) lisp_throw("divide by zero");
    s /= d;
  }
  return lisp_real(s);
}

lref f_rem(args_t& a) {
  if (all_int(a)) {
    int32_t s = a[0]->i;
    for (size_t k = 1; k < a.size(); k++) {
      if (a[k]->i == 0) lisp_throw("divide by zero");
      // Any integer leaves 0 when divided by -1. Answering directly avoids INT32_MIN % -1, which
      // is undefined.
      s = a[k]->i == -1 ? 0 : s % a[k]->i;
    }
    return lisp_int(s);
  }
  double s = num_value(a[0]);
  for (size_t k = 1; k < a.size(); k++) {
    double d = num_value(a[k]);
    if (d == 0) lisp_throw("divide by zero");
    s = std::fmod(s, d);
  }
  return lisp_real(s);
}

lref f_1plus(args_t& a) {
  num_value(a[0]);
  return a[0]->kind == L_INT ? lisp_int(wrap_add(a[0]->i, 1)) : lisp_real(a[0]->r + 1);
}

lref f_1minus(args_t& a) {
  num_value(a[0]);
  return a[0]->kind == L_INT ? lisp_int(wrap_sub(a[0]->i, 1)) : lisp_real(a[0]->r - 1);
}

lref f_abs(args_t& a) {
  num_value(a[0]);
  // INT32_MIN has no positive counterpart and comes back unchanged.
  if (a[0]->kind == L_INT) return lisp_int(a[0]->i < 0 ? wrap_sub(0, a[0]->i) : a[0]->i);
  return lisp_real(std::fabs(a[0]->r));
}

lref min_max(args_t& a, bool want_max) {
  if (a.empty()) return lisp_int(0);
  bool ints = all_int(a);
  double best = num_value(a[0]);
  for (const lref& v : a) {
    double x = num_value(v);
    if (want_max ? x > best : x < best) best = x;
  }
  // A double holds every 32-bit integer exactly, so the cast back loses nothing. One real makes
  // the result real: the larger of 3 and 2.5 is 3.0.
  return ints ? lisp_int((int32_t)best) : lisp_real(best);
}
lref f_min(args_t& a) { return min_max(a, false); }
lref f_max(args_t& a) { return min_max(a, true); }

lref f_fix(args_t& a) {
  double v = num_value(a[0]);
  if (a[0]->kind == L_INT) return a[0];
  // Drops the fraction toward zero, so -2.7 gives -2. The range test must precede the cast, which
  // is undefined for values that do not fit.
  double t = std::trunc(v);
  if (t >= -2147483648.0 && t <= 2147483647.0) return lisp_int((int32_t)t);
  return lisp_real(t);  // too large for an integer: a truncated real
}

lref f_float(args_t& a) { return lisp_real(num_value(a[0])); }

lref f_sqrt(args_t& a) {
  double v = num_value(a[0]);
  if (v < 0) undefined_for(a[0]);
  return lisp_real(std::sqrt(v));
}

lref f_sin(args_t& a) { return lisp_real(std::sin(num_value(a[0]))); }
lref f_cos(args_t& a) { return lisp_real(std::cos(num_value(a[0]))); }

lref f_atan(args_t& a) {
  double y = num_value(a[0]);
  if (a.size() == 1) return lisp_real(std::atan(y));
  // The two-argument form uses the signs of both to find the quadrant and accepts a zero second
  // argument: 1 and -1 give 3π/4, where the quotient alone would give -π/4.
  return lisp_real(std::atan2(y, num_value(a[1])));
}

lref f_exp(args_t& a) { return lisp_real(std::exp(num_value(a[0]))); }

lref f_log(args_t& a) {
  double v = num_value(a[0]);
  // Zero is refused along with negatives, since its logarithm is not finite.
  if (v <= 0) undefined_for(a[0]);
  return lisp_real(std::log(v));
}

lref f_expt(args_t& a) {
  double b = num_value(a[0]), e = num_value(a[1]);
  if (a[0]->kind == L_INT && a[1]->kind == L_INT) {
    if (a[1]->i >= 0) {
      int32_t r = 1, base = a[0]->i;
      // Squares the base once per bit of the exponent and multiplies it in where the bit is set.
      // For 2 to the 10th (binary 1010), r takes 4, then 256, giving 1024. Overflow wraps as in
      // f_mul.
      for (int32_t k = a[1]->i; k > 0; k >>= 1) {
        if (k & 1) r = wrap_mul(r, base);
        base = wrap_mul(base, base);
      }
      return lisp_int(r);
    }
    // A negative exponent would divide by zero for base 0. Other integer bases give a truncated
    // fraction: 2 to the -1 is 0.5, hence 0.
    if (a[0]->i == 0) lisp_throw("divide by zero");
    return lisp_int((int32_t)std::trunc(std::pow(b, e)));
  }
  double r = std::pow(b, e);
  // Finite inputs with an infinite or NaN result are an error, such as a negative base with a
  // fractional exponent. Inputs that were already non-finite pass through.
  if (!std::isfinite(r) && std::isfinite(b) && std::isfinite(e)) undefined_for(a[0]);
  return lisp_real(r);
}

// ---- Comparisons ------------------------------------------------------------

// -1, 0 or 1; strings compare by character codes.
int compare(const lref& x, const lref& y) {
  if (is_str(x) && is_str(y)) {
    if (x->s < y->s) return -1;
    return x->s == y->s ? 0 : 1;
  }
  // A string never compares with a number here; f_num_eq and f_num_ne test comparable first to
  // avoid this error.
  if (is_str(x)) lisp_bad_type("stringp", y);
  double a = num_value(x), b = num_value(y);
  if (x->kind == L_INT && y->kind == L_INT) return x->i < y->i ? -1 : (x->i > y->i ? 1 : 0);
  return a < b ? -1 : (a > b ? 1 : 0);
}

bool comparable(const lref& x, const lref& y) { return (is_str(x) && is_str(y)) || (is_num(x) && is_num(y)); }

// A string beside a number is simply unequal and gives nil; other kinds are an error. The first
// unequal pair ends the scan, so arguments after it are not checked.
lref f_num_eq(args_t& a) {
  for (size_t k = 1; k < a.size(); k++) {
    if (!comparable(a[k - 1], a[k])) {
      if (!is_num(a[k - 1]) && !is_str(a[k - 1])) lisp_bad_type("numberp", a[k - 1]);
      if (!is_num(a[k]) && !is_str(a[k])) lisp_bad_type("numberp", a[k]);
      return lref();
    }
    if (compare(a[k - 1], a[k]) != 0) return lref();
  }
  return lisp_t();
}

// Only neighbours are compared, so 1 2 1 gives T although the first and last are equal. A string
// beside a number counts as different and the scan goes on.
lref f_num_ne(args_t& a) {
  for (size_t k = 1; k < a.size(); k++) {
    if (!comparable(a[k - 1], a[k])) {
      if (!is_num(a[k - 1]) && !is_str(a[k - 1])) lisp_bad_type("numberp", a[k - 1]);
      if (!is_num(a[k]) && !is_str(a[k])) lisp_bad_type("numberp", a[k]);
      continue;
    }
    if (compare(a[k - 1], a[k]) == 0) return lref();
  }
  return lisp_t();
}

// Want picks the relation: 0 is <, 1 is >, 2 is <=, 3 is >=. Each neighbouring pair must satisfy
// it, so 1 2 3 passes for < and 1 3 2 stops at the second pair.
template <int Want>
lref ordered(args_t& a) {
  for (size_t k = 1; k < a.size(); k++) {
    int c = compare(a[k - 1], a[k]);
    bool ok = Want == 0 ? c < 0 : Want == 1 ? c > 0 : Want == 2 ? c <= 0 : c >= 0;
    if (!ok) return lref();
  }
  // A lone argument has no pair to be checked in, so it gets its number check here.
  if (a.size() == 1) num_value(a[0]);
  return lisp_t();
}

}  // namespace

// The minimum counts protect natives that read a[0] at once, such as REM. Those registered with 0
// handle an empty list themselves.
void lisp_install_math_fns() {
  lisp_defnative("+", f_add, 0, -1);
  lisp_defnative("-", f_sub, 0, -1);
  lisp_defnative("*", f_mul, 0, -1);
  lisp_defnative("/", f_div, 0, -1);
  lisp_defnative("REM", f_rem, 1, -1);
  lisp_defnative("1+", f_1plus, 1, 1);
  lisp_defnative("1-", f_1minus, 1, 1);
  lisp_defnative("ABS", f_abs, 1, 1);
  lisp_defnative("MIN", f_min, 0, -1);
  lisp_defnative("MAX", f_max, 0, -1);
  lisp_defnative("FIX", f_fix, 1, 1);
  lisp_defnative("FLOAT", f_float, 1, 1);
  lisp_defnative("SQRT", f_sqrt, 1, 1);
  lisp_defnative("SIN", f_sin, 1, 1);
  lisp_defnative("COS", f_cos, 1, 1);
  lisp_defnative("ATAN", f_atan, 1, 2);
  lisp_defnative("EXP", f_exp, 1, 1);
  lisp_defnative("LOG", f_log, 1, 1);
  lisp_defnative("EXPT", f_expt, 2, 2);
  lisp_defnative("=", f_num_eq, 1, -1);
  lisp_defnative("/=", f_num_ne, 1, -1);
  lisp_defnative("<", ordered<0>, 1, -1);
  lisp_defnative(">", ordered<1>, 1, -1);
  lisp_defnative("<=", ordered<2>, 1, -1);
  lisp_defnative(">=", ordered<3>, 1, -1);
}
