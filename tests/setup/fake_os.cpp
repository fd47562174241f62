#include "fake_os.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "setup/svc/vx_os.h"
#include "test_paths.h"

namespace fs = std::filesystem;

namespace {

fake_os* g_fake = nullptr;

// The file system's wild cards: "*" and "?", case-insensitive; "*.*" is
// every name and "*." every name without a dot.
bool wild(const char* p, const char* n) {
  if (!*p) return !*n;
  if (*p == '*') return wild(p + 1, n) || (*n && wild(p, n + 1));
  if (!*n) return false;
  if (*p == '?' || tolower(static_cast<unsigned char>(*p)) == tolower(static_cast<unsigned char>(*n)))
    return wild(p + 1, n + 1);
  return false;
}

bool name_matches(const std::string& pattern, const std::string& name) {
  if (pattern == "*.*" || pattern == "*") return true;
  if (pattern == "*.") return name.find('.') == std::string::npos;
  return wild(pattern.c_str(), name.c_str());
}

void msg_box(const char* text, const char* title) { g_fake->boxes.push_back(std::string(title) + "|" + text); }
void msg_dialog(const char* title, const char* text) {
  g_fake->dialogs.push_back(std::string(title) + "|" + text);
}
FILE* file_open(const char* path, const char* mode) { return fopen(g_fake->real(path).c_str(), mode); }
int dir_make(const char* path) {
  std::error_code ec;
  fs::path p = g_fake->real(path);
  if (fs::is_directory(p, ec)) return 1;
  return fs::create_directory(p, ec) ? 1 : 0;
}
int dir_remove(const char* path) {
  std::error_code ec;
  fs::path p = g_fake->real(path);
  return fs::is_directory(p, ec) && fs::remove(p, ec) ? 1 : 0;
}
// Copied by hand: copy_file with overwrite_existing fails on mingw's runtime.
int file_copy(const char* from, const char* to) {
  std::error_code ec;
  if (!fs::is_regular_file(g_fake->real(from), ec)) return 0;
  if (!fs::is_directory(fs::path(g_fake->real(to)).parent_path(), ec)) return 0;
  std::ifstream in(g_fake->real(from), std::ios::binary);
  std::ofstream out(g_fake->real(to), std::ios::binary | std::ios::trunc);
  out << in.rdbuf();
  return out.good() ? 1 : 0;
}

// The key of a file in the attribute table, the same whichever way its path
// was written.
std::string attr_key(const fs::path& p) { return p.generic_string(); }
int file_delete(const char* path) {
  std::error_code ec;
  fs::path p = g_fake->real(path);
  return fs::is_regular_file(p, ec) && fs::remove(p, ec) ? 1 : 0;
}
int dir_list(const char* pattern, vx_entry_fn fn, void* ctx) {
  std::string pat = pattern;
  size_t cut = pat.rfind('\\');
  if (cut == std::string::npos) return 0;
  fs::path folder = g_fake->real(pat.substr(0, cut));
  std::string name_pat = pat.substr(cut + 1);
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return 0;
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder, ec)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  for (const std::string& n : names) {
    if (!name_matches(name_pat, n)) continue;
    vx_entry e = {};
    snprintf(e.name, sizeof e.name, "%s", n.c_str());
    fs::path full = folder / n;
    if (fs::is_directory(full, ec)) {
      e.attr = VX_ATTR_DIRECTORY;
    } else {
      auto a = g_fake->attrs.find(attr_key(full));
      e.attr = a == g_fake->attrs.end() ? VX_ATTR_ARCHIVE : a->second;
    }
    if (!fn(&e, ctx)) break;
  }
  return 1;
}
int attr_get(const char* path, unsigned long* attr) {
  std::error_code ec;
  fs::path p = g_fake->real(path);
  if (fs::is_directory(p, ec)) {
    *attr = VX_ATTR_DIRECTORY;
    return 1;
  }
  if (!fs::exists(p, ec)) return 0;
  auto a = g_fake->attrs.find(attr_key(p));
  *attr = a == g_fake->attrs.end() ? VX_ATTR_ARCHIVE : a->second;
  return 1;
}
int attr_set(const char* path, unsigned long attr) {
  std::error_code ec;
  fs::path p = g_fake->real(path);
  if (!fs::exists(p, ec)) return 0;
  g_fake->attrs[attr_key(p)] = attr;
  return 1;
}
long shell_exec(const char* file, const char* params, const char* dir, int show) {
  g_fake->starts.push_back(std::string(file) + "|" + (params ? params : "") + "|" + (dir ? dir : "") + "|" +
                           std::to_string(show));
  if (!g_fake->snap_path.empty()) g_fake->snaps.push_back(g_fake->read(g_fake->snap_path));
  return g_fake->shell_result;
}
// A short form in the style of 8.3 names: each part upper case, a part with
// a longer name or extension (or a blank) cut to six characters and "~1".
int short_path(const char* path, char* out, int cap) {
  out[0] = 0;
  if (!g_fake->exists(path)) return 0;
  std::string in = path, res, part;
  std::stringstream ss(in);
  bool first = true;
  while (std::getline(ss, part, '\\')) {
    std::string base = part, ext;
    size_t dot = part.rfind('.');
    if (dot != std::string::npos && dot > 0) {
      base = part.substr(0, dot);
      ext = part.substr(dot + 1);
    }
    std::string b;
    for (char c : base)
      if (c != ' ') b += static_cast<char>(toupper(static_cast<unsigned char>(c)));
    for (char& c : ext) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    if (b.size() > 8 || ext.size() > 3 || base.find(' ') != std::string::npos) b = b.substr(0, 6) + "~1";
    if (ext.size() > 3) ext = ext.substr(0, 3);
    res += (first ? "" : "\\") + b + (ext.empty() ? "" : "." + ext);
    first = false;
  }
  snprintf(out, static_cast<size_t>(cap), "%s", res.c_str());
  return 1;
}
void progress(int pos) { g_fake->progress.push_back(pos); }
int unzip(const char* archive, const char* target) {
  g_fake->unzips.push_back(std::string(archive) + "|" + target);
  return g_fake->unzip_result;
}
int reg_write(const char* key, const char* name, const char* text) {
  if (!g_fake->reg_result) return 0;
  g_fake->registry[std::string(key) + "|" + name] = text;
  return 1;
}
int reg_read(const char* key, const char* name, char* buf, int cap) {
  auto v = g_fake->registry.find(std::string(key) + "|" + name);
  if (v == g_fake->registry.end()) return 0;
  snprintf(buf, static_cast<size_t>(cap), "%s", v->second.c_str());
  return 1;
}
int reg_delete(const char* key, const char* name) { return g_fake->registry.erase(std::string(key) + "|" + name) ? 1 : 0; }

int shell_folders(char* win, char* start, char* desk, short* per_user, int) {
  if (!g_fake->shell_result_folders) {
    g_vx_os.msg_box("SHGetMalloc() Failed", "**ERROR**");
    return 0;
  }
  snprintf(win, 251, "%s", g_fake->path_win.c_str());
  snprintf(start, 251, "%s", g_fake->path_start_menu.c_str());
  snprintf(desk, 251, "%s", g_fake->path_desktop.c_str());
  *per_user = g_fake->per_user;
  return 1;
}

}  // namespace

std::string fake_os::real(const std::string& win) const {
  std::string w = win, out = root;
  if (w.size() >= 2 && w[1] == ':') {
    out += "/" + w.substr(0, 1);
    w = w.substr(2);
  }
  for (char c : w) out += c == '\\' ? '/' : c;
  return out;
}

void fake_os::write(const std::string& win, const std::string& text) const {
  fs::path p = real(win);
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

std::string fake_os::read(const std::string& win) const {
  std::ifstream in(real(win), std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void fake_os_remove(fake_os* os, const std::string& win) {
  std::error_code ec;
  fs::remove_all(os->real(win), ec);
}

bool fake_os::exists(const std::string& win) const {
  std::error_code ec;
  return fs::exists(real(win), ec);
}

namespace {

// The scratch folder of the last stand-in goes when the next one is made
// and when the program ends.
struct scratch_cleanup {
  std::string root;
  void clear() {
    std::error_code ec;
    if (!root.empty()) fs::remove_all(root, ec);
    root.clear();
  }
  ~scratch_cleanup() { clear(); }
} g_scratch;

}  // namespace

fake_os* fake_os_install(const char* tag) {
  static fake_os instance;
  g_scratch.clear();
  instance = fake_os();
  instance.root = zt_test_temp_dir(tag);
  g_scratch.root = instance.root;
  g_fake = &instance;
  g_vx_os = {msg_box, msg_dialog, file_open, dir_make, dir_remove, file_copy, file_delete, dir_list, attr_get,
             attr_set, shell_exec, short_path, progress, unzip, reg_write, reg_read, reg_delete, shell_folders};
  return g_fake;
}
