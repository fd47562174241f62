// The file layer's map from Windows paths to files here: drive letters,
// separators, case-insensitive components, drawing files; the way back; the
// Windows wildcards and the folder listing.
#if !defined(_WIN32)
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>

#include "host/control.h"
#include "host/format.h"
#include "host/win.h"
#include "host/win/win_internal.h"
#include "host/win_control.h"

namespace {
// Turns Windows paths into real ones and lists folders, for the other calls of the file layer.
// fs_resolve takes a path through win_base, which picks the starting folder from the drive map or
// the working folder, then win_components, which cleans the rest, then a walk that looks names up
// on disk with find_entry. fs_list resolves the folder part that way and filters its entries with
// win_wild_match. The drive map, drawing folder and search path are shared state that the host_fs_
// setters change and reset_fs puts back.
std::map<char, std::string>& drives() {
  static std::map<char, std::string> m{{'C', "/"}};
  return m;
}
std::string& drawing_folder() {
  static std::string s;
  return s;
}
std::vector<std::string>& search_path() {
  static std::vector<std::string> v;
  return v;
}

void reset_fs() {
  drives().clear();
  // Must agree with the initial value in drives(), so that a reset gives the same state as a fresh
  // start.
  drives()['C'] = "/";
  drawing_folder().clear();
  search_path().clear();
}

struct fs_reset_reg {
  fs_reset_reg() { host_on_reset(reset_fs); }
} fs_reset_reg_instance;

std::string real_cwd() {
  char buf[4096];
  if (!getcwd(buf, sizeof buf)) return "/";
  return buf;
}

// Lexical normal form of an absolute path here: no ".", "..", doubled or
// trailing slashes.
std::string normal_real(const std::string& p) {
  std::string abs = p.empty() || p[0] != '/' ? real_cwd() + "/" + p : p;
  std::vector<std::string> parts;
  size_t i = 0;
  // For /a/./b//../c/ the parts go a, then a b, then a, then a c, giving /a/c. A ".." at the root
  // is dropped, and links are not followed because the work is on text alone.
  while (i <= abs.size()) {
    size_t j = abs.find('/', i);
    if (j == std::string::npos) j = abs.size();
    std::string c = abs.substr(i, j - i);
    if (c == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!c.empty() && c != ".") {
      parts.push_back(c);
    }
    i = j + 1;
  }
  std::string out;
  for (auto& c : parts) out += "/" + c;
  return out.empty() ? "/" : out;
}

std::string join_real(const std::string& dir, const std::string& name) {
  if (dir.empty() || dir == "/") return "/" + name;
  return dir.back() == '/' ? dir + name : dir + "/" + name;
}

bool refused_char(char32_t u) {
  return u < 32 || u == '<' || u == '>' || u == ':' || u == '"' || u == '|' || u == '?' || u == '*' ||
         u == '/' || u == '\\';
}

bool refused_name(const std::string& name, bool allow_wild) {
  for (char32_t u : utf8_decode(name)) {
    if (allow_wild && (u == '*' || u == '?')) continue;
    if (refused_char(u)) return true;
  }
  return false;
}

bool ends_with_fold(const std::string& s, const char* tail) {
  size_t n = std::strlen(tail);
  // tail must be given in upper case, because fold is applied to s alone.
  return s.size() >= n && fold(s.substr(s.size() - n)) == tail;
}

bool is_dir(const std::string& p) {
  struct stat st;
  return stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The entry of dir whose name equals name without regard to case; "" when
// there is none. An exact match wins; among several others the first in
// byte order, so that the choice does not depend on the folder's order.
std::string find_entry(const std::string& dir, const std::string& name) {
  struct stat st;
  // lstat finds a link whose target is missing too, and a hit here spares reading the folder.
  if (lstat(join_real(dir, name).c_str(), &st) == 0) return name;
  DIR* d = opendir(dir.empty() ? "/" : dir.c_str());
  if (!d) return "";
  std::string want = fold(name), best;
  while (struct dirent* e = readdir(d)) {
    std::string n = e->d_name;
    if (n == "." || n == "..") continue;
    // With README.TXT and Readme.txt both present, a request for readme.txt gets README.TXT, since
    // "E" sorts before "e".
    if (fold(n) == want && (best.empty() || n < best)) best = n;
  }
  closedir(d);
  return best;
}

// Splits the part of a Windows path after its drive into components,
// applying "." and ".." and dropping trailing blanks and dots of each name.
std::vector<std::string> win_components(const std::string& rest) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i <= rest.size()) {
    size_t j = rest.find('\\', i);
    if (j == std::string::npos) j = rest.size();
    std::string c = rest.substr(i, j - i);
    i = j + 1;
    // This test comes before the trailing dots are stripped, which would otherwise turn ".." into
    // an empty name. Above the root it has no effect: \a\..\..\b gives b.
    if (c == "..") {
      if (!out.empty()) out.pop_back();
      continue;
    }
    if (c == ".") continue;
    while (!c.empty() && (c.back() == ' ' || c.back() == '.')) c.pop_back();
    if (c.empty()) continue;
    out.push_back(c);
  }
  return out;
}

// The folder here of the drive or root a Windows path starts from, and the
// rest of the path. Returns 0 or a Windows error code.
unsigned long win_base(const std::string& p, std::string* base, std::string* rest) {
  if (p.size() >= 2 && p[0] == '\\' && p[1] == '\\') return ERROR_PATH_NOT_FOUND;  // network path
  char letter = 0;
  size_t pos = 0;
  if (p.size() >= 2 && p[1] == ':' && ((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z'))) {
    // Clearing bit 0x20 makes the letter upper case, the form of the map's keys. No working folder
    // per drive is kept, so C:a means the same as C:\a.
    letter = (char)(p[0] & ~0x20);
    pos = 2;
  } else if (!p.empty() && p[0] == '\\') {
    letter = 'C';  // the current drive
  }
  if (letter) {
    auto it = drives().find(letter);
    if (it == drives().end()) return ERROR_PATH_NOT_FOUND;
    *base = normal_real(it->second);
  } else {
    *base = real_cwd();
  }
  *rest = p.substr(pos);
  return 0;
}

std::string slashes_to_back(const std::string& s) {
  std::string p = s;
  std::replace(p.begin(), p.end(), '/', '\\');
  return p;
}
}  // namespace

const std::string& fs_drawing_folder() { return drawing_folder(); }
const std::vector<std::string>& fs_search_path() { return search_path(); }

unsigned long fs_resolve(const std::string& win, std::string* real, bool* missing_parent) {
  if (missing_parent) *missing_parent = false;
  std::string p = slashes_to_back(win);
  if (p.empty()) return ERROR_PATH_NOT_FOUND;
  std::string base, rest;
  unsigned long err = win_base(p, &base, &rest);
  if (err) return err;
  std::vector<std::string> comps = win_components(rest);
  for (auto& c : comps)
    if (refused_name(c, false)) return ERROR_INVALID_NAME;
  std::string cur = base;
  bool missing = false;
  for (size_t k = 0; k < comps.size(); k++) {
    std::string c = comps[k];
    bool last = k + 1 == comps.size();
    // The extension is changed before the lookup, as the disk holds the .dxf name, and for the
    // last component alone, so a folder called x.dwg inside a path keeps its name.
    if (last && ends_with_fold(c, ".DWG")) c = c.substr(0, c.size() - 4) + ".dxf";
    if (!missing) {
      std::string found = find_entry(cur, c);
      if (!found.empty()) {
        c = found;
      } else {
        missing = true;
        // A missing last name is normal for a file about to be created and does not count as a
        // missing parent.
        if (!last && missing_parent) *missing_parent = true;
      }
    } else if (missing_parent) {
      *missing_parent = true;
    }
    cur = join_real(cur, c);
    if (!last && !missing && !is_dir(cur)) {
      missing = true;
      if (missing_parent) *missing_parent = true;
    }
  }
  *real = cur;
  return 0;
}

std::string fs_shown_name(const std::string& name) {
  if (!ends_with_fold(name, ".DXF")) return name;
  std::string out = name;
  size_t n = out.size();
  // Each letter keeps its case, and the "d" is shared by both extensions: a.DXF becomes a.DWG and
  // a.dxf becomes a.dwg.
  out[n - 2] = out[n - 2] == 'x' ? 'w' : 'W';
  out[n - 1] = out[n - 1] == 'f' ? 'g' : 'G';
  return out;
}

bool has_wildcards(const std::string& s) { return s.find_first_of("*?") != std::string::npos; }

// The pattern is first converted as FindFirstFile does: every "?" matches one
// character but none at a dot or at the end of the name; a "." before "?",
// "*" or the end matches a dot or the end of the name; a "*" before a "."
// matches up to the name's last dot only.
bool win_wild_match(const std::string& pattern, const std::string& name) {
  // Trace for *.* against README: the tokens are T_DSTAR, T_DOT and T_STAR; the first takes all
  // six letters, the dot matches the end of the name and the last star matches nothing, so names
  // without a dot match.
  enum { T_CHAR, T_STAR, T_QM, T_DOT, T_DSTAR };
  std::u32string pat = utf8_decode(pattern), nm = utf8_decode(name);
  struct tok {
    int kind;
    char32_t c;
  };
  std::vector<tok> t;
  for (size_t i = 0; i < pat.size(); i++) {
    char32_t c = pat[i];
    char32_t next = i + 1 < pat.size() ? pat[i + 1] : 0;
    if (c == '?') t.push_back({T_QM, 0});
    else if (c == '*') t.push_back({next == '.' ? T_DSTAR : T_STAR, 0});
    else if (c == '.' && (next == '?' || next == '*' || next == 0)) t.push_back({T_DOT, 0});
    else t.push_back({T_CHAR, (char32_t)zt_upper_code((uint32_t)c)});
  }
  size_t m = t.size(), n = nm.size();
  size_t last_dot = std::u32string::npos;
  for (size_t i = 0; i < n; i++)
    if (nm[i] == '.') last_dot = i;
  // ok[pi][ni]: tokens pi.. match name characters ni..
  std::vector<char> ok((m + 1) * (n + 1), 0);
  auto at = [&](size_t pi, size_t ni) -> char& { return ok[pi * (n + 1) + ni]; };
  at(m, n) = 1;
  // Filled from the end backwards, because a cell reads the row after it and the next cell of its
  // own row. Name characters left over when the tokens run out stay 0, a mismatch.
  for (size_t pi = m; pi-- > 0;) {
    for (size_t ni = n + 1; ni-- > 0;) {
      bool end = ni == n;
      char32_t c = end ? 0 : nm[ni];
      bool r = false;
      switch (t[pi].kind) {
        case T_CHAR: r = !end && (char32_t)zt_upper_code((uint32_t)c) == t[pi].c && at(pi + 1, ni + 1); break;
        case T_STAR: r = at(pi + 1, ni) || (!end && at(pi, ni + 1)); break;
        case T_DSTAR:
          // In a.b.c the star may pass the dot at index 1 but not the one at 3, so *.c matches
          // with the star taking a.b.
          r = at(pi + 1, ni) || (!end && (c != '.' || (last_dot != std::u32string::npos && ni < last_dot)) &&
                                 at(pi, ni + 1));
          break;
        case T_QM:
          // The question mark takes nothing here, so a?.txt matches a.txt as well as ab.txt.
          if (end || c == '.') r = at(pi + 1, ni);
          else r = at(pi + 1, ni + 1);
          break;
        case T_DOT:
          if (end) r = at(pi + 1, ni);
          else r = c == '.' && at(pi + 1, ni + 1);
          break;
      }
      at(pi, ni) = r;
    }
  }
  return at(0, 0);
}

std::string win_join(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  char b = folder.back();
  if (b == '\\' || b == '/' || (folder.size() == 2 && folder[1] == ':')) return folder + name;
  return folder + "\\" + name;
}

bool win_is_absolute(const std::string& p) {
  if (!p.empty() && (p[0] == '\\' || p[0] == '/')) return true;
  return p.size() >= 3 && p[1] == ':' && (p[2] == '\\' || p[2] == '/') &&
         ((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z'));
}

unsigned long fs_list(const std::string& win_pattern, std::vector<fs_entry>* out) {
  out->clear();
  std::string p = slashes_to_back(win_pattern);
  size_t cut = p.rfind('\\');
  std::string folder, pat;
  if (cut != std::string::npos) {
    folder = p.substr(0, cut + 1);
    pat = p.substr(cut + 1);
  } else if (p.size() >= 2 && p[1] == ':') {
    folder = p.substr(0, 2) + "\\";
    pat = p.substr(2);
  } else {
    pat = p;
  }
  if (pat.empty()) return ERROR_FILE_NOT_FOUND;
  if (has_wildcards(folder) || refused_name(pat, true)) return ERROR_INVALID_NAME;
  std::string dir;
  // fs_resolve refuses an empty path, so a pattern without a folder takes the working folder
  // directly.
  if (folder.empty()) {
    dir = real_cwd();
  } else {
    bool missing = false;
    unsigned long err = fs_resolve(folder, &dir, &missing);
    if (err) return err == ERROR_INVALID_NAME ? err : ERROR_PATH_NOT_FOUND;
    if (!is_dir(dir)) return ERROR_PATH_NOT_FOUND;
  }
  DIR* d = opendir(dir.c_str());
  if (!d) return ERROR_PATH_NOT_FOUND;
  while (struct dirent* e = readdir(d)) {
    std::string n = e->d_name;
    // A name with characters Windows refuses could not be passed back to fs_resolve, so it is not
    // listed.
    if (n == "." || n == ".." || refused_name(n, false)) continue;
    std::string shown = fs_shown_name(n);
    // The pattern sees the shown name: *.dwg finds a stored plan.dxf, and *.dxf does not.
    if (!win_wild_match(pat, shown)) continue;
    struct stat st;
    if (stat(join_real(dir, n).c_str(), &st) != 0) continue;
    fs_entry fe;
    fe.name = shown;
    fe.is_dir = S_ISDIR(st.st_mode);
    fe.readonly = (st.st_mode & S_IWUSR) == 0;
    fe.size = fe.is_dir ? 0 : (int64_t)st.st_size;
    fe.mtime = (int64_t)st.st_mtime;
    out->push_back(fe);
  }
  closedir(d);
  // readdir gives no fixed order; the byte comparison settles names that differ in case alone.
  std::sort(out->begin(), out->end(), [](const fs_entry& a, const fs_entry& b) {
    std::string fa = fold(a.name), fb = fold(b.name);
    return fa != fb ? fa < fb : a.name < b.name;
  });
  return out->empty() ? ERROR_FILE_NOT_FOUND : 0;
}

// ---- Controls ------------------------------------------------------------------

void host_fs_map_drive(char letter, const std::string& dir) {
  if (!((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z'))) return;
  char l = (char)(letter & ~0x20);
  // An empty folder removes the drive, C included, and paths on it then give ERROR_PATH_NOT_FOUND.
  if (dir.empty()) drives().erase(l);
  else drives()[l] = dir;
}

std::string host_fs_resolve(const std::string& win_path) {
  std::string real;
  if (fs_resolve(win_path, &real)) return "";
  return real;
}

std::string host_fs_to_win(const std::string& real_path) {
  std::string abs = normal_real(real_path);
  char best = 0;
  size_t best_len = 0;
  for (auto& [letter, dir] : drives()) {
    std::string d = normal_real(dir);
    size_t len;
    // The root counts as length 0, so the slash at the front stays in rest and a deeper mapped
    // folder that holds the path wins. With C on / and D on /srv/jobs, /srv/jobs/a.dxf gives
    // D:\a.dxf and /srv/jobs2 gives C:\srv\jobs2.
    if (d == "/") len = 0;
    else if (abs == d || (abs.size() > d.size() && abs.compare(0, d.size(), d) == 0 && abs[d.size()] == '/'))
      len = d.size();
    else continue;
    if (!best || len > best_len) {
      best = letter;
      best_len = len;
    }
  }
  if (!best) return "";
  std::string rest = abs.substr(best_len);
  if (rest.empty() || rest == "/") rest = "\\";
  std::replace(rest.begin(), rest.end(), '/', '\\');
  return std::string(1, best) + ":" + rest;
}

void host_fs_set_drawing_folder(const std::string& win_folder) { drawing_folder() = win_folder; }

void host_fs_set_search_path(const std::vector<std::string>& win_folders) { search_path() = win_folders; }
#endif
