// The operating-system calls of a Windows build.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>

#include "setup/svc/registry_win.h"
#include "setup/svc/shell_folders_win.h"
#include "setup/svc/unzip_win.h"
#include "setup/svc/vx_os.h"
#include "setup/svc/vx_text.h"

namespace {

void msg_box(const char* text, const char* title) { MessageBoxA(nullptr, text, title, MB_OK | MB_SETFOREGROUND); }
void msg_dialog(const char* title, const char* text) {
  MessageBoxA(nullptr, text, title, MB_OK | MB_ICONINFORMATION | MB_SETFOREGROUND);
}
FILE* file_open(const char* path, const char* mode) { return fopen(path, mode); }
// An existing path counts as success only when it is a folder; a file of the same name gives 0.
// The parent folder must already exist.
int dir_make(const char* path) {
  if (CreateDirectoryA(path, nullptr)) return 1;
  if (GetLastError() != ERROR_ALREADY_EXISTS) return 0;
  DWORD a = GetFileAttributesA(path);
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}
int dir_remove(const char* path) { return RemoveDirectoryA(path) != 0; }
int file_copy(const char* from, const char* to) { return CopyFileA(from, to, FALSE) != 0; }
int file_delete(const char* path) { return DeleteFileA(path) != 0; }
int dir_list(const char* pattern, vx_entry_fn fn, void* ctx) {
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA(pattern, &fd);
  // An invalid handle can also mean that nothing matched. Those two error codes count as an empty
  // listing (1); others, such as a missing folder, give 0.
  if (h == INVALID_HANDLE_VALUE) {
    DWORD e = GetLastError();
    return e == ERROR_FILE_NOT_FOUND || e == ERROR_NO_MORE_FILES;
  }
  do {
    vx_entry e;
    vx_copy(e.name, sizeof e.name, fd.cFileName);
    e.attr = fd.dwFileAttributes;
    // The "." and ".." entries reach the callback too, so it has to skip them itself. A callback
    // that stops the listing still yields 1.
    if (!fn(&e, ctx)) break;
  } while (FindNextFileA(h, &fd));
  FindClose(h);
  return 1;
}
int attr_get(const char* path, unsigned long* attr) {
  DWORD a = GetFileAttributesA(path);
  if (a == INVALID_FILE_ATTRIBUTES) return 0;
  *attr = a;
  return 1;
}
int attr_set(const char* path, unsigned long attr) { return SetFileAttributesA(path, attr) != 0; }
long shell_exec(const char* file, const char* params, const char* dir, int show) {
  // Empty texts are passed as null, the same as parameters or a folder not given.
  HINSTANCE r = ShellExecuteA(nullptr, "open", file, params && *params ? params : nullptr, dir && *dir ? dir : nullptr,
                              show == VX_SHOW_NORMAL ? SW_SHOWNORMAL : SW_HIDE);
  return static_cast<long>(reinterpret_cast<INT_PTR>(r));
}
int short_path(const char* path, char* out, int cap) {
  out[0] = 0;
  DWORD n = GetShortPathNameA(path, out, static_cast<DWORD>(cap));
  // When the buffer is too small the call returns the size it needs, so a value of cap or more
  // means that no usable path was written.
  if (n == 0 || n >= static_cast<DWORD>(cap)) {
    out[0] = 0;
    return 0;
  }
  return 1;
}
void progress(int) {}

}  // namespace

void vx_os_use_windows() {
  // The table is filled by position, so this order must follow the fields of vx_os. Swapping two
  // entries of the same type, such as dir_remove and file_delete, would still compile and call the
  // wrong function.
  g_vx_os = {msg_box, msg_dialog, file_open, dir_make, dir_remove, file_copy, file_delete, dir_list, attr_get,
             attr_set, shell_exec, short_path, progress, unzip_archive, reg_value_write, reg_value_read,
             reg_value_delete, shell_folders_get};
}
