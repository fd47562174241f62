// The records and the entry that the unzip adapter hands to the unpacking
// DLL "UNZIP32.DLL" (a 32-bit Windows DLL), laid out as the DLL reads them.
#pragma once

#if defined(_WIN32)
#include <windows.h>
#define VX_UNZ_CALL WINAPI
#else
#define VX_UNZ_CALL
#endif

#include <cstdint>

// The options: 15 flags, then the archive path and the target folder.
enum { UNZ_FLAGS = 15, UNZ_FLAG_OVERWRITE = 10 };
struct unzip_options {
  int32_t flags[UNZ_FLAGS];  // all 0 but UNZ_FLAG_OVERWRITE (always overwrite)
  char* archive;
  char* target;
};

typedef int(VX_UNZ_CALL* unz_print_fn)(char* text, unsigned long size);
typedef void(VX_UNZ_CALL* unz_sound_fn)(void);
typedef int(VX_UNZ_CALL* unz_replace_fn)(char* name);
typedef int(VX_UNZ_CALL* unz_password_fn)(char* buf, int size, const char* prompt, const char* name);
// One listing line per member: its sizes and name.
typedef void(VX_UNZ_CALL* unz_message_fn)(unsigned long size, unsigned long csize, const char* name);
typedef int(VX_UNZ_CALL* unz_service_fn)(const char* name, unsigned long size);

// The callbacks, then the totals that the DLL fills.
struct unzip_callbacks {
  unz_print_fn print;
  unz_sound_fn sound;
  unz_replace_fn replace;
  unz_password_fn password;
  unz_message_fn message;
  unz_service_fn service;
  unsigned long total_size_comp;
  unsigned long total_size;
  unsigned long comp_factor;
  unsigned long num_members;
  unsigned short comment_length;
};

// The entry "Wiz_SingleEntryUnzip": include and exclude lists (counts and
// names), the options and the callbacks; 0 when the archive was unpacked.
typedef int(VX_UNZ_CALL* unz_entry_fn)(int include_count, char** include, int exclude_count, char** exclude,
                                       unzip_options* options, unzip_callbacks* callbacks);

#if defined(_WIN32)
static_assert(sizeof(void*) != 4 || sizeof(unzip_options) == 17 * 4, "the options are 17 32-bit words");
#endif
