// The calls through which the installation programs reach the operating
// system: message boxes and their own message dialog, files and folders,
// wild-card listings, file attributes, program starts through the shell,
// short path names, the progress bar, the unzip adapter and the registry.
// A Windows program fills the table with the real calls (os_win.cpp);
// tests fill it with a recording stand-in over a scratch folder. Paths are
// Windows paths in 8-bit text.
#pragma once

#include <cstdio>

// File attributes, with the values Windows gives them.
enum : unsigned long {
  VX_ATTR_READONLY = 0x01,
  VX_ATTR_DIRECTORY = 0x10,
  VX_ATTR_ARCHIVE = 0x20,
};

// Window show states handed to the shell with a program start.
enum { VX_SHOW_HIDE = 0, VX_SHOW_NORMAL = 1 };

// One entry of a wild-card listing: its name (no folder) and attributes.
struct vx_entry {
  char name[260];
  unsigned long attr;
};
// Called for each listed entry; returns 0 to stop the listing.
typedef int (*vx_entry_fn)(const vx_entry* entry, void* ctx);

struct vx_os {
  // A box with an OK button (text, title).
  void (*msg_box)(const char* text, const char* title);
  // The program's own message dialog (title, text), closed by the user.
  void (*msg_dialog)(const char* title, const char* text);
  FILE* (*file_open)(const char* path, const char* mode);
  // Creates one folder: 1 made or already there, 0 failed.
  int (*dir_make)(const char* path);
  // Removes an empty folder: 1 / 0.
  int (*dir_remove)(const char* path);
  // Copies a file, replacing the target: 1 / 0.
  int (*file_copy)(const char* from, const char* to);
  int (*file_delete)(const char* path);
  // Lists the entries that match a wild-card path ("folder\*.txt"), in the
  // file system's own order: 1 when the folder could be searched (also
  // when nothing matched), 0 when it could not.
  int (*dir_list)(const char* pattern, vx_entry_fn fn, void* ctx);
  int (*attr_get)(const char* path, unsigned long* attr);
  int (*attr_set)(const char* path, unsigned long attr);
  // Starts a program or opens a document through the shell; the shell's
  // value (above 32 on success). params and dir may be null.
  long (*shell_exec)(const char* file, const char* params, const char* dir, int show);
  // The short (8.3) form of an existing path into out (capacity cap): 1, or
  // 0 with out empty when the path does not exist.
  int (*short_path)(const char* path, char* out, int cap);
  // Moves the install page's progress bar (0 to 100).
  void (*progress)(int pos);
  // Unpacks an archive into a folder (the unzip adapter): 1 / 0.
  int (*unzip)(const char* archive, const char* target);
  // String values under HKEY_LOCAL_MACHINE in the 32-bit view: 1 / 0.
  int (*reg_write)(const char* key, const char* name, const char* text);
  int (*reg_read)(const char* key, const char* name, char* buf, int cap);
  int (*reg_delete)(const char* key, const char* name);
  // The shell folders (each capacity 251) and whether the Start menu is
  // the user's own: 1, or 0 after the box of the failing step.
  int (*shell_folders)(char* path_win, char* path_start_menu, char* path_desktop, short* per_user, int debug);
};

extern vx_os g_vx_os;

// The real calls of a Windows build (only there).
void vx_os_use_windows();
