// The host's wildcard match and the evaluation of selection filter lists.
#include <cmath>
#include <cstring>
#include <type_traits>

#include "host/db/db_internal.h"
#include "host/ss.h"

namespace {
// Letters of the code page count as letters (0xC0 and up in Windows-1252).
bool high_letter(zt_char c) { return (unsigned long)(std::make_unsigned_t<zt_char>)c >= 0xC0; }
bool alnum(zt_char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || high_letter(c); }
bool alpha(zt_char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || high_letter(c); }

zt_char fold(zt_char c, bool nocase) { return nocase ? zt_toupper(c) : c; }

// Matches one alternative (no unescaped comma) from position pi of p.
bool match_at(const zt_char* s, const zstr& p, size_t pi, size_t pe, bool nocase) {
  while (pi < pe) {
    zt_char c = p[pi];
    if (c == '*') {
      while (pi < pe && p[pi] == '*') pi++;
      if (pi == pe) return true;
      for (const zt_char* t = s;; t++) {
        if (match_at(t, p, pi, pe, nocase)) return true;
        if (!*t) return false;
      }
    }
    if (!*s) return false;
    zt_char sc = *s;
    switch (c) {
      case '?':
        break;
      case '#':
        if (!(sc >= '0' && sc <= '9')) return false;
        break;
      case '@':
        if (!alpha(sc)) return false;
        break;
      case '.':
        if (alnum(sc)) return false;
        break;
      case '[': {
        size_t q = pi + 1;
        bool neg = false;
        if (q < pe && p[q] == '~') {
          neg = true;
          q++;
        }
        bool hit = false, closed = false;
        bool first = true;
        while (q < pe) {
          if (p[q] == ']' && !first) {
            closed = true;
            break;
          }
          first = false;
          zt_char lo = p[q];
          if (lo == '`' && q + 1 < pe) lo = p[++q];
          zt_char hi = lo;
          if (q + 2 < pe && p[q + 1] == '-' && p[q + 2] != ']') {
            hi = p[q + 2];
            q += 2;
          }
          zt_char f = fold(sc, nocase);
          if ((f >= fold(lo, nocase) && f <= fold(hi, nocase)) || (sc >= lo && sc <= hi)) hit = true;
          q++;
        }
        if (!closed) return false;  // an open bracket matches nothing
        if (hit == neg) return false;
        pi = q;
        break;
      }
      case '`':
        if (pi + 1 < pe) c = p[++pi];
        [[fallthrough]];
      default:
        if (fold(sc, nocase) != fold(c, nocase)) return false;
        break;
    }
    pi++;
    s++;
  }
  return *s == 0;
}
}  // namespace

bool hdb_wcmatch(const zstr& s, const zstr& pattern, bool nocase) {
  size_t start = 0;
  for (size_t i = 0; i <= pattern.size(); i++) {
    bool end = i == pattern.size();
    if (!end && pattern[i] == '`') {
      i++;
      continue;
    }
    if (!end && pattern[i] == '[') {
      // Commas inside a bracket belong to the bracket.
      size_t q = i + 1;
      if (q < pattern.size() && pattern[q] == '~') q++;
      if (q < pattern.size()) q++;
      while (q < pattern.size() && pattern[q] != ']') q++;
      if (q < pattern.size()) i = q;
      continue;
    }
    if (end || pattern[i] == ',') {
      size_t b = start;
      bool neg = b < i && pattern[b] == '~';
      if (neg) b++;
      bool m = match_at(s.c_str(), pattern, b, i, nocase);
      if (m != neg) return true;
      start = i + 1;
    }
  }
  return false;
}

bool host_wcmatch(const zt_char* text, const zt_char* pattern, bool nocase) {
  if (!text || !pattern) return false;
  return hdb_wcmatch(text, pattern, nocase);
}

// ---- Filters ------------------------------------------------------------------------
namespace {
struct fctx {
  database* d;
  int idx;
  int err;
};

// The entity's value of a group as the filter sees it.
bool value_of(fctx& c, int code, gval* out, zstr* text) {
  const entity& e = c.d->ents[c.idx];
  if (code == 0) {
    *text = e.type;
    out->type = RTSTR;
    return true;
  }
  const gval* v = hdb_find(e.g, code);
  if (!v) {
    if (code == 62) {
      *out = hdb_gint(62, 256);
      return true;
    }
    if (code == 67) {
      *out = hdb_gint(67, 0);
      return true;
    }
    if (code == 6) {
      *text = ZT_T("BYLAYER");
      out->type = RTSTR;
      return true;
    }
    if (code == 410 && e.own_kind == OWN_MAIN) {
      *text = ZT_T("Model");
      out->type = RTSTR;
      return true;
    }
    return false;
  }
  *out = *v;
  if (v->type == RTSTR) *text = hdb_str(*v);
  return true;
}

bool rel_num(const zstr& op, double a, double b) {
  if (op == ZT_T("*")) return true;
  if (op == ZT_T("=")) return a == b;
  if (op == ZT_T("!=") || op == ZT_T("/=") || op == ZT_T("<>")) return a != b;
  if (op == ZT_T("<")) return a < b;
  if (op == ZT_T("<=")) return a <= b;
  if (op == ZT_T(">")) return a > b;
  if (op == ZT_T(">=")) return a >= b;
  return false;
}

bool known_op(const zstr& op) {
  static const zt_char* ops[] = {ZT_T("*"), ZT_T("="), ZT_T("!="), ZT_T("/="), ZT_T("<>"), ZT_T("<"),
                                 ZT_T("<="), ZT_T(">"), ZT_T(">="), ZT_T("&"), ZT_T("&=")};
  for (auto o : ops)
    if (op == o) return true;
  return false;
}

// Tests one group of the filter (with its relational operator).
bool test_group(fctx& c, const struct resbuf* f, const zstr& op) {
  gval v;
  zstr text;
  bool have = value_of(c, f->restype, &v, &text);
  int t = host_dxf_type(f->restype);
  if (!have) return op == ZT_T("!=") || op == ZT_T("/=") || op == ZT_T("<>");
  if (!op.empty() && !known_op(op) && t != RT3DPOINT) {
    c.err = 1;
    return false;
  }
  switch (t) {
    case RTSTR: {
      const zt_char* pat = f->resval.rstring ? f->resval.rstring : ZT_T("");
      bool m = hdb_wcmatch(text, pat, true);
      if (op == ZT_T("!=") || op == ZT_T("/=") || op == ZT_T("<>")) return !m;
      if (op == ZT_T("*")) return true;
      return m;
    }
    case RTSHORT:
    case RTLONG:
    case RTINT64: {
      long long a = v.i, b = t == RTSHORT ? f->resval.rint : t == RTLONG ? f->resval.rlong : f->resval.mnInt64;
      if (op == ZT_T("&")) return (a & b) != 0;
      if (op == ZT_T("&=")) return (a & b) == b;
      return rel_num(op.empty() ? zstr(ZT_T("=")) : op, (double)a, (double)b);
    }
    case RTREAL:
      return rel_num(op.empty() ? zstr(ZT_T("=")) : op, v.p[0], f->resval.rreal);
    case RT3DPOINT: {
      zstr ops[3] = {ZT_T("="), ZT_T("="), ZT_T("=")};
      if (!op.empty()) {
        size_t k = 0, st = 0;
        for (size_t i = 0; i <= op.size() && k < 3; i++)
          if (i == op.size() || op[i] == ',') {
            ops[k++] = op.substr(st, i - st);
            st = i + 1;
          }
        if (k == 1) ops[1] = ops[2] = ops[0];
        for (auto& o : ops)
          if (!known_op(o)) {
            c.err = 1;
            return false;
          }
      }
      for (int i = 0; i < 3; i++)
        if (!rel_num(ops[i], v.p[i], f->resval.rpoint[i])) return false;
      return true;
    }
    case RTENAME: {
      database* od = nullptr;
      int idx = hdb_index(f->resval.rlname, &od);
      return od == c.d && idx == v.i;
    }
    default:
      c.err = 1;
      return false;
  }
}

bool has_app(fctx& c, const zt_char* pat) {
  for (const xapp& a : c.d->ents[c.idx].x)
    if (hdb_wcmatch(a.name, pat, true)) return true;
  return false;
}

// Evaluates the items from f up to the closing operator `close` (or the end);
// each item is a test, a -3 group, or a logical group. Returns the list of
// results of the operands and advances f past the closer.
bool eval_seq(fctx& c, const struct resbuf*& f, const zstr& close, std::vector<bool>& results);

bool eval_item(fctx& c, const struct resbuf*& f, bool* result) {
  if (f->restype == -4) {
    zstr op = f->resval.rstring ? f->resval.rstring : ZT_T("");
    if (op == ZT_T("<AND") || op == ZT_T("<OR") || op == ZT_T("<XOR") || op == ZT_T("<NOT")) {
      zstr close = op.substr(1) + ZT_T(">");
      f = f->rbnext;
      std::vector<bool> r;
      if (!eval_seq(c, f, close, r)) return false;
      if (op == ZT_T("<AND")) {
        if (r.empty()) return c.err = 1, false;
        bool all = true;
        for (bool b : r) all = all && b;
        *result = all;
      } else if (op == ZT_T("<OR")) {
        if (r.empty()) return c.err = 1, false;
        bool any = false;
        for (bool b : r) any = any || b;
        *result = any;
      } else if (op == ZT_T("<XOR")) {
        if (r.size() != 2) return c.err = 1, false;
        *result = r[0] != r[1];
      } else {
        if (r.size() != 1) return c.err = 1, false;
        *result = !r[0];
      }
      return true;
    }
    // A relational operator applies to the next group.
    const struct resbuf* g = f->rbnext;
    if (!g || g->restype == -4 || g->restype == -3) return c.err = 1, false;
    *result = test_group(c, g, op);
    f = g->rbnext;
    return c.err == 0;
  }
  if (f->restype == -3) {
    const struct resbuf* g = f->rbnext;
    bool all = true, any = false;
    while (g && g->restype == 1001) {
      any = true;
      if (!has_app(c, g->resval.rstring ? g->resval.rstring : ZT_T(""))) all = false;
      g = g->rbnext;
    }
    if (!any) return c.err = 1, false;
    *result = all;
    f = g;
    return true;
  }
  *result = test_group(c, f, zstr());
  f = f->rbnext;
  return c.err == 0;
}

bool eval_seq(fctx& c, const struct resbuf*& f, const zstr& close, std::vector<bool>& results) {
  while (f) {
    if (f->restype == -4 && f->resval.rstring && close == f->resval.rstring) {
      f = f->rbnext;
      return true;
    }
    if (f->restype == -4 && f->resval.rstring) {
      zstr op = f->resval.rstring;
      if (op.size() > 1 && op.back() == '>') return c.err = 1, false;  // a closer that does not fit
    }
    bool r = false;
    if (!eval_item(c, f, &r)) return false;
    results.push_back(r);
  }
  if (!close.empty()) return c.err = 1, false;
  return true;
}
}  // namespace

bool hdb_filter_pass(database* d, int idx, const struct resbuf* filter, int* err) {
  if (!filter) return true;
  fctx c{d, idx, 0};
  std::vector<bool> r;
  const struct resbuf* f = filter;
  bool ok = eval_seq(c, f, zstr(), r);
  if (!ok || c.err) {
    if (err) *err = 1;
    return false;
  }
  for (bool b : r)
    if (!b) return false;
  return true;
}
