// The system's files: Windows paths opened, listed and found.
//
// Paths are Windows paths ("D:\PRJ\DBF\X.DBF", either slash, any case). In
// the substitute the file layer maps them to files here: drive letters to
// configured folders, each component matched without regard to case against
// what exists, a name ending ".DWG" to the drawing file of the same name
// ending ".dxf" (host/win_control.h). A relative path is taken from the
// current folder.
//
// Text mode follows Windows: a mode without "b" writes "\n" as CR LF and
// reads CR LF as "\n"; a Ctrl-Z ends a text file on reading. Texts written
// with zt_fprintf are converted to bytes through the fixed code page.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "host/ads.h"
#include "host/host_api.h"
#include "host/zt_char.h"

// Opens a file with a C mode ("r", "w", "a", "+", "b", "t"). NULL with errno
// set when the file cannot be opened or the mode is not one of these; the
// stream is an ordinary FILE* closed with fclose.
ZT_HOST_API FILE* zt_fopen(const zt_char* path, const zt_char* mode);
// Formats as zt_snprintf does and writes the text through the code page.
// Returns the number of characters written, negative on a bad format or a
// failed write.
ZT_HOST_API int zt_fprintf(FILE* fp, const zt_char* fmt, ...);
ZT_HOST_API int zt_vfprintf(FILE* fp, const zt_char* fmt, va_list ap);

// 0 on success, -1 with errno set, with the Windows rules: zt_remove deletes
// a file (not a folder, not a read-only file); zt_rename renames a file or
// folder and refuses an existing destination (EACCES); zt_mkdir makes one
// folder whose parent exists.
ZT_HOST_API int zt_remove(const zt_char* path);
ZT_HOST_API int zt_rename(const zt_char* from, const zt_char* to);
ZT_HOST_API int zt_mkdir(const zt_char* path);
// 1 when the path is an existing file (zt_file_exists) or folder
// (zt_dir_exists), else 0.
ZT_HOST_API int zt_file_exists(const zt_char* path);
ZT_HOST_API int zt_dir_exists(const zt_char* path);

// Folder listing with the Windows wildcards: "*" any run of characters, "?"
// one character, letters compared without regard to case, "*." the names
// without a dot, "*.*" every name. Only the last component may hold
// wildcards. The entries "." and ".." are not listed; names are given in
// the order of their upper-case form, drawing files with ".dwg".
struct zt_find_data {
  zt_char name[260];  // file name without its folder
  int is_dir;         // 1 for a folder
  int64_t size;       // bytes (0 for a folder)
};
struct zt_find;
// The first entry, or NULL when nothing matches or the folder is missing.
ZT_HOST_API zt_find* zt_find_first(const zt_char* pattern, zt_find_data* out);
// 1 with the next entry, 0 when there are no more.
ZT_HOST_API int zt_find_next(zt_find* find, zt_find_data* out);
ZT_HOST_API void zt_find_close(zt_find* find);

// The host's file search. An absolute path is taken as it stands; any other
// name is looked for in the current drawing's folder, then in each folder of
// the search path in order. RTNORM with the Windows path of the file found
// in result (capacity cap, terminator included); RTERROR when nothing is
// found or the path does not fit.
ZT_HOST_API int acedFindFile(const zt_char* name, zt_char* result, size_t cap);

#if ZT_HOST_PLATFORM == 2
inline int zcedFindFile(const zt_char* name, zt_char* result, size_t cap) { return acedFindFile(name, result, cap); }
#endif
