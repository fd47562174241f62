// The file layer on a Windows build: Windows paths are the files themselves,
// so the calls go to the C library and Windows as they stand; only the
// host's file search (drawing folder, then search path) is the host's own.
#if defined(_WIN32)
#include <direct.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "host/control.h"
#include "host/files.h"
#include "host/format.h"
#include "host/win_control.h"

namespace {
std::string drawing_folder;
std::vector<std::string> search_path;

void reset_fs() {
  drawing_folder.clear();
  search_path.clear();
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

DWORD attributes(const zt_char* path) { return path ? ZT_ATTRIBUTES(path) : INVALID_FILE_ATTRIBUTES; }

std::string join(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  char b = folder.back();
  return b == '\\' || b == '/' ? folder + name : folder + "\\" + name;
}

bool absolute(const std::string& p) {
  if (!p.empty() && (p[0] == '\\' || p[0] == '/')) return true;
  return p.size() >= 3 && p[1] == ':' && (p[2] == '\\' || p[2] == '/');
}
}  // namespace

struct zt_find {
  HANDLE h;
  find_data d;
  bool have;  // d holds an entry not yet given
};

FILE* zt_fopen(const zt_char* path, const zt_char* mode) {
  if (!path || !mode) return nullptr;
#if ZT_NARROW
  FILE* f = std::fopen(path, mode);
#else
  FILE* f = _wfopen(path, mode);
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
int zt_remove(const zt_char* path) { return path ? std::remove(path) : -1; }
int zt_rename(const zt_char* from, const zt_char* to) { return from && to ? std::rename(from, to) : -1; }
int zt_mkdir(const zt_char* path) { return path ? _mkdir(path) : -1; }
#else
int zt_remove(const zt_char* path) { return path ? _wremove(path) : -1; }
int zt_rename(const zt_char* from, const zt_char* to) { return from && to ? _wrename(from, to) : -1; }
int zt_mkdir(const zt_char* path) { return path ? _wmkdir(path) : -1; }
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

static int give(zt_find* f, zt_find_data* out) {
  while (f->have) {
    f->have = false;
    if (!dot_entry(f->d.cFileName) &&
        zt_strcpy_s(out->name, sizeof out->name / sizeof out->name[0], f->d.cFileName) == 0) {
      out->is_dir = (f->d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? 1 : 0;
      out->size = out->is_dir ? 0 : ((int64_t)f->d.nFileSizeHigh << 32) | f->d.nFileSizeLow;
      f->have = ZT_FIND_NEXT(f->h, &f->d) != FALSE;
      return 1;
    }
    f->have = ZT_FIND_NEXT(f->h, &f->d) != FALSE;
  }
  return 0;
}

zt_find* zt_find_first(const zt_char* pattern, zt_find_data* out) {
  if (!pattern || !out) return nullptr;
  zt_find* f = new zt_find;
  f->h = ZT_FIND_FIRST(pattern, &f->d);
  f->have = f->h != INVALID_HANDLE_VALUE;
  if (!give(f, out)) {
    zt_find_close(f);
    return nullptr;
  }
  return f;
}

int zt_find_next(zt_find* find, zt_find_data* out) { return find && out ? give(find, out) : 0; }

void zt_find_close(zt_find* find) {
  if (!find) return;
  if (find->h != INVALID_HANDLE_VALUE) FindClose(find->h);
  delete find;
}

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

// On Windows the paths are the files themselves.
void host_fs_map_drive(char, const std::string&) {}
std::string host_fs_resolve(const std::string& win_path) { return win_path; }
std::string host_fs_to_win(const std::string& real_path) { return real_path; }
void host_fs_set_drawing_folder(const std::string& win_folder) { drawing_folder = win_folder; }
void host_fs_set_search_path(const std::vector<std::string>& win_folders) { search_path = win_folders; }
#endif
