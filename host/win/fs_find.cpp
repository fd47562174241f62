// Folder listings (the system's lister and FindFirstFile) and the host's
// file search acedFindFile.
#if !defined(_WIN32)
#include <sys/stat.h>

#include <set>

#include "host/control.h"
#include "host/files.h"
#include "host/win.h"
#include "host/win/win_internal.h"

// Serves two find interfaces from one listing: fs_list reads and sorts the whole folder when a
// search opens, and later calls step through that snapshot, so files made or deleted meanwhile do
// not change it. The FindFirstFile family passes the zt_find pointer as its HANDLE and registers
// it in live_finds, while zt_find_first hands the object to its caller, who releases it with
// zt_find_close. Both go through next_entry with a fill function for their record. acedFindFile is
// separate: it tries folders in turn and returns the first regular file.
struct zt_find {
  std::vector<fs_entry> entries;
  size_t next;
};

namespace {
// Open FindFirstFile handles, so that a bad handle is refused and a reset
// releases what was left open.
std::set<zt_find*>& live_finds() {
  static std::set<zt_find*> s;
  return s;
}

void reset_finds() {
  for (zt_find* f : live_finds()) delete f;
  live_finds().clear();
}

struct find_reset_reg {
  find_reset_reg() { host_on_reset(reset_finds); }
} find_reset_reg_instance;

bool fill_zt(const fs_entry& e, zt_find_data* out) {
  std::basic_string<zt_char> n = utf8_to_zc(e.name);
  if (zt_strcpy_s(out->name, sizeof out->name / sizeof out->name[0], n.c_str()) != 0) return false;
  out->is_dir = e.is_dir ? 1 : 0;
  out->size = e.size;
  return true;
}

// Unix time 0 becomes 11644473600 * 10000000 = 116444736000000000, which is split into high word
// 0x019DB1DE and low word 0xD53E8000.
FILETIME filetime_of(int64_t unix_seconds) {
  // 100-nanosecond intervals since 1601-01-01.
  uint64_t t = (uint64_t)(unix_seconds + 11644473600LL) * 10000000ULL;
  return FILETIME{(DWORD)(t & 0xFFFFFFFFu), (DWORD)(t >> 32)};
}

template <typename DATA>
void fill_common(const fs_entry& e, DATA* d) {
  d->dwFileAttributes = e.is_dir ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
  if (e.readonly) d->dwFileAttributes |= FILE_ATTRIBUTE_READONLY;
  d->ftCreationTime = d->ftLastAccessTime = d->ftLastWriteTime = filetime_of(e.mtime);
  d->nFileSizeHigh = (DWORD)((uint64_t)e.size >> 32);
  d->nFileSizeLow = (DWORD)((uint64_t)e.size & 0xFFFFFFFFu);
  d->dwReserved0 = d->dwReserved1 = 0;
  d->cAlternateFileName[0] = 0;
}

bool fill_w(const fs_entry& e, WIN32_FIND_DATAW* d) {
  std::wstring n = utf8_to_w(e.name);
  // The name needs room for its terminating zero, so a length of MAX_PATH is already too long; it
  // is refused before the record is touched.
  if (n.size() >= MAX_PATH) return false;
  fill_common(e, d);
  std::wmemcpy(d->cFileName, n.c_str(), n.size() + 1);
  return true;
}

bool fill_a(const fs_entry& e, WIN32_FIND_DATAA* d) {
  std::string n = utf8_to_a(e.name);
  if (n.size() >= MAX_PATH) return false;
  fill_common(e, d);
  std::memcpy(d->cFileName, n.c_str(), n.size() + 1);
  return true;
}

// The next entry that fits the record (names too long for it are passed over).
template <typename DATA, typename FILL>
bool next_entry(zt_find* f, DATA* d, FILL fill) {
  // The index moves on before the fill is tried, so a name that does not fit is not met again on
  // the next call.
  while (f->next < f->entries.size())
    if (fill(f->entries[f->next++], d)) return true;
  return false;
}

template <typename DATA, typename FILL>
HANDLE find_first(const std::string& pattern, DATA* d, FILL fill) {
  if (!d) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  zt_find* f = new zt_find{{}, 0};
  unsigned long err = fs_list(pattern, &f->entries);
  // A listing whose names are all too long counts as no match, the same as an empty one.
  if (!err && !next_entry(f, d, fill)) err = ERROR_FILE_NOT_FOUND;
  if (err) {
    delete f;
    SetLastError(err);
    return INVALID_HANDLE_VALUE;
  }
  live_finds().insert(f);
  return (HANDLE)f;
}

template <typename DATA, typename FILL>
BOOL find_next(HANDLE h, DATA* d, FILL fill) {
  zt_find* f = (zt_find*)h;
  // The pointer is looked up by value before it is used, so a handle absent from the set is
  // refused without reading what it points to.
  if (!live_finds().count(f)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (!d) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!next_entry(f, d, fill)) {
    SetLastError(ERROR_NO_MORE_FILES);
    return FALSE;
  }
  return TRUE;
}

bool is_file(const std::string& win) {
  std::string real;
  // fs_resolve also succeeds for files that do not exist, so stat decides. A folder of the wanted
  // name does not end the search.
  if (fs_resolve(win, &real)) return false;
  struct stat st;
  return stat(real.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
}  // namespace

zt_find* zt_find_first(const zt_char* pattern, zt_find_data* out) {
  if (!pattern || !out) return nullptr;
  zt_find* f = new zt_find{{}, 0};
  if (fs_list(zc_to_utf8(pattern), &f->entries) != 0 || !next_entry(f, out, fill_zt)) {
    delete f;
    return nullptr;
  }
  return f;
}

int zt_find_next(zt_find* find, zt_find_data* out) {
  if (!find || !out) return 0;
  return next_entry(find, out, fill_zt) ? 1 : 0;
}

void zt_find_close(zt_find* find) { delete find; }

HANDLE FindFirstFileW(LPCWSTR pattern, LPWIN32_FIND_DATAW data) {
  return find_first(w_to_utf8(pattern), data, fill_w);
}

HANDLE FindFirstFileA(LPCSTR pattern, LPWIN32_FIND_DATAA data) {
  return find_first(a_to_utf8(pattern), data, fill_a);
}

BOOL FindNextFileW(HANDLE find, LPWIN32_FIND_DATAW data) { return find_next(find, data, fill_w); }

BOOL FindNextFileA(HANDLE find, LPWIN32_FIND_DATAA data) { return find_next(find, data, fill_a); }

BOOL FindClose(HANDLE find) {
  zt_find* f = (zt_find*)find;
  if (!live_finds().erase(f)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  delete f;
  return TRUE;
}

int acedFindFile(const zt_char* name, zt_char* result, size_t cap) {
  if (!name || !*name || !result) return RTERROR;
  std::string n = zc_to_utf8(name);
  std::vector<std::string> candidates;
  if (win_is_absolute(n)) {
    candidates.push_back(n);
  } else {
    if (!fs_drawing_folder().empty()) candidates.push_back(win_join(fs_drawing_folder(), n));
    for (const auto& dir : fs_search_path())
      if (!dir.empty()) candidates.push_back(win_join(dir, n));
  }
  for (const auto& c : candidates) {
    if (!is_file(c)) continue;
    std::basic_string<zt_char> w = utf8_to_zc(c);
    // The caller gets the Windows path that was tried, not the file behind it, so a drawing keeps
    // its .dwg name. The first hit settles the search: if it does not fit in cap, later folders
    // are not tried.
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
#endif
