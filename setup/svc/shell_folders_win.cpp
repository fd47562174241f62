/*
 * Asks Windows for three folders and copies their paths into the caller's buffers. The shell's
 * allocator is fetched once, frees each item list in item_path, and is released on each way out
 * after that. Failures are shown through g_vx_os, so its table must be filled first, and buffers
 * filled before the failing step keep their text.
 */
#include "setup/svc/shell_folders_win.h"

#include <windows.h>
#include <shlobj.h>

#include <cstring>

#include "setup/svc/vx_os.h"
#include "setup/svc/vx_text.h"

namespace {

int fail(const char* text) {
  g_vx_os.msg_box(text, "**ERROR**");
  return 0;
}

// The path of a shell item list into out (capacity 251), the list released.
int item_path(IMalloc* alloc, LPITEMIDLIST items, char* out) {
  char path[MAX_PATH];
  BOOL ok = SHGetPathFromIDListA(items, path);
  // Freed before the result is tested, so the list is released on failure too; the caller must not
  // use it afterwards.
  alloc->Free(items);
  if (!ok) return 0;
  return vx_copy(out, 251, path);
}

}  // namespace

int shell_folders_get(char* path_win, char* path_start_menu, char* path_desktop, short* per_user, int debug) {
  UINT n = GetWindowsDirectoryA(path_win, 251);
  // For a buffer that is too small the call returns the size needed, which is above 250 here.
  if (n == 0 || n > 250) return fail("Unable to get Windows System Directory");
  IMalloc* alloc = nullptr;
  if (SHGetMalloc(&alloc) != S_OK || !alloc) return fail("SHGetMalloc() Failed");
  LPITEMIDLIST items = nullptr;
  *per_user = 0;
  if (SHGetSpecialFolderLocation(nullptr, CSIDL_COMMON_PROGRAMS, &items) != S_OK || !items) {
    items = nullptr;
    if (SHGetSpecialFolderLocation(nullptr, CSIDL_PROGRAMS, &items) != S_OK || !items) {
      alloc->Release();
      return fail("SHGetSpecialFolderLocation(..CSIDL_PROGRAMS..) Failed");
    }
    *per_user = 1;
  }
  if (!item_path(alloc, items, path_start_menu)) {
    alloc->Release();
    return fail("SHGetPathFromIDList() Failed");
  }
  items = nullptr;
  // This is the current user's desktop, even when the Start menu found above is the one for all
  // users.
  if (SHGetSpecialFolderLocation(nullptr, CSIDL_DESKTOPDIRECTORY, &items) != S_OK || !items) {
    alloc->Release();
    return fail("SHGetSpecialFolderLocation(..CSIDL_DESKTOPDIRECTORY..) Failed");
  }
  int ok = item_path(alloc, items, path_desktop);
  alloc->Release();
  if (!ok) return fail("SHGetPathFromIDList() Failed");
  if (debug) {
    g_vx_os.msg_box(path_win, "si->path_win");
    g_vx_os.msg_box(path_start_menu, "si->path_start_menu");
    g_vx_os.msg_box(path_desktop, "si->path_desktop");
  }
  return 1;
}
