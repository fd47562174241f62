// The Windows file functions of the system, through the file layer.
#if !defined(_WIN32)
#include <sys/stat.h>

#include "host/win.h"
#include "host/win/win_internal.h"

namespace {
// The code from fs_resolve wins; the disk is asked only for a path that resolved, and
// missing_parent then tells a missing folder on the way from a missing last name. A failure leaves
// its code in the last error.
DWORD attributes(const std::string& win) {
  std::string real;
  bool missing_parent = false;
  unsigned long err = fs_resolve(win, &real, &missing_parent);
  struct stat st;
  if (!err && stat(real.c_str(), &st) != 0) err = missing_parent ? ERROR_PATH_NOT_FOUND : ERROR_FILE_NOT_FOUND;
  if (err) {
    SetLastError(err);
    return INVALID_FILE_ATTRIBUTES;
  }
  // A directory or a file gets one base attribute, so the answer is nonzero; a read-only folder
  // gives FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY.
  DWORD a = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
  if ((st.st_mode & S_IWUSR) == 0) a |= FILE_ATTRIBUTE_READONLY;
  return a;
}

// Turns a file-layer code, 0 for success, into the BOOL of the API. Success leaves the last error
// as it was.
BOOL result(unsigned long err) {
  if (!err) return TRUE;
  SetLastError(err);
  return FALSE;
}

// A NULL path is refused as Windows does.
bool bad(const void* p) {
  if (p) return false;
  SetLastError(ERROR_INVALID_PARAMETER);
  return true;
}
}  // namespace

// bad() has already set the last error when it refuses, and the conversion runs only for a path
// that is not NULL.
DWORD GetFileAttributesW(LPCWSTR path) { return bad(path) ? INVALID_FILE_ATTRIBUTES : attributes(w_to_utf8(path)); }
DWORD GetFileAttributesA(LPCSTR path) { return bad(path) ? INVALID_FILE_ATTRIBUTES : attributes(a_to_utf8(path)); }

BOOL CreateDirectoryW(LPCWSTR path, LPSECURITY_ATTRIBUTES) {
  return bad(path) ? FALSE : result(fs_make_dir(w_to_utf8(path)));
}
BOOL CreateDirectoryA(LPCSTR path, LPSECURITY_ATTRIBUTES) {
  return bad(path) ? FALSE : result(fs_make_dir(a_to_utf8(path)));
}

BOOL DeleteFileW(LPCWSTR path) { return bad(path) ? FALSE : result(fs_delete_file(w_to_utf8(path))); }
BOOL DeleteFileA(LPCSTR path) { return bad(path) ? FALSE : result(fs_delete_file(a_to_utf8(path))); }

BOOL CopyFileW(LPCWSTR from, LPCWSTR to, BOOL fail_if_exists) {
  if (bad(from) || bad(to)) return FALSE;
  // A BOOL may be any nonzero number, so it is compared with FALSE, not TRUE.
  return result(fs_copy_file(w_to_utf8(from), w_to_utf8(to), fail_if_exists != FALSE));
}
BOOL CopyFileA(LPCSTR from, LPCSTR to, BOOL fail_if_exists) {
  if (bad(from) || bad(to)) return FALSE;
  return result(fs_copy_file(a_to_utf8(from), a_to_utf8(to), fail_if_exists != FALSE));
}

BOOL MoveFileW(LPCWSTR from, LPCWSTR to) {
  if (bad(from) || bad(to)) return FALSE;
  return result(fs_move(w_to_utf8(from), w_to_utf8(to)));
}
BOOL MoveFileA(LPCSTR from, LPCSTR to) {
  if (bad(from) || bad(to)) return FALSE;
  return result(fs_move(a_to_utf8(from), a_to_utf8(to)));
}
#endif
