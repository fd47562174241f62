// Reader of an archive's central directory (the list of its members at the
// archive's end), so that the installer can look at every member's name
// before anything is unpacked, and the refusal of names that would write
// outside the target folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

// Where the archive's bytes come from: read_at fills n bytes at off, 1 / 0.
struct zip_src {
  void* ctx;
  uint64_t size;
  int (*read_at)(void* ctx, uint64_t off, void* buf, size_t n);
};

// One member as the central directory gives it. name is not terminated.
struct zip_member {
  const char* name;
  size_t name_len;
  unsigned flags;
  unsigned method;
  uint32_t crc;
  uint64_t csize;
  uint64_t usize;
  uint64_t local_off;
};
// Called for each member in directory order; returns 0 to stop.
typedef int (*zip_member_fn)(const zip_member* m, void* ctx);

enum { ZIP_DIR_OK = 0, ZIP_DIR_BAD = 1, ZIP_DIR_UNSAFE = 2 };

// Walks the central directory: ZIP_DIR_OK, or ZIP_DIR_BAD when it cannot be
// read (no end record, sizes that do not fit, a member count that does not
// match, archives of the 64-bit extension).
int zip_dir_read(const zip_src* src, zip_member_fn fn, void* ctx);
// Whether a member name stays inside the target folder: not empty, no
// zero byte, not absolute (a leading slash or backslash), no drive letter or
// other colon, and no ".." part between slashes or backslashes.
int zip_name_safe(const char* name, size_t len);
// Reads the directory and checks every name: ZIP_DIR_OK, ZIP_DIR_BAD, or
// ZIP_DIR_UNSAFE with the first refused name copied into bad (capacity cap).
int zip_dir_check(const zip_src* src, char* bad, size_t cap);
// A source over an open file (its size found by seeking to its end): 1 / 0.
int zip_src_file(zip_src* src, FILE* f);
