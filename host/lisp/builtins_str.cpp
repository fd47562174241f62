// String functions.
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "host/control.h"
#include "host/docs.h"
#include "lisp_internal.h"

namespace {

// Implements the LISP functions that join, cut, convert and measure strings, and registers them by
// name with the evaluator. Each takes its evaluated arguments in a vector and returns a new value.
// lisp_apply checks the argument count against the registered limits before a function runs, so
// required arguments are indexed directly and a.size() is tested only for optional ones.
typedef std::vector<lref> args_t;

std::string ascii_of(const zstring& s) {
  std::string a;
  // A negative zt_char turns into a large unsigned value and so also becomes '?', which keeps one
  // output character for each input character.
  for (zt_char c : s) a.push_back((unsigned)c < 128 ? (char)c : '?');
  return a;
}

lref f_strcat(args_t& a) {
  zstring out;
  for (const lref& v : a) out += str_value(v);
  return lisp_str(out);
}

lref f_strlen(args_t& a) {
  size_t n = 0;
  for (const lref& v : a) n += str_value(v).size();
  return lisp_int((int32_t)n);
}

lref f_substr(args_t& a) {
  const zstring& s = str_value(a[0]);
  int32_t start = int_value(a[1]);
  if (start < 1) lisp_throw("bad argument value: positive " + std::to_string(start));
  size_t from = (size_t)start - 1;
  // Positions count from 1: (substr "abcdef" 2 3) gives from 1 and len 3, hence "bcd". This exit
  // is needed because std::basic_string::substr throws when from exceeds the size.
  if (from >= s.size()) return lisp_str(zstring());
  size_t len = zstring::npos;
  if (a.size() > 2) {
    int32_t l = int_value(a[2]);
    if (l < 0) lisp_throw("bad argument value: non-negative " + std::to_string(l));
    len = (size_t)l;
  }
  return lisp_str(s.substr(from, len));
}

lref f_strcase(args_t& a) {
  zstring s = str_value(a[0]);
  bool lower = a.size() > 1 && a[1];
  for (zt_char& c : s) c = lower ? zt_tolower(c) : zt_toupper(c);
  return lisp_str(s);
}

lref f_itoa(args_t& a) { return lisp_str(ascii_z(std::to_string(int_value(a[0])).c_str())); }

lref f_atoi(args_t& a) {
  std::string s = ascii_of(str_value(a[0]));
  errno = 0;
  long long v = std::strtoll(s.c_str(), nullptr, 10);
  // strtoll stops at the first character that is no digit, so "12abc" gives 12 and "abc" gives 0.
  // Values out of range are pinned: "3000000000" becomes 2147483647.
  if (v > INT32_MAX) v = INT32_MAX;
  if (v < INT32_MIN) v = INT32_MIN;
  return lisp_int((int32_t)v);
}

lref f_atof(args_t& a) {
  std::string s = ascii_of(str_value(a[0]));
  double v = std::strtod(s.c_str(), nullptr);
  // Text such as "inf" or "1e999" parses to a value that is not finite and ends up as 0.0.
  if (!std::isfinite(v)) v = 0.0;
  return lisp_real(v);
}

// The unit mode and precision of the drawing, with the host's start values
// when the drawing does not have them.
int drawing_int(const zt_char* name, int fallback) {
  struct resbuf rb;
  if (host_doc_current() && acedGetVar(name, &rb) == RTNORM && rb.restype == RTSHORT) return rb.resval.rint;
  return fallback;
}

lref f_rtos(args_t& a) {
  double v = num_value(a[0]);
  int mode = a.size() > 1 ? int_value(a[1]) : drawing_int(ZT_T("LUNITS"), 2);
  int prec = a.size() > 2 ? int_value(a[2]) : drawing_int(ZT_T("LUPREC"), 4);
  if (prec < 0 || prec > 8) lisp_throw("bad argument value: " + std::to_string(prec));
  // The longest fixed-point result has a sign, 309 digits, the point and 8 decimals: 319
  // characters, which fits.
  char buf[400];
  if (mode == 2) {
    std::snprintf(buf, sizeof buf, "%.*f", prec, v);
  } else if (mode == 1) {
    std::snprintf(buf, sizeof buf, "%.*E", prec, v);
  } else if (mode >= 3 && mode <= 5) {
    host_journal("unsupported", "rtos mode " + std::to_string(mode));
    lisp_throw("rtos mode " + std::to_string(mode) + " is not available in this build");
  } else {
    lisp_throw("bad argument value: " + std::to_string(mode));
  }
  return lisp_str(ascii_z(buf));
}

lref f_chr(args_t& a) {
  int32_t c = int_value(a[0]);
  zstring s;
  // Code 0 gives an empty string. With one-byte characters only the low eight bits count, so 321
  // gives "A".
  if (c != 0) s.push_back((zt_char)(sizeof(zt_char) == 1 ? (c & 0xFF) : c));
  return lisp_str(s);
}

lref f_ascii(args_t& a) {
  const zstring& s = str_value(a[0]);
  if (s.empty()) return lisp_int(0);
  if (sizeof(zt_char) == 1) return lisp_int((unsigned char)s[0]);
  return lisp_int((int32_t)s[0]);
}

}  // namespace

void lisp_install_string_fns() {
  lisp_defnative("STRCAT", f_strcat, 0, -1);
  lisp_defnative("STRLEN", f_strlen, 0, -1);
  lisp_defnative("SUBSTR", f_substr, 2, 3);
  lisp_defnative("STRCASE", f_strcase, 1, 2);
  lisp_defnative("ITOA", f_itoa, 1, 1);
  lisp_defnative("ATOI", f_atoi, 1, 1);
  lisp_defnative("ATOF", f_atof, 1, 1);
  lisp_defnative("RTOS", f_rtos, 1, 3);
  lisp_defnative("CHR", f_chr, 1, 1);
  lisp_defnative("ASCII", f_ascii, 1, 1);
}
