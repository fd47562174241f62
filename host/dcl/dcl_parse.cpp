// The dialog language's reader: comments, definitions, tiles, attributes
// and includes, with the line of every error.
#include <cstring>

#include "dcl_internal.h"

namespace {

const int max_depth = 64;
const int max_includes = 16;

enum tok_kind { T_END, T_IDENT, T_STRING, T_NUMBER, T_PUNCT };

struct token {
  tok_kind kind = T_END;
  std::string text;  // identifier, number or the punctuation character
  zt_string value;   // string contents
  int line = 1;
};

struct lexer {
  const std::string& s;
  size_t pos = 0;
  int line = 1;
  std::string err;
  explicit lexer(const std::string& src) : s(src) {}

  bool fail(const std::string& m) {
    if (err.empty()) err = std::to_string(line) + ": " + m;
    return false;
  }

  bool skip_space() {
    for (;;) {
      while (pos < s.size() && (s[pos] == ' ' || s[pos] == '\t' || s[pos] == '\r' || s[pos] == '\n' ||
                                s[pos] == '\f' || s[pos] == '\v' || s[pos] == 0x1a)) {
        if (s[pos] == '\n') line++;
        pos++;
      }
      if (pos + 1 < s.size() && s[pos] == '/' && s[pos + 1] == '/') {
        while (pos < s.size() && s[pos] != '\n') pos++;
        continue;
      }
      if (pos + 1 < s.size() && s[pos] == '/' && s[pos + 1] == '*') {
        int start = line;
        pos += 2;
        while (pos + 1 < s.size() && !(s[pos] == '*' && s[pos + 1] == '/')) {
          if (s[pos] == '\n') line++;
          pos++;
        }
        if (pos + 1 >= s.size()) {
          line = start;
          return fail("comment without its end \"*/\"");
        }
        pos += 2;
        continue;
      }
      return true;
    }
  }

  static bool ident_start(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
  static bool ident_char(char c) { return ident_start(c) || (c >= '0' && c <= '9'); }
  static bool digit(char c) { return c >= '0' && c <= '9'; }

  bool next(token* t) {
    *t = token();
    if (!skip_space()) return false;
    t->line = line;
    if (pos >= s.size()) return true;
    char c = s[pos];
    if (ident_start(c)) {
      size_t b = pos;
      while (pos < s.size() && ident_char(s[pos])) pos++;
      t->kind = T_IDENT;
      t->text = s.substr(b, pos - b);
      return true;
    }
    if (digit(c) || ((c == '-' || c == '+' || c == '.') && pos + 1 < s.size() &&
                     (digit(s[pos + 1]) || (s[pos + 1] == '.' && pos + 2 < s.size() && digit(s[pos + 2]))))) {
      size_t b = pos;
      if (c == '-' || c == '+') pos++;
      bool dot = false, any = false;
      while (pos < s.size() && (digit(s[pos]) || (s[pos] == '.' && !dot))) {
        if (s[pos] == '.') dot = true;
        else any = true;
        pos++;
      }
      if (pos < s.size() && (s[pos] == 'e' || s[pos] == 'E') && any) {
        size_t e = pos + 1;
        if (e < s.size() && (s[e] == '-' || s[e] == '+')) e++;
        if (e < s.size() && digit(s[e])) {
          pos = e;
          while (pos < s.size() && digit(s[pos])) pos++;
        }
      }
      if (!any) return fail("bad number");
      if (pos < s.size() && ident_char(s[pos])) return fail("bad number");
      t->kind = T_NUMBER;
      t->text = s.substr(b, pos - b);
      return true;
    }
    if (c == '"') {
      pos++;
      zt_string v;
      for (;;) {
        if (pos >= s.size() || s[pos] == '\n') return fail("text without its closing quote");
        char ch = s[pos++];
        if (ch == '"') break;
        if (ch == '\\') {
          if (pos >= s.size() || s[pos] == '\n') return fail("text without its closing quote");
          char e = s[pos++];
          switch (e) {
            case 'n': v.push_back('\n'); break;
            case 't': v.push_back('\t'); break;
            case 'r': v.push_back('\r'); break;
            case '"': v.push_back('"'); break;
            case '\\': v.push_back('\\'); break;
            default: return fail(std::string("unknown escape \\") + e);
          }
          continue;
        }
        if (ch == 0) return fail("a zero byte inside a text");
        v.push_back(zt_cp_to_char((unsigned char)ch));
      }
      t->kind = T_STRING;
      t->value = v;
      return true;
    }
    if (std::strchr("{}:;=@", c) && c != 0) {
      pos++;
      t->kind = T_PUNCT;
      t->text = std::string(1, c);
      return true;
    }
    if ((unsigned char)c >= 32 && (unsigned char)c < 127) return fail(std::string("unexpected character '") + c + "'");
    return fail("unexpected byte " + std::to_string((unsigned char)c));
  }
};

struct parser {
  lexer lx;
  std::string name;
  const dcl_include_fn& include;
  dcl_file* out;
  int include_depth;
  token tok;
  std::string err;

  parser(const std::string& bytes, const std::string& nm, const dcl_include_fn& inc, dcl_file* o, int depth)
      : lx(bytes), name(nm), include(inc), out(o), include_depth(depth) {}

  bool fail_at(int line, const std::string& m) {
    if (err.empty()) err = name + ":" + std::to_string(line) + ": " + m;
    return false;
  }
  bool advance() {
    if (!lx.next(&tok)) {
      if (err.empty()) err = name + ":" + lx.err;
      return false;
    }
    return true;
  }
  bool is(const char* p) const { return tok.kind == T_PUNCT && tok.text == p; }
  std::string shown() const {
    switch (tok.kind) {
      case T_END: return "the end of the file";
      case T_STRING: return "a text";
      default: return "\"" + tok.text + "\"";
    }
  }
  bool expect(const char* p, const std::string& what) {
    if (!is(p)) return fail_at(tok.line, std::string("expected ") + what + ", found " + shown());
    return advance();
  }

  // The body of a tile up to and including its "}".
  bool body(dcl_node* n, int depth) {
    if (depth > max_depth) return fail_at(tok.line, "tiles nested too deeply");
    for (;;) {
      if (is("}")) {
        if (!advance()) return false;
        if (is(";") && !advance()) return false;
        return true;
      }
      if (tok.kind == T_END) return fail_at(tok.line, "missing \"}\" at the end of the file");
      if (is(":")) {
        dcl_node child;
        child.file = name;
        child.line = tok.line;
        if (!advance()) return false;
        if (tok.kind != T_IDENT) return fail_at(tok.line, "expected a tile name after \":\", found " + shown());
        child.base = tok.text;
        if (!advance()) return false;
        if (!expect("{", "\"{\"")) return false;
        if (!body(&child, depth + 1)) return false;
        n->children.push_back(std::move(child));
        continue;
      }
      if (tok.kind != T_IDENT)
        return fail_at(tok.line, "expected an attribute, a tile or \"}\", found " + shown());
      std::string id = tok.text;
      int line = tok.line;
      if (!advance()) return false;
      if (is(";")) {  // a tile by name
        dcl_node child;
        child.file = name;
        child.line = line;
        child.base = id;
        n->children.push_back(std::move(child));
        if (!advance()) return false;
        continue;
      }
      if (!is("="))
        return fail_at(tok.line, "expected \"=\" or \";\" after \"" + id + "\", found " + shown());
      if (!advance()) return false;
      dcl_attr a;
      a.name = id;
      a.line = line;
      if (tok.kind == T_STRING) {
        a.value.kind = DV_STRING;
        a.value.text = tok.value;
      } else if (tok.kind == T_NUMBER || tok.kind == T_IDENT) {
        a.value.kind = tok.kind == T_NUMBER ? DV_NUMBER : DV_WORD;
        for (char c : tok.text) a.value.text.push_back((zt_char)c);
      } else {
        return fail_at(tok.line, "expected a value for \"" + id + "\", found " + shown());
      }
      if (!advance()) return false;
      if (!expect(";", "\";\" after the value of \"" + id + "\"")) return false;
      bool replaced = false;
      for (dcl_attr& old : n->attrs)
        if (old.name == a.name) {
          old = a;
          replaced = true;
        }
      if (!replaced) n->attrs.push_back(a);
    }
  }

  bool add_def(dcl_def&& d, int line) {
    auto it = out->index.find(d.name);
    if (it != out->index.end())
      return fail_at(line, "\"" + d.name + "\" is defined twice (first at " + out->defs[it->second].node.file + ":" +
                               std::to_string(out->defs[it->second].node.line) + ")");
    if (dcl_is_builtin(d.name)) return fail_at(line, "\"" + d.name + "\" is a built-in tile and cannot be defined");
    out->index[d.name] = out->defs.size();
    out->defs.push_back(std::move(d));
    return true;
  }

  bool file() {
    if (!advance()) return false;
    for (;;) {
      if (tok.kind == T_END) return true;
      if (is("@")) {
        int line = tok.line;
        if (!advance()) return false;
        if (tok.kind != T_IDENT || tok.text != "include")
          return fail_at(tok.line, "expected \"include\" after \"@\", found " + shown());
        if (!advance()) return false;
        if (tok.kind != T_STRING) return fail_at(tok.line, "expected the name of the file to include");
        std::string inc = zt_to_utf8(tok.value.c_str());
        if (!include) return fail_at(line, "includes are not available here");
        if (include_depth >= max_includes) return fail_at(line, "includes nested too deeply");
        std::string bytes, inc_name, why;
        if (!include(name, inc, &bytes, &inc_name, &why)) return fail_at(line, why);
        parser sub(bytes, inc_name, include, out, include_depth + 1);
        if (!sub.file()) {
          err = sub.err;
          return false;
        }
        if (!advance()) return false;
        continue;
      }
      if (tok.kind != T_IDENT) return fail_at(tok.line, "expected a definition \"name : tile {\", found " + shown());
      dcl_def d;
      d.name = tok.text;
      int line = tok.line;
      if (!advance()) return false;
      if (!expect(":", "\":\" after the name of a definition")) return false;
      if (tok.kind != T_IDENT) return fail_at(tok.line, "expected a tile name after \":\", found " + shown());
      d.node.base = tok.text;
      d.node.line = line;
      d.node.file = name;
      if (!advance()) return false;
      if (!expect("{", "\"{\"")) return false;
      if (!body(&d.node, 1)) return false;
      if (!add_def(std::move(d), line)) return false;
    }
  }
};

}  // namespace

bool dcl_parse(const std::string& bytes, const std::string& name, const dcl_include_fn& include, dcl_file* out,
               std::string* err) {
  *out = dcl_file();
  out->name = name;
  parser p(bytes, name, include, out, 0);
  if (!p.file()) {
    if (err) *err = p.err;
    return false;
  }
  return true;
}
