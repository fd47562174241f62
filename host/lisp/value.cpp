// LISP values: construction, symbols, type checks and printing.
#include <cmath>
#include <unordered_map>

#include "lisp_internal.h"

lval::~lval() {
  // Long and deeply nested lists are released without recursion.
  if (kind != L_CONS && kind != L_USUBR) return;
  std::vector<lref> pending;
  if (car && car.use_count() == 1) pending.push_back(std::move(car));
  if (cdr && cdr.use_count() == 1) pending.push_back(std::move(cdr));
  while (!pending.empty()) {
    lref p = std::move(pending.back());
    pending.pop_back();
    if (p->kind == L_CONS || p->kind == L_USUBR) {
      if (p->car && p->car.use_count() == 1) pending.push_back(std::move(p->car));
      if (p->cdr && p->cdr.use_count() == 1) pending.push_back(std::move(p->cdr));
    }
  }
}

void lisp_throw(const std::string& msg) { throw lisp_error{msg}; }

void lisp_bad_type(const char* pred, const lref& v) {
  lisp_throw(std::string("bad argument type: ") + pred + " " + zt_to_utf8(lisp_to_text(v, true).c_str()));
}

zstring ascii_z(const char* s) {
  zstring z;
  for (; *s; s++) z.push_back((zt_char)(unsigned char)*s);
  return z;
}

lref lisp_int(int32_t v) {
  auto p = std::make_shared<lval>(L_INT);
  p->i = v;
  return p;
}

lref lisp_real(double v) {
  auto p = std::make_shared<lval>(L_REAL);
  p->r = v;
  return p;
}

lref lisp_str(const zstring& s) {
  auto p = std::make_shared<lval>(L_STR);
  p->s = s;
  return p;
}

lref lisp_cons(lref a, lref d) {
  auto p = std::make_shared<lval>(L_CONS);
  p->car = std::move(a);
  p->cdr = std::move(d);
  return p;
}

namespace {
std::unordered_map<zstring, lref>& symbols() {
  static std::unordered_map<zstring, lref> m;
  return m;
}
}  // namespace

lref lisp_sym(const zstring& upper_name) {
  auto& m = symbols();
  auto it = m.find(upper_name);
  if (it != m.end()) return it->second;
  auto p = std::make_shared<lval>(L_SYM);
  p->s = upper_name;
  m[upper_name] = p;
  return p;
}

lref lisp_sym_ascii(const char* upper_name) { return lisp_sym(ascii_z(upper_name)); }

lref lisp_t() {
  static lref t = lisp_sym_ascii("T");
  return t;
}

lref lisp_void() {
  static lref v = std::make_shared<lval>(L_VOID);
  return v;
}

lref lisp_bool(bool b) { return b ? lisp_t() : lref(); }

lref lisp_ename(const intptr_t n[2], bool pickset) {
  auto p = std::make_shared<lval>(pickset ? L_PICKSET : L_ENAME);
  p->name[0] = n[0];
  p->name[1] = n[1];
  return p;
}

bool is_list(const lref& v) {
  lref p = v;
  while (p) {
    if (p->kind != L_CONS) return false;
    p = p->cdr;
  }
  return true;
}

double num_value(const lref& v, const char* pred) {
  if (v && v->kind == L_INT) return v->i;
  if (v && v->kind == L_REAL) return v->r;
  lisp_bad_type(pred, v);
}

int32_t int_value(const lref& v) {
  if (v && v->kind == L_INT) return v->i;
  lisp_bad_type("fixnump", v);
}

const zstring& str_value(const lref& v) {
  if (v && v->kind == L_STR) return v->s;
  lisp_bad_type("stringp", v);
}

size_t list_length(const lref& v) {
  size_t n = 0;
  lref p = v;
  while (p) {
    if (p->kind != L_CONS) lisp_throw("bad list: " + zt_to_utf8(lisp_to_text(v, true).c_str()));
    n++;
    p = p->cdr;
  }
  return n;
}

// Reals print with six significant digits, always with a decimal point, and
// with the host's three-digit exponent.
zstring lisp_real_text(double v) {
  if (std::isnan(v)) return ascii_z("-1.#IND");
  if (std::isinf(v)) return ascii_z(v > 0 ? "1.#INF" : "-1.#INF");
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.6g", v);
  std::string s = buf;
  size_t e = s.find('e');
  std::string mant = e == std::string::npos ? s : s.substr(0, e);
  std::string exp = e == std::string::npos ? "" : s.substr(e + 1);
  if (mant.find('.') == std::string::npos) mant += ".0";
  if (!exp.empty()) {
    char sign = exp[0];
    std::string digits = exp.substr(1);
    while (digits.size() < 3) digits = "0" + digits;
    mant += std::string("e") + sign + digits;
  }
  return ascii_z(mant.c_str());
}

namespace {

void print_string(const zstring& s, bool escape, zstring& out) {
  if (!escape) {
    out += s;
    return;
  }
  out.push_back('"');
  for (zt_char c : s) {
    switch (c) {
      case '"': out += ascii_z("\\\""); break;
      case '\\': out += ascii_z("\\\\"); break;
      case '\n': out += ascii_z("\\n"); break;
      case '\r': out += ascii_z("\\r"); break;
      case '\t': out += ascii_z("\\t"); break;
      case 27: out += ascii_z("\\e"); break;
      default:
        if ((unsigned)c < 32) {
          char b[8];
          std::snprintf(b, sizeof b, "\\%03o", (unsigned)c);
          out += ascii_z(b);
        } else {
          out.push_back(c);
        }
    }
  }
  out.push_back('"');
}

const int k_print_depth = 400;

void print_value(const lref& v, bool escape, zstring& out, int depth) {
  if (!v) {
    out += ascii_z("nil");
    return;
  }
  char buf[80];
  switch (v->kind) {
    case L_INT:
      std::snprintf(buf, sizeof buf, "%d", (int)v->i);
      out += ascii_z(buf);
      return;
    case L_REAL: out += lisp_real_text(v->r); return;
    case L_STR: print_string(v->s, escape, out); return;
    case L_SYM: out += v->s; return;
    case L_VOID: return;
    case L_SUBR: out += ascii_z("#<SUBR @") + v->s + ascii_z(">"); return;
    case L_RBSUBR: out += ascii_z("#<SUBR @") + v->s + ascii_z(">"); return;
    case L_EXSUBR: out += ascii_z("#<EXRXSUBR @") + v->s + ascii_z(">"); return;
    case L_USUBR: out += ascii_z("#<USUBR @") + (v->s.empty() ? ascii_z("LAMBDA") : v->s) + ascii_z(">"); return;
    case L_ENAME:
      std::snprintf(buf, sizeof buf, "<Entity name: %llx>", (unsigned long long)(uintptr_t)v->name[0]);
      out += ascii_z(buf);
      return;
    case L_PICKSET:
      std::snprintf(buf, sizeof buf, "<Selection set: %llx>", (unsigned long long)(uintptr_t)v->name[0]);
      out += ascii_z(buf);
      return;
    case L_CONS: {
      if (depth > k_print_depth) {
        out += ascii_z("(...)");
        return;
      }
      out.push_back('(');
      lref p = v;
      bool first = true;
      while (p && p->kind == L_CONS) {
        if (!first) out.push_back(' ');
        first = false;
        print_value(p->car, escape, out, depth + 1);
        p = p->cdr;
      }
      if (p) {
        out += ascii_z(" . ");
        print_value(p, escape, out, depth + 1);
      }
      out.push_back(')');
      return;
    }
  }
}

}  // namespace

void lisp_print(const lref& v, bool escape, zstring& out) { print_value(v, escape, out, 0); }

zstring lisp_to_text(const lref& v, bool escape) {
  zstring out;
  lisp_print(v, escape, out);
  return out;
}
