// The registry's keys and values, and the text file they are loaded from and
// saved to (the format is described in host/win_control.h).
#if !defined(_WIN32)
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "host/control.h"
#include "host/win.h"
#include "host/win/reg_store.h"
#include "host/win/win_internal.h"
#include "host/win_control.h"

// Holds the registry as one in-memory map from folded full path to key record, with each key's
// values in a second map by folded name. Lookups split, rejoin and fold a path first, so stray
// backslashes and case make no difference, while the records keep a spelling for display. Loading
// parses the whole text into lists and touches the map only when every line was good. Saving walks
// the map in sorted order and writes the same format back. Key pointers handed out point into the
// map and last until that key is erased or the store is reset.
const char* const REG_HKLM = "HKEY_LOCAL_MACHINE";
const char* const REG_HKCU = "HKEY_CURRENT_USER";

namespace {
// The function-local static is built on first use, so static initialisers in other files may call
// in here before this file's own globals exist.
std::map<std::string, reg_key>& keys() {
  static std::map<std::string, reg_key> m;
  return m;
}

void reset_store() { keys().clear(); }

// Building the global instance passes reset_store to host_on_reset during static initialisation,
// with no explicit setup call.
struct store_reset_reg {
  store_reset_reg() { host_on_reset(reset_store); }
} store_reset_reg_instance;
}  // namespace

// Runs one step past the end so that the last component is taken too. Empty pieces are dropped:
// "\A\\B\" gives A and B, and an empty path gives no components.
std::vector<std::string> reg_split(const std::string& path) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i <= path.size()) {
    size_t j = path.find('\\', i);
    if (j == std::string::npos) j = path.size();
    if (j > i) out.push_back(path.substr(i, j - i));
    i = j + 1;
  }
  return out;
}

std::string reg_join(const std::vector<std::string>& comps) {
  std::string out;
  for (size_t i = 0; i < comps.size(); i++) {
    if (i) out += "\\";
    out += comps[i];
  }
  return out;
}

// The folded word is compared with upper-case names, which relies on fold producing upper case.
// "hklm" therefore gives the full name.
std::string reg_root_name(const std::string& word) {
  std::string f = fold(word);
  if (f == "HKEY_LOCAL_MACHINE" || f == "HKLM") return REG_HKLM;
  if (f == "HKEY_CURRENT_USER" || f == "HKCU") return REG_HKCU;
  return "";
}

// A lone root is created on demand, so that lookup does not return null. Only there is the short
// form expanded; a longer path must already begin with the full root name to match.
reg_key* reg_find(const std::string& path) {
  std::vector<std::string> c = reg_split(path);
  if (c.size() == 1 && !reg_root_name(c[0]).empty()) {
    // The roots always exist.
    bool created;
    return reg_make(reg_root_name(c[0]), &created);
  }
  auto it = keys().find(fold(reg_join(c)));
  return it == keys().end() ? nullptr : &it->second;
}

// Walks from the root down, making each missing level. An empty path has no levels and gives null.
// *created reports the last component only; parents made on the way are not reported.
reg_key* reg_make(const std::string& path, bool* created) {
  std::vector<std::string> c = reg_split(path);
  *created = false;
  reg_key* k = nullptr;
  std::string shown;  // a new key is written below its parent as the parent is written
  for (size_t n = 1; n <= c.size(); n++) {
    std::string p = reg_join(std::vector<std::string>(c.begin(), c.begin() + (long)n));
    shown = n == 1 ? c[0] : shown + "\\" + c[n - 1];
    // try_emplace leaves an existing key alone, including its values and volatile flag. New levels
    // start as not volatile.
    auto [it, added] = keys().try_emplace(fold(p), reg_key{shown, false, {}});
    if (added && n == c.size()) *created = true;
    k = &it->second;
    // Continue from the stored spelling. With "HKEY_LOCAL_MACHINE\Software" present, asking for
    // "HKEY_LOCAL_MACHINE\SOFTWARE\Foo" stores the new key as "HKEY_LOCAL_MACHINE\Software\Foo".
    shown = k->path;
  }
  return k;
}

bool reg_has_subkeys(const std::string& path) {
  // The trailing backslash keeps siblings out: for key A the prefix ends in "A\", which "AB" does
  // not match. Paths sharing a prefix are adjacent in the sorted map, so testing the first one at
  // or after it is enough.
  std::string prefix = fold(reg_join(reg_split(path))) + "\\";
  auto it = keys().lower_bound(prefix);
  return it != keys().end() && it->first.compare(0, prefix.size(), prefix) == 0;
}

// Removes this one entry only. Subkeys stay in the map, so a caller must check reg_has_subkeys
// first if they matter. Erasing an absent key does nothing.
void reg_erase(const std::string& path) { keys().erase(fold(reg_join(reg_split(path)))); }

// Splits at zeros: a 0 b 0 0 gives "a" and "b". A last text without its zero is still returned,
// anything after the first empty text is ignored, and no returned part is empty.
std::vector<std::u32string> reg_multi_parts(const std::u32string& text) {
  std::vector<std::u32string> out;
  std::u32string cur;
  for (size_t i = 0; i < text.size(); i++) {
    if (text[i] == 0) {
      if (cur.empty()) break;  // the empty text that ends the list
      out.push_back(cur);
      cur.clear();
    } else {
      cur.push_back(text[i]);
    }
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}

// Stored text includes its terminating zero, which must not reach the journal or the file. Text
// without a zero is returned whole.
static std::u32string until_zero(const std::u32string& t) {
  size_t z = t.find(U'\0');
  return z == std::u32string::npos ? t : t.substr(0, z);
}

std::string reg_value_text(const reg_value& v) {
  if (v.type == REG_DWORD) return std::to_string(v.dword);
  if (v.type == REG_MULTI_SZ) {
    std::string out;
    for (auto& p : reg_multi_parts(v.text)) {
      // Parts are never empty, so a non-empty result means that a part came before.
      if (!out.empty()) out += "|";
      out += utf8_encode(p);
    }
    return out;
  }
  return utf8_encode(until_zero(v.text));
}

std::string reg_type_name(uint32_t type) {
  switch (type) {
    case REG_NONE: return "REG_NONE";
    case REG_SZ: return "REG_SZ";
    case REG_EXPAND_SZ: return "REG_EXPAND_SZ";
    case REG_BINARY: return "REG_BINARY";
    case REG_DWORD: return "REG_DWORD";
    case REG_MULTI_SZ: return "REG_MULTI_SZ";
    default: return "type " + std::to_string(type);
  }
}

// ---- The text file ---------------------------------------------------------

namespace {
struct parsed_value {
  std::string key;
  reg_value value;
};

std::string quote(const std::u32string& s) {
  std::string out = "\"";
  for (char c : utf8_encode(s)) {
    // Working on bytes is sound because UTF-8 uses only values of 0x80 and above inside multi-byte
    // characters, so neither test can hit half of one. The escapes are the two that read_quoted
    // accepts.
    if (c == '\\' || c == '"') out.push_back('\\');
    out.push_back(c);
  }
  return out + "\"";
}

// Reads a quoted text at s[i] (which must be '"'); i ends after the quote.
bool read_quoted(const std::string& s, size_t& i, std::string* out, std::string* err) {
  if (i >= s.size() || s[i] != '"') {
    *err = "a quoted text was expected";
    return false;
  }
  out->clear();
  for (i++; i < s.size(); i++) {
    char c = s[i];
    if (c == '"') {
      i++;
      return true;
    }
    // Only these two escapes exist, so a Windows path must double its backslashes: "C:\\X" reads
    // as C:\X. A single one is an error, not a literal character.
    if (c == '\\') {
      if (i + 1 >= s.size() || (s[i + 1] != '\\' && s[i + 1] != '"')) {
        *err = "a backslash inside quotes must be written \\\\ (or \\\" for a quote)";
        return false;
      }
      c = s[++i];
    }
    out->push_back(c);
  }
  *err = "the quoted text has no closing quote";
  return false;
}

// i may equal the length, which simply fails to match, but must not exceed it, or compare throws.
bool starts_with(const std::string& s, size_t i, const char* word) {
  return s.compare(i, std::strlen(word), word) == 0;
}

// Values are stored with their terminator counted in, so text from the file gets one here.
std::u32string with_zero(const std::string& utf8) {
  std::u32string t = utf8_decode(utf8);
  t.push_back(0);
  return t;
}

// Parses a value line ("Name"=... or @=...).
bool parse_value(const std::string& s, reg_value* v, std::string* err) {
  size_t i = 0;
  std::string name;
  // '@' stands for the default value, whose name stays empty. The caller has made sure that s is
  // not empty.
  if (s[0] == '@') {
    i = 1;
  } else if (!read_quoted(s, i, &name, err)) {
    return false;
  }
  if (i >= s.size() || s[i] != '=') {
    *err = "'=' was expected after the value name";
    return false;
  }
  i++;
  v->name = name;
  // The caller's record arrives with its number unset, so the text forms need a defined zero.
  v->dword = 0;
  std::string text;
  if (i < s.size() && s[i] == '"') {
    v->type = REG_SZ;
    if (!read_quoted(s, i, &text, err)) return false;
    v->text = with_zero(text);
  } else if (starts_with(s, i, "expand:")) {
    i += 7;
    v->type = REG_EXPAND_SZ;
    if (!read_quoted(s, i, &text, err)) return false;
    v->text = with_zero(text);
  } else if (starts_with(s, i, "multi:")) {
    i += 6;
    v->type = REG_MULTI_SZ;
    v->text.clear();
    while (i < s.size()) {
      if (!read_quoted(s, i, &text, err)) return false;
      // An empty text would look like the end of the list to reg_multi_parts and hide the texts
      // after it.
      if (text.empty()) {
        *err = "a multi-text value cannot hold an empty text";
        return false;
      }
      v->text += with_zero(text);
      if (i < s.size()) {
        if (s[i] != ',') {
          *err = "',' was expected between the texts";
          return false;
        }
        i++;
        if (i >= s.size()) {
          *err = "a text was expected after ','";
          return false;
        }
      }
    }
    // The extra zero closes the list: multi:"a","b" is stored as a 0 b 0 0. A bare "multi:" is an
    // empty list, stored as this zero alone.
    v->text.push_back(0);
  } else if (starts_with(s, i, "dword:")) {
    i += 6;
    v->type = REG_DWORD;
    size_t start = i;
    uint32_t n = 0;
    for (; i < s.size() && std::isxdigit((unsigned char)s[i]); i++) {
      char c = (char)std::tolower((unsigned char)s[i]);
      // After lowering, digits sort before letters, so one comparison picks the offset: "1F" gives
      // 1 * 16 + 15 = 31. Too many digits merely wrap the unsigned number, and the length check
      // below then rejects the line.
      n = n * 16 + (uint32_t)(c <= '9' ? c - '0' : c - 'a' + 10);
    }
    if (i == start || i - start > 8) {
      *err = "dword: takes 1 to 8 hexadecimal digits";
      return false;
    }
    v->dword = n;
  } else {
    *err = "the value must be \"text\", expand:\"text\", multi:\"a\",\"b\" or dword:hex";
    return false;
  }
  if (i != s.size()) {
    *err = "unexpected text after the value";
    return false;
  }
  return true;
}

// s starts with '[', so passing the ']' test means at least two characters and the subtraction
// cannot wrap. The root is rewritten in full: "[hklm\Software]" gives
// "HKEY_LOCAL_MACHINE\Software". *path is set only on success.
bool parse_key(const std::string& s, std::string* path, std::string* err) {
  if (s.back() != ']') {
    *err = "a key line must end with ']'";
    return false;
  }
  std::vector<std::string> c = reg_split(s.substr(1, s.size() - 2));
  std::string root = c.empty() ? "" : reg_root_name(c[0]);
  if (root.empty()) {
    *err = "a key must begin with HKEY_LOCAL_MACHINE or HKEY_CURRENT_USER";
    return false;
  }
  c[0] = root;
  *path = reg_join(c);
  return true;
}

// Stripping '\r' lets files with Windows line ends parse, since getline removes only the '\n'.
std::string trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

// The current key carries over from line to line until the next key line. On failure the lists may
// be partly filled, and the caller must drop them.
bool parse_text(const std::string& text, std::vector<std::string>* key_lines, std::vector<parsed_value>* out,
                std::string* err) {
  std::istringstream in(text);
  std::string line, key;
  int n = 0;
  while (std::getline(in, line)) {
    n++;
    std::string s = trim(line);
    // Trimmed again, because blanks may follow the mark and would hide the line's first character.
    if (n == 1 && s.compare(0, 3, "\xEF\xBB\xBF") == 0) s = trim(s.substr(3));  // a byte-order mark
    if (s.empty() || s[0] == ';' || s[0] == '#') continue;
    std::string e;
    if (s[0] == '[') {
      if (!parse_key(s, &key, &e)) {
        *err = "line " + std::to_string(n) + ": " + e;
        return false;
      }
      key_lines->push_back(key);
    } else if (s[0] == '"' || s[0] == '@') {
      parsed_value pv;
      if (key.empty()) e = "a value must follow a key line";
      else if (parse_value(s, &pv.value, &e)) {
        pv.key = key;
        out->push_back(pv);
        continue;
      }
      *err = "line " + std::to_string(n) + ": " + e;
      return false;
    } else {
      *err = "line " + std::to_string(n) + ": not a key, a value or a comment";
      return false;
    }
  }
  return true;
}
}  // namespace

int host_reg_load_text(const std::string& text, std::string* err) {
  std::vector<std::string> key_lines;
  std::vector<parsed_value> values;
  std::string e;
  if (!parse_text(text, &key_lines, &values, &e)) {
    if (err) *err = e;
    return -1;
  }
  bool created;
  // Keys are made before values so that a key line without values still creates its key. The load
  // merges: keys and values the text does not mention stay as they were.
  for (auto& k : key_lines) reg_make(k, &created);
  // parse_key accepts only paths with a root, so reg_make cannot return null here. When two lines
  // name the same value in different case, the later one replaces the earlier.
  for (auto& pv : values) reg_make(pv.key, &created)->values[fold(pv.value.name)] = pv.value;
  return 0;
}

int host_reg_load(const std::string& file, std::string* err) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (err) *err = "cannot read the registry file " + file;
    return -1;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  std::string e;
  if (host_reg_load_text(ss.str(), &e) != 0) {
    if (err) *err = file + ": " + e;
    return -1;
  }
  return 0;
}

std::string host_reg_text() {
  std::string out = "; registry of the host substitute\n";
  for (auto& [fp, k] : keys()) {
    if (k.is_volatile) continue;
    // An empty root or parent needs no block of its own, since reg_make recreates the levels above
    // a deeper key on loading. An empty key without subkeys must be written or it would be lost.
    if (k.values.empty() && (reg_split(k.path).size() == 1 || reg_has_subkeys(k.path))) continue;
    out += "\n[" + k.path + "]\n";
    for (auto& [fn, v] : k.values) {
      out += v.name.empty() ? "@" : quote(utf8_decode(v.name));
      out += "=";
      if (v.type == REG_DWORD) {
        char buf[16];
        // Eight digits need 14 characters and a zero, which fits the buffer. 31 is written as
        // dword:0000001f.
        std::snprintf(buf, sizeof buf, "dword:%08x", (unsigned)v.dword);
        out += buf;
      } else if (v.type == REG_MULTI_SZ) {
        out += "multi:";
        bool first = true;
        for (auto& p : reg_multi_parts(v.text)) {
          if (!first) out += ",";
          out += quote(p);
          first = false;
        }
      } else {
        if (v.type == REG_EXPAND_SZ) out += "expand:";
        out += quote(until_zero(v.text));
      }
      out += "\n";
    }
  }
  return out;
}

int host_reg_save(const std::string& file, std::string* err) {
  std::string text = host_reg_text();
  FILE* f = std::fopen(file.c_str(), "wb");
  bool ok = f != nullptr;
  if (ok) {
    ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // fclose stands first so that the file is closed even after a short write. Its result counts
    // because buffered data may only reach the disk at that point.
    ok = std::fclose(f) == 0 && ok;
  }
  if (!ok && err) *err = "cannot write the registry file " + file;
  return ok ? 0 : -1;
}

// Accepts either root form, makes the key if needed and replaces a value of any type. An empty
// name sets the default value; an unknown root gives -1 and changes nothing.
int host_reg_set_string(const std::string& key, const std::string& name, const std::string& value) {
  std::vector<std::string> c = reg_split(key);
  if (c.empty() || reg_root_name(c[0]).empty()) return -1;
  c[0] = reg_root_name(c[0]);
  bool created;
  reg_key* k = reg_make(reg_join(c), &created);
  k->values[fold(name)] = reg_value{name, REG_SZ, with_zero(value), 0};
  return 0;
}
#endif
