/*
 * Unpacks an archive through an external DLL, after a row of checks. unzip_archive looks for the
 * DLL, tests its version block, has the member names checked, and only then loads it, because
 * loading already runs code of the DLL. During the unpacking the DLL calls the cb_ functions, and
 * cb_print shows its text on the page kept in g_page, which unzip_set_page has to set beforehand.
 * Every branch after the allocation meets at one exit that frees the records and the library.
 */
#include "setup/svc/unzip_win.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "setup/svc/unzip_dll.h"
#include "setup/svc/vx_os.h"
#include "setup/svc/vx_text.h"
#include "setup/svc/zip_dir.h"

namespace {

const char k_dll[] = "UNZIP32.DLL";
// While this is null, cb_print drops the text.
HWND g_page = nullptr;

int WINAPI cb_print(char* text, unsigned long size) {
  if (g_page && text) {
    char line[256];
    // The text is taken by its length and need not end in a zero. With a size of 300, the first
    // 255 characters are shown.
    size_t n = size < sizeof line - 1 ? size : sizeof line - 1;
    memcpy(line, text, n);
    line[n] = 0;
    SetDlgItemTextA(g_page, 1014, line);
  }
  return static_cast<int>(size);
}
int WINAPI cb_replace(char*) { return 1; }
int WINAPI cb_password(char*, int, const char*, const char*) { return 1; }
void WINAPI cb_message(unsigned long, unsigned long, const char*) {}

void error_box(const char* title) { g_vx_os.msg_box("**ERROR**", title); }

// A version value of the DLL's 040904E4 string table, or null.
const char* version_value(void* block, const char* name) {
  char path[80];
  vx_fmt(path, sizeof path, "\\StringFileInfo\\040904E4\\%s", name);
  void* value = nullptr;
  UINT len = 0;
  // The value points into block, so it must be used before version_ok frees that memory.
  if (!VerQueryValueA(block, path, &value, &len) || !value || len == 0) return nullptr;
  return static_cast<const char*>(value);
}

// 1 when the DLL's version block names the expected version and maker. A
// block that exists but cannot be read counts as a wrong version.
int version_ok(const char* dll) {
  DWORD handle = 0;
  DWORD size = GetFileVersionInfoSizeA(dll, &handle);
  if (size == 0) return 0;
  void* block = malloc(size);
  if (!block) return 0;
  int ok = 0;
  if (GetFileVersionInfoA(dll, 0, size, block)) {
    const char* version = version_value(block, "FileVersion");
    const char* company = version_value(block, "CompanyName");
    // Both values must be present and match in full, apart from letter case: "5.41" passes,
    // "5.41.0" does not.
    ok = version && company && vx_same_nocase(version, "5.41") && vx_same_nocase(company, "Info-ZIP");
  }
  free(block);
  return ok;
}

// Refuses an archive whose directory cannot be read or names a member that
// would be written outside the target folder.
int members_safe(const char* archive) {
  char title[400];
  vx_fmt(title, sizeof title, "Error unzipping: %s", archive);
  FILE* f = fopen(archive, "rb");
  if (!f) {
    error_box(title);
    return 0;
  }
  zip_src src;
  char bad[200];
  // The source only borrows the open file, so fclose has to wait until the check has returned.
  int r = zip_src_file(&src, f) ? zip_dir_check(&src, bad, sizeof bad) : ZIP_DIR_BAD;
  fclose(f);
  if (r == ZIP_DIR_OK) return 1;
  if (r == ZIP_DIR_UNSAFE) {
    char text[300];
    // The fixed words take 43 characters and bad at most 199, so the 242 together fit into text.
    vx_fmt(text, sizeof text, "**ERROR: member outside the target folder: %s", bad);
    g_vx_os.msg_box(text, title);
  } else {
    g_vx_os.msg_box("**ERROR: the archive's directory cannot be read", title);
  }
  return 0;
}

}  // namespace

void unzip_set_page(void* page) { g_page = static_cast<HWND>(page); }

int unzip_archive(const char* archive_path, const char* target) {
  // Zeroed memory leaves the other flags at 0 and the sound and service callbacks null.
  auto* options = static_cast<unzip_options*>(calloc(1, sizeof(unzip_options)));
  auto* callbacks = static_cast<unzip_callbacks*>(calloc(1, sizeof(unzip_callbacks)));
  if (!options || !callbacks) {
    free(options);
    free(callbacks);
    return 0;
  }
  callbacks->print = cb_print;
  callbacks->replace = cb_replace;
  callbacks->password = cb_password;
  callbacks->message = cb_message;
  int ok = 0;
  HMODULE lib = nullptr;
  char dll[MAX_PATH], title[700];
  // The full path found here goes both to the version check and to LoadLibraryA, so no second
  // search can pick another copy.
  if (SearchPathA(nullptr, k_dll, nullptr, sizeof dll, dll, nullptr) == 0) {
    vx_fmt(title, sizeof title,
           "Cannot find %s. The Dll must be in the application directory, the path, the Windows directory or the "
           "Windows System directory.",
           k_dll);
    error_box(title);
  } else if (!version_ok(dll)) {
    vx_fmt(title, sizeof title,
           "%s has the wrong version number. Insure that you have the correct dll's installed, and that an older "
           "dll is not in your path or Windows System directory.",
           k_dll);
    error_box(title);
  } else if (members_safe(archive_path)) {
    lib = LoadLibraryA(dll);
    auto entry = lib ? reinterpret_cast<unz_entry_fn>(reinterpret_cast<void*>(GetProcAddress(lib, "Wiz_SingleEntryUnzip")))
                     : nullptr;
    // One box covers both a DLL that did not load and a DLL without the entry.
    if (!entry) {
      vx_fmt(title, sizeof title, "Could not load %s", k_dll);
      error_box(title);
    } else {
      // The option record holds plain char pointers, so the DLL gets writable copies, which live
      // until its call has returned.
      char archive[MAX_PATH], folder[MAX_PATH];
      vx_copy(archive, sizeof archive, archive_path);
      vx_copy(folder, sizeof folder, target);
      options->flags[UNZ_FLAG_OVERWRITE] = 1;
      options->archive = archive;
      options->target = folder;
      if (entry(0, nullptr, 0, nullptr, options, callbacks) == 0) {
        ok = 1;
      } else {
        vx_fmt(title, sizeof title, "Error unzipping: %s", archive_path);
        error_box(title);
      }
    }
  }
  free(options);
  free(callbacks);
  // The library must stay loaded until the entry has returned; lib is still null where no load
  // took place.
  if (lib) FreeLibrary(lib);
  return ok;
}
