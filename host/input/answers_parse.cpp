// One line of the answers format: the words, their values, points and
// handles. Numbers are read without the process locale.
#include <charconv>
#include <cmath>
#include <cstring>

#include "answers_internal.h"

namespace {

// Turns one line of the answers format into an answer, and an answer back into text.
// answer_parse_line cuts off the first word, picks the branch for it and fills a local answer from
// the rest; *out is written only once the line is accepted. The helpers split words, remove quotes
// and read numbers that must use up their whole word. answer_describe goes the other way, with
// num_text and point_text for coordinates. Nothing is kept between calls.
bool is_blank(char c) { return c == ' ' || c == '\t'; }

// Line ends are cut only at the back, which removes the CR left over from a CRLF file. Text of
// blanks alone gives an empty string.
std::string trim(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && is_blank(s[a])) a++;
  while (b > a && (is_blank(s[b - 1]) || s[b - 1] == '\r' || s[b - 1] == '\n')) b--;
  return s.substr(a, b - a);
}

// Splits off the first blank-separated word; rest gets what follows (trimmed).
std::string first_word(const std::string& s, std::string* rest) {
  // A leading blank would give an empty word, so callers pass trimmed text; rest comes back
  // trimmed and can be split again.
  size_t i = 0;
  while (i < s.size() && !is_blank(s[i])) i++;
  std::string w = s.substr(0, i);
  *rest = trim(s.substr(i));
  return w;
}

std::vector<std::string> words(const std::string& s) {
  std::vector<std::string> out;
  std::string rest = trim(s);
  while (!rest.empty()) {
    std::string r;
    out.push_back(first_word(rest, &r));
    rest = r;
  }
  return out;
}

// A word of the file as a message shows it: quoted, control characters
// escaped (a NUL byte does not end the message) and cut to a readable
// length, with the length of a longer word.
std::string shown(const std::string& w) {
  const size_t k_max = 60;
  // The cut moves back while it would fall on a UTF-8 continuation byte: with a two-byte character
  // at bytes 59 and 60, n goes from 60 to 59 and the character is left out whole.
  size_t n = w.size() <= k_max ? w.size() : k_max;
  while (n > 0 && n < w.size() && ((unsigned char)w[n] & 0xC0) == 0x80) n--;  // whole characters
  std::string out = "\"";
  static const char* hx = "0123456789ABCDEF";
  for (size_t i = 0; i < n; i++) {
    unsigned char c = (unsigned char)w[i];
    if (c < 0x20 || c == 0x7F) {
      out += "\\x";
      // The high and low half of the byte as hex digits: a tab, 0x09, shows as \x09.
      out += hx[c >> 4];
      out += hx[c & 15];
    } else {
      if (c == '"' || c == '\\') out += '\\';
      out += (char)c;
    }
  }
  out += "\"";
  if (n < w.size()) out += "... (" + std::to_string(w.size()) + " bytes)";
  return out;
}

// A plain value (the text as it stands) or a quoted one with escapes.
bool parse_value(const std::string& s, std::string* out, std::string* err) {
  // Only a leading quote starts the escaped form. Without it, quotes and backslashes are ordinary
  // characters, so a\new keeps its backslash and its n.
  if (s.empty() || s[0] != '"') {
    *out = s;
    return true;
  }
  std::string v;
  size_t i = 1;
  for (; i < s.size(); i++) {
    char c = s[i];
    // Leaves i on the closing quote, so the check after the loop can look for text behind it.
    if (c == '"') break;
    if (c == '\\') {
      if (i + 1 >= s.size()) break;
      char e = s[++i];
      switch (e) {
        case 'n': v.push_back('\n'); break;
        case 't': v.push_back('\t'); break;
        case '"': v.push_back('"'); break;
        case '\\': v.push_back('\\'); break;
        default:
          *err = "unknown escape " + ((unsigned char)e >= 0x20 && e != 0x7F ? std::string("\\") + e : shown(std::string(1, e))) +
                 " in a quoted value";
          return false;
      }
      continue;
    }
    v.push_back(c);
  }
  if (i >= s.size()) {
    *err = "quoted value without its closing quote";
    return false;
  }
  if (!trim(s.substr(i + 1)).empty()) {
    *err = "text after the closing quote";
    return false;
  }
  *out = v;
  return true;
}

bool parse_number(const std::string& s, double* v) {
  if (s.empty()) return false;
  const char* b = s.data();
  const char* e = b + s.size();
  // from_chars does not take a plus sign, so it is stepped over here.
  if (*b == '+') b++;
  auto r = std::from_chars(b, e, *v, std::chars_format::general);
  // The whole word must be used: "1.5x" stops at the x and is refused. isfinite turns away "inf"
  // and "nan", which from_chars can read.
  return r.ec == std::errc() && r.ptr == e && std::isfinite(*v);
}

bool parse_long(const std::string& s, long* v) {
  if (s.empty()) return false;
  const char* b = s.data();
  const char* e = b + s.size();
  if (*b == '+') b++;
  auto r = std::from_chars(b, e, *v);
  // "2.5" stops at the dot and is refused; a number too large for long sets r.ec instead of
  // wrapping round.
  return r.ec == std::errc() && r.ptr == e;
}

bool parse_point(const std::string& s, answer* a) {
  std::vector<std::string> parts;
  size_t start = 0;
  // i runs one step past the end so that the last part is closed like the others. "1,,2" gives an
  // empty middle part, which parse_number refuses.
  for (size_t i = 0; i <= s.size(); i++) {
    if (i == s.size() || s[i] == ',') {
      parts.push_back(trim(s.substr(start, i - start)));
      start = i + 1;
    }
  }
  if (parts.size() < 2 || parts.size() > 3) return false;
  // The numbers are collected here first, so a bad part leaves the answer untouched. A missing Z
  // stays 0, and has_z tells "1,2" from "1,2,0".
  double v[3] = {0, 0, 0};
  for (size_t i = 0; i < parts.size(); i++)
    if (!parse_number(parts[i], &v[i])) return false;
  a->pt[0] = v[0];
  a->pt[1] = v[1];
  a->pt[2] = v[2];
  a->has_pt = true;
  a->has_z = parts.size() == 3;
  return true;
}

bool is_handle(const std::string& s) {
  // Sixteen hex digits are as many as a 64-bit value needs.
  if (s.empty() || s.size() > 16) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// Brings letters to upper case, so "2af" and "2AF" give the same handle text. Expects text that
// passed is_handle.
zt_string handle_text(const std::string& s) {
  zt_string h;
  for (char c : s) h.push_back((zt_char)((c >= 'a' && c <= 'f') ? c - 'a' + 'A' : c));
  return h;
}

struct msgbox_word {
  const char* word;
  int id;
};
// The numbers equal the Windows message-box results from IDOK to IDNO.
const msgbox_word msgbox_words[] = {{"ok", 1},    {"cancel", 2}, {"abort", 3}, {"retry", 4},
                                    {"ignore", 5}, {"yes", 6},    {"no", 7}};

// Sets the message and returns -1, so a branch can report and leave in one statement.
int fail(std::string* err, const std::string& msg) {
  *err = msg;
  return -1;
}

}  // namespace

bool answer_is_dialog_action(answer_kind k) {
  return k == ANS_SET || k == ANS_ROWS || k == ANS_PRESS || k == ANS_MOVE || k == ANS_CLOSE;
}

// Snaps, "select" and "break" are not in this set: they are taken by answers_next_snap,
// answers_next_selection and answers_take_break.
bool answer_is_prompt_answer(answer_kind k) {
  return k == ANS_TYPE || k == ANS_ENTER || k == ANS_CANCEL || k == ANS_POINT || k == ANS_PICK || k == ANS_MISS;
}

int answer_parse_line(const std::string& utf8, int line, answer* out, std::string* err) {
  std::string s = trim(utf8);
  // Only a # at the start makes a comment; "type #1" gives the text #1.
  if (s.empty() || s[0] == '#') return 0;
  answer a;
  a.line = line;
  std::string rest;
  std::string w = first_word(s, &rest);
  // Writes *out itself, because the branches that use it return at once and skip the common end.
  auto no_args = [&](answer_kind k) {
    if (!rest.empty()) return fail(err, shown(w) + " takes nothing after it");
    a.kind = k;
    *out = a;
    return 1;
  };
  if (w == "dialog") {
    std::vector<std::string> ws = words(rest);
    if (ws.size() != 1) return fail(err, "\"dialog\" takes one dialog name");
    a.kind = ANS_DIALOG;
    a.name = zt_from_utf8(ws[0]);
  } else if (w == "set") {
    std::string value;
    // The value is everything after the key, with inner blanks kept: "set title two words" gives
    // the value "two words". A missing value is empty text, not an error.
    std::string key = first_word(rest, &value);
    if (key.empty()) return fail(err, "\"set\" needs a tile key and a value");
    std::string v;
    if (!parse_value(value, &v, err)) return -1;
    a.kind = ANS_SET;
    a.name = zt_from_utf8(key);
    a.text = zt_from_utf8(v);
  } else if (w == "rows") {
    std::vector<std::string> ws = words(rest);
    if (ws.size() < 2) return fail(err, "\"rows\" needs a tile key and row numbers");
    a.kind = ANS_ROWS;
    a.name = zt_from_utf8(ws[0]);
    for (size_t i = 1; i < ws.size(); i++) {
      long n;
      if (!parse_long(ws[i], &n) || n < 0 || n > 32767) return fail(err, shown(ws[i]) + " is not a row number");
      // The row is stored as text made from the parsed number, so "007" becomes "7".
      a.list.push_back(zt_from_utf8(std::to_string(n)));
    }
  } else if (w == "press") {
    std::vector<std::string> ws = words(rest);
    // The coordinates come as a pair or not at all, so two words are refused.
    if (ws.size() != 1 && ws.size() != 3) return fail(err, "\"press\" takes a tile key and, for an image button, X Y");
    a.kind = ANS_PRESS;
    a.name = zt_from_utf8(ws[0]);
    if (ws.size() == 3) {
      if (!parse_long(ws[1], &a.x) || !parse_long(ws[2], &a.y)) return fail(err, "X and Y must be whole numbers");
      a.has_xy = true;
    }
  } else if (w == "move") {
    std::vector<std::string> ws = words(rest);
    // The word count is tested first because the tests after it index ws[0] and ws[1]. Both limits
    // themselves are allowed.
    if (ws.size() != 2 || !parse_long(ws[0], &a.x) || !parse_long(ws[1], &a.y) || a.x < -100000 || a.x > 100000 ||
        a.y < -100000 || a.y > 100000)
      return fail(err, "\"move\" takes the new X and Y as whole numbers");
    a.kind = ANS_MOVE;
    a.has_xy = true;
  } else if (w == "close") {
    return no_args(ANS_CLOSE);
  } else if (w == "type") {
    std::string v;
    if (!parse_value(rest, &v, err)) return -1;
    a.kind = ANS_TYPE;
    a.text = zt_from_utf8(v);
  } else if (w == "enter") {
    return no_args(ANS_ENTER);
  } else if (w == "cancel") {
    return no_args(ANS_CANCEL);
  } else if (w == "nosnap") {
    return no_args(ANS_NOSNAP);
  } else if (w == "break") {
    return no_args(ANS_BREAK);
  } else if (w == "point" || w == "snap") {
    if (!parse_point(rest, &a)) return fail(err, shown(w) + " needs a point X,Y or X,Y,Z");
    a.kind = w == "point" ? ANS_POINT : ANS_SNAP;
  } else if (w == "pick" || w == "miss") {
    std::vector<std::string> ws = words(rest);
    // The first word not yet used. Each form below moves it on, and whatever is left at the end is
    // an error.
    size_t i = 0;
    if (w == "pick") {
      // A handle, "near X,Y[,Z]", or words KEY=VALUE (type, layer, block,
      // nth) that select a main entity of the drawing.
      if (ws.empty()) return fail(err, "\"pick\" needs a handle (hex), \"near X,Y\" or KEY=VALUE words");
      if (ws[0] == "near") {
        // Words are split at blanks, so the point must be written without them: "near 1,2", not
        // "near 1, 2". parse_point also sets pt and has_pt, which a later "at" overwrites.
        if (ws.size() < 2 || !parse_point(ws[1], &a)) return fail(err, "\"near\" needs a point X,Y or X,Y,Z");
        a.name = zt_from_utf8("near " + ws[1]);
        i = 2;
      } else if (ws[0].find('=') != std::string::npos) {
        std::string sel;
        // The run ends at the first word without "=", such as "at" or "in". "type=LINE layer=0"
        // becomes one name with a single blank between the selectors.
        for (; i < ws.size() && ws[i].find('=') != std::string::npos; i++) {
          std::string key = ws[i].substr(0, ws[i].find('='));
          if (key != "type" && key != "layer" && key != "block" && key != "nth")
            return fail(err, "unknown selector \"" + key + "\" (type, layer, block, nth)");
          if (ws[i].size() == key.size() + 1) return fail(err, "selector \"" + key + "\" has no value");
          sel += (sel.empty() ? "" : " ") + ws[i];
        }
        a.name = zt_from_utf8(sel);
      } else {
        if (!is_handle(ws[0])) return fail(err, "\"pick\" needs a handle (hex), \"near X,Y\" or KEY=VALUE words");
        a.name = handle_text(ws[0]);
        i = 1;
      }
    }
    a.kind = w == "pick" ? ANS_PICK : ANS_MISS;
    if (i < ws.size() && ws[i] == "at") {
      if (i + 1 >= ws.size() || !parse_point(ws[i + 1], &a)) return fail(err, "\"at\" needs a point X,Y or X,Y,Z");
      i += 2;
    }
    // Takes all the remaining words as handles, so "at" has to stand before "in"; behind it, it
    // would be refused as a handle.
    if (w == "pick" && i < ws.size() && ws[i] == "in") {
      if (i + 1 >= ws.size()) return fail(err, "\"in\" needs the handles of the containing inserts");
      for (i++; i < ws.size(); i++) {
        if (!is_handle(ws[i])) return fail(err, shown(ws[i]) + " is not a handle");
        a.list.push_back(handle_text(ws[i]));
      }
    }
    // Catches, for example, "miss 1,2", where the word "at" is lacking.
    if (i < ws.size()) return fail(err, "unexpected " + shown(ws[i]) + " in " + shown(w));
  } else if (w == "select") {
    a.kind = ANS_SELECT;
    // With no words the loop does not run, so "select" alone is a valid answer with an empty list.
    for (const std::string& h : words(rest)) {
      if (!is_handle(h)) return fail(err, shown(h) + " is not a handle");
      a.list.push_back(handle_text(h));
    }
  } else if (w == "msgbox") {
    std::vector<std::string> ws = words(rest);
    if (ws.size() != 1) return fail(err, "\"msgbox\" takes one answer (ok, cancel, yes, no ... or a number)");
    a.kind = ANS_MSGBOX;
    long n = 0;
    bool found = false;
    for (const msgbox_word& m : msgbox_words)
      if (ws[0] == m.word) {
        a.number = m.id;
        found = true;
      }
    // A number is tried only when no word matched: "msgbox 6" gives the same answer as "msgbox
    // yes".
    if (!found) {
      if (!parse_long(ws[0], &n) || n < 1 || n > 11) return fail(err, shown(ws[0]) + " is not a message-box answer");
      a.number = (int)n;
    }
  } else {
    return fail(err, "unknown answer " + shown(w));
  }
  *out = a;
  return 1;
}

std::string num_text(double v) {
  if (v == 0) v = 0;  // no "-0"
  char buf[40];
  // Twelve significant digits hide rounding noise: the sum of 0.1 and 0.2 is written as 0.3. Such
  // text is far shorter than the buffer, so the result needs no error check.
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 12);
  return std::string(buf, r.ptr);
}

std::string point_text(const ads_point p) { return num_text(p[0]) + "," + num_text(p[1]) + "," + num_text(p[2]); }

namespace {
std::string quoted(const zt_string& t) {
  std::string u = zt_to_utf8(t.c_str());
  // Quotes are used where the bare text could not be read back: outer blanks would be trimmed and
  // a leading quote would start a quoted value. Backslashes in plain text stay single, because
  // parse_value treats them as escapes only inside quotes.
  bool plain = !u.empty() && u.front() != ' ' && u.back() != ' ' && u.front() != '"' &&
               u.find_first_of("\n\t") == std::string::npos;
  if (plain) return u;
  std::string q = "\"";
  for (char c : u) {
    if (c == '"' || c == '\\') q.push_back('\\');
    if (c == '\n') { q += "\\n"; continue; }
    if (c == '\t') { q += "\\t"; continue; }
    q.push_back(c);
  }
  return q + "\"";
}
}  // namespace

// Built from the fields, not from the source line, so the spelling can differ: "point 1,2" comes
// back as "point 1,2,0".
std::string answer_describe(const answer& a) {
  auto name = [&] { return zt_to_utf8(a.name.c_str()); };
  auto list = [&] {
    std::string s;
    for (const zt_string& x : a.list) s += " " + zt_to_utf8(x.c_str());
    return s;
  };
  switch (a.kind) {
    case ANS_DIALOG: return "dialog " + name();
    case ANS_SET: return "set " + name() + (a.text.empty() ? "" : " " + quoted(a.text));
    case ANS_ROWS: return "rows " + name() + list();
    case ANS_PRESS:
      return "press " + name() + (a.has_xy ? " " + std::to_string(a.x) + " " + std::to_string(a.y) : "");
    case ANS_MOVE: return "move " + std::to_string(a.x) + " " + std::to_string(a.y);
    case ANS_CLOSE: return "close";
    case ANS_TYPE: return "type " + quoted(a.text);
    case ANS_ENTER: return "enter";
    case ANS_CANCEL: return "cancel";
    case ANS_POINT: return "point " + point_text(a.pt);
    case ANS_PICK:
      return "pick " + name() + (a.has_pt ? " at " + point_text(a.pt) : "") + (a.list.empty() ? "" : " in" + list());
    case ANS_MISS: return std::string("miss") + (a.has_pt ? " at " + point_text(a.pt) : "");
    case ANS_SNAP: return "snap " + point_text(a.pt);
    case ANS_NOSNAP: return "nosnap";
    case ANS_SELECT: return "select" + list();
    case ANS_BREAK: return "break";
    case ANS_MSGBOX: return "msgbox " + std::to_string(a.number);
  }
  // Each kind of the enum returns above; this serves a value outside it.
  return "?";
}
