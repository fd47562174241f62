// acedInitGet, keyword lists and their matching, acedGetInput, and the
// reading of typed numbers and points.
#include <charconv>
#include <cmath>

#include "host/control.h"
#include "host/input.h"
#include "prompt_internal.h"

namespace {

// Keeps the flags and keyword list of acedInitGet until they are taken, matches typed text against
// keywords, and reads typed numbers and points. initget_take hands the settings over and clears
// them, so they serve one taking only. keywords_parse turns such a list into the entries that
// keywords_match searches. The text given to last_input_set stays stored for acedGetInput; it
// shares one static state with the pending settings, and a host reset empties both.
struct keyword_state {
  initget_state pending;
  zt_string last_input;
};

keyword_state& st() {
  static keyword_state s;
  return s;
}

void reset_keywords() { st() = keyword_state(); }

struct registrar {
  registrar() { host_on_reset(reset_keywords); }
} registrar_instance;

bool is_upper(zt_char c) { return c >= 'A' && c <= 'Z'; }

bool ieq(const zt_string& a, const zt_string& b) { return zt_stricmp(a.c_str(), b.c_str()) == 0; }

bool iprefix(const zt_string& p, const zt_string& s) {
  return p.size() <= s.size() && zt_strnicmp(p.c_str(), s.c_str(), p.size()) == 0;
}

std::string ascii(const zt_string& t) {
  std::string a;
  for (zt_char c : t) {
    // The unsigned step keeps a negative zt_char from passing as ASCII. One such character empties
    // the whole text, which the number readers then refuse.
    auto u = (uint32_t)(std::make_unsigned_t<zt_char>)c;
    if (u >= 128) return std::string();  // no number has other characters
    a.push_back((char)u);
  }
  return a;
}

std::string trimmed_ascii(const zt_string& t) {
  std::string a = ascii(t);
  size_t b = 0, e = a.size();
  while (b < e && a[b] == ' ') b++;
  while (e > b && a[e - 1] == ' ') e--;
  return a.substr(b, e - b);
}

}  // namespace

// Replaces the whole earlier setting, adding nothing to it; a null list means no keywords.
int acedInitGet(int val, const zt_char* kwl) {
  st().pending.flags = val;
  st().pending.keywords = kwl ? zt_string(kwl) : zt_string();
  return RTNORM;
}

initget_state initget_take() {
  initget_state s = st().pending;
  st().pending = initget_state();
  return s;
}

// Words before the first underscore are local names, that word and all later ones global: "Ja Nein
// _Yes No" pairs Ja with Yes and Nein with No.
std::vector<keyword> keywords_parse(const zt_string& kwl) {
  std::vector<zt_string> local, global;
  bool in_global = false;
  size_t i = 0;
  while (i < kwl.size()) {
    while (i < kwl.size() && (kwl[i] == ' ' || kwl[i] == '\t')) i++;
    size_t b = i;
    while (i < kwl.size() && kwl[i] != ' ' && kwl[i] != '\t') i++;
    if (b == i) break;
    zt_string w = kwl.substr(b, i - b);
    if (w[0] == '_') {
      in_global = true;
      w = w.substr(1);
      if (w.empty()) continue;
    }
    (in_global ? global : local).push_back(w);
  }
  // Pairing goes by position, so with unequal counts each keyword serves as its own global name.
  if (global.size() != local.size()) global = local;
  std::vector<keyword> out;
  for (size_t k = 0; k < local.size(); k++) {
    keyword kw;
    zt_string w = local[k];
    size_t comma = w.find((zt_char)',');
    if (comma != zt_string::npos) {
      kw.full = w.substr(0, comma);
      kw.abbrev = w.substr(comma + 1);
    } else {
      kw.full = w;
      // Without a comma the capitals make the short form: "LType" gives "LT". A word without
      // capitals gets its full text.
      for (zt_char c : w)
        if (is_upper(c)) kw.abbrev.push_back(c);
      if (kw.abbrev.empty()) kw.abbrev = w;
    }
    kw.global = global[k];
    size_t gc = kw.global.find((zt_char)',');
    if (gc != zt_string::npos) kw.global = kw.global.substr(0, gc);
    out.push_back(kw);
  }
  return out;
}

// Full names are tried on all keywords before short forms, so an exact name wins over an earlier
// keyword's short form. Last come partial words: for "LType" with "LT", "LTY" matches but "L" is
// too short. A leading underscore searches the global names only.
bool keywords_match(const std::vector<keyword>& kws, const zt_string& typed, zt_string* global) {
  if (typed.empty()) return false;
  if (typed[0] == '_') {
    zt_string g = typed.substr(1);
    for (const keyword& k : kws)
      if (!g.empty() && ieq(g, k.global)) {
        *global = k.global;
        return true;
      }
    return false;
  }
  for (const keyword& k : kws)
    if (ieq(typed, k.full)) {
      *global = k.global;
      return true;
    }
  for (const keyword& k : kws)
    if (ieq(typed, k.abbrev)) {
      *global = k.global;
      return true;
    }
  // When the short form begins the keyword, anything between the two counts.
  for (const keyword& k : kws)
    if (iprefix(k.abbrev, k.full) && typed.size() >= k.abbrev.size() && iprefix(typed, k.full)) {
      *global = k.global;
      return true;
    }
  return false;
}

void last_input_set(const zt_string& s) { st().last_input = s; }

int copy_out(const zt_string& s, zt_char* out, size_t cap) {
  if (!out || cap == 0) return RTERROR;
  size_t n = s.size();
  int rc = RTNORM;
  // cap includes the closing zero: with cap 4, "abc" fits, while "abcd" is cut to "abc" and
  // reported as truncated.
  if (n >= cap) {
    n = cap - 1;
    rc = RTINPUTTRUNCATED;
  }
  for (size_t i = 0; i < n; i++) out[i] = s[i];
  out[n] = 0;
  return rc;
}

int acedGetInput(zt_char* str, size_t bufsize) { return copy_out(st().last_input, str, bufsize); }

// The host's classic limit for keyword texts.
int acedGetInput(zt_char* str) { return acedGetInput(str, 133); }

bool typed_real(const zt_string& t, double* v) {
  std::string a = trimmed_ascii(t);
  if (a.empty()) return false;
  const char* b = a.data();
  const char* e = b + a.size();
  if (*b == '+') b++;
  // Turns away "inf" and "nan" by their first letter; "-inf" gets past this and is stopped by
  // isfinite.
  if (b < e && (*b == 'i' || *b == 'I' || *b == 'n' || *b == 'N')) return false;
  auto r = std::from_chars(b, e, *v, std::chars_format::general);
  return r.ec == std::errc() && r.ptr == e && std::isfinite(*v);
}

bool typed_int(const zt_string& t, long* v) {
  std::string a = trimmed_ascii(t);
  if (a.empty()) return false;
  const char* b = a.data();
  const char* e = b + a.size();
  if (*b == '+') b++;
  // from_chars stores 12 for "12x" before the end check fails, so *v means nothing when false is
  // returned.
  auto r = std::from_chars(b, e, *v);
  return r.ec == std::errc() && r.ptr == e;
}

bool typed_point(const zt_string& t, const ads_point base, ads_point out) {
  zt_string s = t;
  bool rel = !s.empty() && s[0] == '@';
  if (rel) s = s.substr(1);
  std::vector<zt_string> parts;
  size_t b = 0;
  for (size_t i = 0; i <= s.size(); i++)
    if (i == s.size() || s[i] == ',') {
      parts.push_back(s.substr(b, i - b));
      b = i + 1;
    }
  // The loop makes one empty part from empty text, which would otherwise fail the count below.
  if (rel && s.empty()) parts.clear();  // "@" alone: the base point itself
  if (!(rel && parts.empty()) && (parts.size() < 2 || parts.size() > 3)) return false;
  double v[3] = {0, 0, 0};
  for (size_t i = 0; i < parts.size(); i++)
    if (!typed_real(parts[i], &v[i])) return false;
  // With base 1,2,0, "@3,4" gives 4,6,0; a null base counts as the origin. out is written only
  // here, so refused text leaves it unchanged.
  for (int i = 0; i < 3; i++) out[i] = rel ? (base ? base[i] : 0.0) + v[i] : v[i];
  return true;
}
