// The file layer on a Windows build: Windows paths are the files themselves,
// so the calls go to the C library and Windows, after the two rules the
// substitute's file layer has everywhere: a drive letter mapped with
// host_fs_map_drive stands for its folder (none is mapped at the start), and
// a last component ending ".DWG" is the drawing file of the same name ending
// ".dxf" (drawings are stored as DXF). The host's file search (drawing
// folder, then search path) is the host's own.
#if defined(_WIN32)
#include <direct.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "host/control.h"
#include "host/files.h"
#include "host/format.h"
#include "host/win_control.h"

namespace {
typedef std::basic_string<zt_char> zstr;

std::string drawing_folder;
std::vector<std::string> search_path;
std::map<char, std::string> drives;  // upper-case letter -> folder (UTF-8)

void reset_fs() {
  drawing_folder.clear();
  search_path.clear();
  drives.clear();
}

struct fs_reset_reg {
  fs_reset_reg() { host_on_reset(reset_fs); }
} fs_reset_reg_instance;

#if ZT_NARROW
typedef WIN32_FIND_DATAA find_data;
#define ZT_FIND_FIRST FindFirstFileA
#define ZT_FIND_NEXT FindNextFileA
#define ZT_ATTRIBUTES GetFileAttributesA
#else
typedef WIN32_FIND_DATAW find_data;
#define ZT_FIND_FIRST FindFirstFileW
#define ZT_FIND_NEXT FindNextFileW
#define ZT_ATTRIBUTES GetFileAttributesW
#endif

char upper_ascii(char c) { return c >= 'a' && c <= 'z' ? (char)(c - 'a' + 'A') : c; }

bool slash(char c) { return c == '\\' || c == '/'; }

bool ends_with_fold(const zstr& s, const zt_char* tail) {
  size_t n = zt_strlen(tail);
  return s.size() >= n && zt_stricmp(s.c_str() + s.size() - n, tail) == 0;
}

// The start of the last component of a path.
size_t last_component(const zstr& s) {
  size_t i = s.size();
  while (i > 0 && s[i - 1] != ZT_T('\\') && s[i - 1] != ZT_T('/') && s[i - 1] != ZT_T(':')) --i;
  return i;
}

// A path through the drive map, in UTF-8 (the text of the map).
std::string map_drive(const std::string& p) {
  if (p.size() >= 2 && p[1] == ':') {
    auto it = drives.find(upper_ascii(p[0]));
    if (it != drives.end()) {
      std::string rest = p.substr(2);
      std::string dir = it->second;
      if (!rest.empty() && !slash(rest[0])) rest = "\\" + rest;
      while (!dir.empty() && slash(dir.back()) && !rest.empty()) dir.pop_back();
      return dir + rest;
    }
  }
  return p;
}

// The file of a Windows path: the drive map, then a drawing name.
zstr resolve(const zt_char* path) {
  zstr r = path;
  if (!drives.empty()) r = zt_from_utf8(map_drive(zt_to_utf8(path)));
  if (ends_with_fold(r, ZT_T(".DWG")) && r.size() - last_component(r) > 4)
    r = r.substr(0, r.size() - 4) + ZT_T(".dxf");
  return r;
}

// The name shown for a file: a drawing file "x.dxf" is "x.dwg".
zstr shown_name(const zt_char* name) {
  zstr n = name;
  if (ends_with_fold(n, ZT_T(".DXF"))) {
    size_t k = n.size();
    n[k - 2] = n[k - 2] == ZT_T('x') ? ZT_T('w') : ZT_T('W');
    n[k - 1] = n[k - 1] == ZT_T('f') ? ZT_T('g') : ZT_T('G');
  }
  return n;
}

DWORD attributes(const zt_char* path) {
  if (!path) return INVALID_FILE_ATTRIBUTES;
  zstr r = resolve(path);
  return ZT_ATTRIBUTES(r.c_str());
}

std::string join(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  char b = folder.back();
  return b == '\\' || b == '/' ? folder + name : folder + "\\" + name;
}

bool absolute(const std::string& p) {
  if (!p.empty() && (p[0] == '\\' || p[0] == '/')) return true;
  return p.size() >= 3 && p[1] == ':' && (p[2] == '\\' || p[2] == '/');
}

zstr upper(const zstr& s) {
  zstr u = s;
  for (zt_char& c : u) c = zt_toupper(c);
  return u;
}
}  // namespace

struct zt_find {
  std::vector<zt_find_data> entries;  // in the order of their upper-case names
  size_t next;
};

FILE* zt_fopen(const zt_char* path, const zt_char* mode) {
  if (!path || !mode) return nullptr;
  zstr r = resolve(path);
#if ZT_NARROW
  FILE* f = std::fopen(r.c_str(), mode);
#else
  FILE* f = _wfopen(r.c_str(), mode);
#endif
  if (!f) host_journal("file", "open " + zt_to_utf8(mode) + " " + zt_to_utf8(path) + " -> failed");
  return f;
}

int zt_vfprintf(FILE* fp, const zt_char* fmt, va_list ap) {
  if (!fp || !fmt) return -1;
  std::basic_string<zt_char> text;
  if (zt_format_append(text, fmt, ap) != 0) return -1;
  std::string bytes;
  for (zt_char c : text) bytes.push_back((char)zt_cp_from_char(c, nullptr));
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), fp) != bytes.size()) return -1;
  return (int)text.size();
}

int zt_fprintf(FILE* fp, const zt_char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  int r = zt_vfprintf(fp, fmt, ap);
  va_end(ap);
  return r;
}

#if ZT_NARROW
int zt_remove(const zt_char* path) { return path ? std::remove(resolve(path).c_str()) : -1; }
int zt_rename(const zt_char* from, const zt_char* to) {
  return from && to ? std::rename(resolve(from).c_str(), resolve(to).c_str()) : -1;
}
int zt_mkdir(const zt_char* path) { return path ? _mkdir(resolve(path).c_str()) : -1; }
#else
int zt_remove(const zt_char* path) { return path ? _wremove(resolve(path).c_str()) : -1; }
int zt_rename(const zt_char* from, const zt_char* to) {
  return from && to ? _wrename(resolve(from).c_str(), resolve(to).c_str()) : -1;
}
int zt_mkdir(const zt_char* path) { return path ? _wmkdir(resolve(path).c_str()) : -1; }
#endif

int zt_file_exists(const zt_char* path) {
  DWORD a = attributes(path);
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

int zt_dir_exists(const zt_char* path) {
  DWORD a = attributes(path);
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

static bool dot_entry(const zt_char* n) {
  return n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0));
}

// Adds the entries Windows lists for a pattern (skipping names that end
// ".dxf" when skip_dxf), shown with their drawing names, once each.
static void collect(const zstr& pattern, bool skip_dxf, std::vector<zt_find_data>* out) {
  find_data d;
  HANDLE h = ZT_FIND_FIRST(pattern.c_str(), &d);
  if (h == INVALID_HANDLE_VALUE) return;
  do {
    if (dot_entry(d.cFileName)) continue;
    if (skip_dxf && ends_with_fold(d.cFileName, ZT_T(".DXF"))) continue;
    zt_find_data e;
    zstr shown = shown_name(d.cFileName);
    if (zt_strcpy_s(e.name, sizeof e.name / sizeof e.name[0], shown.c_str()) != 0) continue;
    e.is_dir = (d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? 1 : 0;
    e.size = e.is_dir ? 0 : ((int64_t)d.nFileSizeHigh << 32) | d.nFileSizeLow;
    bool dup = false;
    for (const zt_find_data& o : *out)
      if (zt_stricmp(o.name, e.name) == 0) dup = true;
    if (!dup) out->push_back(e);
  } while (ZT_FIND_NEXT(h, &d));
  FindClose(h);
}

zt_find* zt_find_first(const zt_char* pattern, zt_find_data* out) {
  if (!pattern || !out) return nullptr;
  zstr p = pattern;
  if (!drives.empty()) p = zt_from_utf8(map_drive(zt_to_utf8(pattern)));
  zt_find* f = new zt_find;
  f->next = 0;
  // A pattern for drawings (".DWG") finds the drawing files (".dxf"); a
  // drawing file is not listed under its stored name.
  bool dwg = ends_with_fold(p, ZT_T(".DWG"));
  collect(p, ends_with_fold(p, ZT_T(".DXF")), &f->entries);
  if (dwg) collect(p.substr(0, p.size() - 4) + ZT_T(".dxf"), false, &f->entries);
  std::stable_sort(f->entries.begin(), f->entries.end(), [](const zt_find_data& a, const zt_find_data& b) {
    return upper(a.name) < upper(b.name);
  });
  if (!zt_find_next(f, out)) {
    zt_find_close(f);
    return nullptr;
  }
  return f;
}

int zt_find_next(zt_find* find, zt_find_data* out) {
  if (!find || !out || find->next >= find->entries.size()) return 0;
  *out = find->entries[find->next++];
  return 1;
}

void zt_find_close(zt_find* find) { delete find; }

int acedFindFile(const zt_char* name, zt_char* result, size_t cap) {
  if (!name || !*name || !result) return RTERROR;
  std::string n = zt_to_utf8(name);
  std::vector<std::string> candidates;
  if (absolute(n)) {
    candidates.push_back(n);
  } else {
    if (!drawing_folder.empty()) candidates.push_back(join(drawing_folder, n));
    for (const auto& dir : search_path)
      if (!dir.empty()) candidates.push_back(join(dir, n));
  }
  for (const auto& c : candidates) {
    std::basic_string<zt_char> w = zt_from_utf8(c);
    if (!zt_file_exists(w.c_str())) continue;
    if (zt_strcpy_s(result, cap, w.c_str()) != 0) {
      if (cap) result[0] = 0;
      host_journal("file", "find " + n + " -> found " + c + ", does not fit " + std::to_string(cap));
      return RTERROR;
    }
    return RTNORM;
  }
  host_journal("file", "find " + n + " -> not found");
  return RTERROR;
}

void host_fs_map_drive(char letter, const std::string& dir) {
  char l = upper_ascii(letter);
  if (l < 'A' || l > 'Z') return;
  if (dir.empty()) {
    drives.erase(l);
  } else {
    drives[l] = dir;
  }
}

// "" for a drive that is neither mapped nor one of the machine's, as the
// substitute gives for an unmapped drive.
std::string host_fs_resolve(const std::string& win_path) {
  if (win_path.size() >= 2 && win_path[1] == ':') {
    char l = upper_ascii(win_path[0]);
    if (l >= 'A' && l <= 'Z' && !drives.count(l) && !(GetLogicalDrives() & (1u << (l - 'A')))) return std::string();
  }
  zstr w = zt_from_utf8(win_path);
  return zt_to_utf8(resolve(w.c_str()).c_str());
}

// A file's Windows path through the drive map (the longest mapped folder that
// holds it), else the path itself.
std::string host_fs_to_win(const std::string& real_path) {
  std::string best;
  size_t best_len = 0;
  auto norm = [](std::string s) {
    for (char& c : s) c = c == '/' ? '\\' : upper_ascii(c);
    while (s.size() > 1 && s.back() == '\\') s.pop_back();
    return s;
  };
  std::string real = norm(real_path);
  for (const auto& [letter, dir] : drives) {
    std::string d = norm(dir);
    if (d.size() <= best_len) continue;
    if (real.compare(0, d.size(), d) == 0 && (real.size() == d.size() || real[d.size()] == '\\')) {
      std::string rest = real_path.substr(d.size());
      for (char& c : rest)
        if (c == '/') c = '\\';
      best = std::string(1, letter) + ":" + (rest.empty() ? "\\" : rest);
      best_len = d.size();
    }
  }
  if (!best.empty()) return best;
  std::string w = real_path;
  for (char& c : w)
    if (c == '/') c = '\\';
  return w;
}
void host_fs_set_drawing_folder(const std::string& win_folder) { drawing_folder = win_folder; }
void host_fs_set_search_path(const std::vector<std::string>& win_folders) { search_path = win_folders; }
#endif
