// The reader: integers, reals, strings with the dialect's escapes, symbols
// (case-insensitive), quote, lists, dotted pairs and comments (";" to the end
// of the line, ";|" to "|;").
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "lisp_internal.h"

namespace {

// Turns text into LISP values by recursive descent. lisp_read skips blanks and comments, then has
// a reader parse one expression: read_one picks the form by its first character, and read_list and
// the quote case recurse through read_required. Errors are thrown as lisp_error, after which
// lisp_read moves the caller's position past the refused input. host_lisp_input_depth is a
// separate scan that only tells how much is still open.
const int k_max_depth = 1000;
const char* const k_too_deep = "malformed list on input: nested more than 1000 levels deep";

bool is_space(zt_char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
// A delimiter ends a token without belonging to it, so a'b reads as a and then 'b. The dot is
// none, which keeps 1.5 whole.
bool is_delim(zt_char c) { return is_space(c) || c == '(' || c == ')' || c == '\'' || c == '"' || c == ';'; }

struct reader {
  const zstring& t;
  size_t p;
  // Lists and quotes being read; both recurse, so both count toward the limit. It is not lowered
  // on an error, which is harmless as lisp_read makes a new reader for each call.
  int depth = 0;

  bool at_end() const { return p >= t.size(); }

  void skip_blank() {
    while (p < t.size()) {
      zt_char c = t[p];
      if (is_space(c)) {
        p++;
      } else if (c == ';') {
        if (p + 1 < t.size() && t[p + 1] == '|') {
          // The search starts after both opening characters, so the bar in ";|;" cannot also close
          // the comment. An unclosed comment runs to the end of the text.
          size_t end = p + 2;
          while (end + 1 < t.size() && !(t[end] == '|' && t[end + 1] == ';')) end++;
          p = end + 1 < t.size() ? end + 2 : t.size();
        } else {
          while (p < t.size() && t[p] != '\n') p++;
        }
      } else {
        return;
      }
    }
  }

  lref read_string() {
    p++;  // opening quote
    zstring s;
    while (p < t.size()) {
      zt_char c = t[p++];
      if (c == '"') return lisp_str(s);
      if (c != '\\') {
        s.push_back(c);
        continue;
      }
      if (p >= t.size()) break;
      zt_char e = t[p++];
      switch (e) {
        case 'n': s.push_back('\n'); break;
        case 't': s.push_back('\t'); break;
        case 'r': s.push_back('\r'); break;
        case 'e': s.push_back((zt_char)27); break;
        case '\\': s.push_back('\\'); break;
        case '"': s.push_back('"'); break;
        default:
          if (e >= '0' && e <= '7') {
            unsigned v = (unsigned)(e - '0');
            // Takes up to two more octal digits: "\101" goes 1, 8, 65 and gives "A". The mask
            // below cuts "\777", which is 511, to 255.
            for (int k = 0; k < 2 && p < t.size() && t[p] >= '0' && t[p] <= '7'; k++) v = v * 8 + (unsigned)(t[p++] - '0');
            s.push_back((zt_char)(v & 0xFF));
          } else {
            // An unknown escape just loses its backslash: "\q" gives q.
            s.push_back(e);
          }
      }
    }
    lisp_throw("malformed string on input");
  }

  // A number when the whole token is one, else a symbol.
  lref atom(const zstring& tok) {
    std::string a;
    bool ascii = true;
    for (zt_char c : tok) {
      if ((unsigned)c > 127) {
        ascii = false;
        break;
      }
      a.push_back((char)c);
    }
    if (ascii && !a.empty()) {
      const char* b = a.c_str();
      char* end = nullptr;
      bool digits = false, point_or_exp = false;
      size_t i = (a[0] == '+' || a[0] == '-') ? 1 : 0;
      for (size_t k = i; k < a.size(); k++) {
        if (a[k] >= '0' && a[k] <= '9') digits = true;
        else if (a[k] == '.' || a[k] == 'e' || a[k] == 'E') point_or_exp = true;
      }
      // Without a digit the token is a symbol, which covers + and - as well as words such as inf
      // that strtod would accept.
      if (digits) {
        if (!point_or_exp) {
          errno = 0;
          long long v = std::strtoll(b, &end, 10);
          // The whole token must be used up: for 1+ strtoll stops at the plus sign, so it becomes
          // a symbol.
          if (*end == 0) {
            if (errno == 0 && v >= INT32_MIN && v <= INT32_MAX) return lisp_int((int32_t)v);
            return lisp_real(std::strtod(b, nullptr));  // too large for an integer
          }
        } else {
          double v = std::strtod(b, &end);
          if (*end == 0 && std::isfinite(v)) return lisp_real(v);
        }
      }
    }
    zstring up = tok;
    for (zt_char& c : up) c = zt_toupper(c);
    // nil is the empty reference, so the reader makes no symbol of that name.
    if (up == ascii_z("NIL")) return lref();
    return lisp_sym(up);
  }

  lref read_list() {
    p++;  // "("
    if (++depth > k_max_depth) lisp_throw(k_too_deep);
    lref head, tail;
    for (;;) {
      skip_blank();
      if (at_end()) lisp_throw("malformed list on input");
      zt_char c = t[p];
      if (c == ')') {
        p++;
        depth--;
        return head;
      }
      // A dot marks a pair only when a delimiter or the end of the text follows; in (a .5) it
      // begins the number 0.5.
      if (c == '.' && p + 1 <= t.size() && (p + 1 == t.size() || is_delim(t[p + 1]))) {
        p++;
        if (!head) {
          // A dot before any element: no symbol is named ".", so that every
          // printed list reads back as itself.
          lisp_throw("misplaced dot on input");
        }
        lref rest = read_required();
        skip_blank();
        if (at_end()) lisp_throw("malformed list on input");
        // Exactly one expression may follow the dot, so (a . b c) is refused.
        if (t[p] != ')') lisp_throw("misplaced dot on input");
        p++;
        depth--;
        // Linking the rest in directly makes (1 . (2 3)) the same list as (1 2 3).
        tail->cdr = rest;
        return head;
      }
      lref item = read_required();
      lref cell = lisp_cons(item, lref());
      if (tail) tail->cdr = cell;
      else head = cell;
      tail = cell;
    }
  }

  // Skips the expression that begins at p, reading strings and comments as
  // the reader does, to just after the parenthesis that closes it (or to
  // the end of the text). A refused expression is passed over whole, so
  // that none of its parts is read as an expression of its own.
  void skip_expression() {
    while (p < t.size() && (t[p] == '\'' || is_space(t[p]) || t[p] == ';')) {
      if (t[p] == '\'')
        p++;
      else
        skip_blank();
    }
    int open = 0;
    while (p < t.size()) {
      zt_char c = t[p];
      // Strings are passed whole so that parentheses inside them are not counted.
      if (c == '"') {
        try {
          read_string();
        } catch (const lisp_error&) {
          // An unterminated string takes up the rest of the text.
          p = t.size();
        }
        if (open == 0) return;
        continue;
      }
      if (c == ';') {
        skip_blank();
        continue;
      }
      p++;
      if (c == '(') open++;
      if (c == ')') open--;
      // For "(a (b . c d) e)" open goes 1, 2, 1, 0, and the scan stops after the last parenthesis.
      // For "')" it drops to -1 and stops there.
      if (open <= 0) return;
    }
  }

  lref read_required() {
    skip_blank();
    // The end of the text is an error here because a list or quote is still waiting for its
    // expression; in lisp_read it is a normal end.
    if (at_end()) lisp_throw("malformed list on input");
    return read_one();
  }

  // Expects p to be on a character that is neither blank nor the start of a comment.
  lref read_one() {
    zt_char c = t[p];
    if (c == '(') return read_list();
    if (c == ')') {
      // Steps past the parenthesis before throwing, so the next read does not meet it again.
      p++;
      lisp_throw("extra right paren on input");
    }
    if (c == '"') return read_string();
    if (c == '\'') {
      p++;
      if (++depth > k_max_depth) lisp_throw(k_too_deep);
      lref q = read_required();
      depth--;
      return lisp_cons(lisp_sym_ascii("QUOTE"), lisp_cons(q, lref()));
    }
    // The token has at least one character, since every delimiter was dealt with before this
    // point.
    size_t start = p;
    while (p < t.size() && !is_delim(t[p])) p++;
    return atom(t.substr(start, p - start));
  }
};

}  // namespace

bool lisp_read(const zstring& text, size_t* pos, lref* out, size_t* start) {
  reader r{text, *pos};
  r.skip_blank();
  if (start) *start = r.p;
  if (r.at_end()) {
    *pos = r.p;
    return false;
  }
  size_t first = r.p;
  try {
    *out = r.read_one();
  } catch (const lisp_error&) {
    // A refused list is skipped to its end: no part of it runs.
    zt_char c = text[first];
    // Only lists and quotes need rescanning from their start. A malformed string or a stray right
    // parenthesis has already moved p past itself.
    if (c == '(' || c == '\'') {
      r.p = first;
      r.skip_expression();
    }
    *pos = r.p;
    throw;
  } catch (...) {
    *pos = r.p;
    throw;
  }
  *pos = r.p;
  return true;
}

int host_lisp_input_depth(const std::string& utf8) {
  zstring t = zt_from_utf8(utf8);
  int open = 0;
  size_t p = 0;
  while (p < t.size()) {
    zt_char c = t[p];
    if (c == '"') {
      p++;
      bool closed = false;
      while (p < t.size()) {
        if (t[p] == '\\') {
          // This may carry p beyond the end when a backslash is the last character; the loop tests
          // allow for that.
          p += 2;
          continue;
        }
        if (t[p++] == '"') {
          closed = true;
          break;
        }
      }
      // An open string counts as one more level: (foo "bar gives 2.
      if (!closed) return open + 1;
      continue;
    }
    if (c == ';') {
      while (p < t.size() && t[p] != '\n') p++;
      continue;
    }
    if (c == '(') open++;
    else if (c == ')' && open > 0) open--;
    p++;
  }
  return open;
}
