// The .DBF file layer of the table engine: the handle of one open dBASE III
// table file with its field descriptors, opening and closing, and the
// record-level steps that the text tables and the file-backed tables share
// (record walk, field bytes to text and back, writing at a place).
//
// Tables hold single-byte text; it becomes zt_char text through the fixed
// code page of the host (zt_char.h), never through the process locale.
#pragma once

#include <cstdint>
#include <cstdio>

#include "host/ads.h"

#define DBF_MAX_FIELDS 70
#define DBF_PATH_CAP 250
#define DBF_FNAME_CAP 20
// The longest record a valid header can describe: the flag and 70 fields
// of 255 bytes.
#define DBF_MAX_REC (1 + DBF_MAX_FIELDS * 255)

// One field of a file or of a selection.
struct fld_desc {
  zt_char name[DBF_FNAME_CAP];  // at most 10 characters from the file
  zt_char type[2];              // the type letter
  short disp;                   // offset inside the record (flag = 0)
  short len;                    // bytes, 0 .. 255
  short dec;                    // decimal count
};

// The handle of one open .DBF file.
struct dbf_file {
  zt_char path[DBF_PATH_CAP];  // the path it was opened with
  FILE* file;                  // the open stream, or NULL
  int32_t nrec;                // record count (bytes 4-7)
  uint16_t hdr_len;            // header length (bytes 8-9)
  uint16_t rec_len;            // record length, flag included (bytes 10-11)
  fld_desc desc[DBF_MAX_FIELDS + 1];  // 1-based
  short nfields;
  short is_open;
};

// Result codes of the file layer besides RTNORM and RTERROR.
#define DBF_OPEN_OK 0
#define DBF_OPEN_FAIL (-1)
#define DBF_BAD_HEADER (-2)
#define DBF_IO_ERROR (-2)
#define DBF_NOT_OPEN (-4)

// Opens the file with the C file mode ("rb" to read, "rb+" to write in
// place) and reads its header. 0 success; -1 the file cannot be opened; -2
// the header is bad (the file is closed again): a short header, more than 70
// fields, a missing terminator in a table with records, a header length that
// does not hold the descriptors, fields that overlap or lie outside the
// record, or a record length other than 1 plus the sum of the field lengths.
// A bad header also prints "\n**ERROR: damaged table PATH: CAUSE" (the
// cause begins "bad header", "bad field" or "truncated"), so that the
// caller's own message for a table it cannot use is told from a missing
// file. On failure the handle holds no open file.
int dbf_open(const zt_char* path, dbf_file* f, const zt_char* mode);

// Closes the handle's stream: RTNORM; -4 when no file is open; RTERROR when
// the C library fails to close it. The handle holds no file afterwards.
int dbf_close(dbf_file* f);

// An empty handle (no file, not open).
void dbf_file_init(dbf_file* f);

// Opens a stream on a path; every stream of the table engine goes through
// here so that the host's path mapping applies.
FILE* dbf_fopen(const zt_char* path, const zt_char* mode);

// The 1-based number of the last field of that exact name, 0 when none.
int dbf_field_no(const dbf_file* f, const zt_char* name);

// ---- Record walk ---------------------------------------------------------
// Walks the records of an open file in order. dbf_walk_next reads the next
// live record into rec (flag and fields); deleted records are skipped.
struct dbf_walk {
  dbf_file* f;
  int32_t done;        // records passed so far
  long long pos;       // offset just after the flag of the record in rec
  unsigned char rec[DBF_MAX_REC];
};

// Seeks to the first record. RTNORM, -4 without an open file, -2 when the
// seek fails.
int dbf_walk_begin(dbf_walk* w, dbf_file* f);
// 1 with the next live record in rec, 0 after the last record, -2 on a
// read error.
int dbf_walk_next(dbf_walk* w);

// ---- Values ---------------------------------------------------------------
// The character of each byte in the fixed code page.
const zt_char* dbf_cp_table();

// Converts n field bytes into text: the text ends at a NUL byte; with the
// control rule a first byte 0x00 .. 0x1F becomes a blank. Writes at most cap
// characters (terminator included) and returns the length, or -1 when the
// text does not fit (nothing usable is written then).
long dbf_value_text(const unsigned char* b, int n, bool ctl_rule, zt_char* dst, size_t cap);

// The same into a new text from the host allocator (NULL when out of
// memory).
zt_char* dbf_value_dup(const unsigned char* b, int n, bool ctl_rule);

// The same into dst, which has room for n characters and the terminator;
// cp is dbf_cp_table(). Returns the length.
int dbf_value_into(const unsigned char* b, int n, bool ctl_rule, const zt_char* cp, zt_char* dst);

// The bytes of a value for a field of len bytes: the text cut to len
// characters and blank-padded to len. RTERROR when a character has no byte in
// the code page (the value could not be read back as written).
int dbf_value_bytes(const zt_char* v, int len, unsigned char* out);

// Converts a search value into code-page bytes for comparing with field
// bytes. Returns the byte count, or -1 when the value does not fit in cap or
// holds a character the code page lacks (such a value matches no field).
long dbf_key_bytes(const zt_char* v, unsigned char* out, size_t cap);

// True when the text of n field bytes (up to a NUL byte) begins with the
// key bytes.
bool dbf_bytes_begin_with(const unsigned char* field, int n, const unsigned char* key, long klen);

// Writes n bytes at an absolute offset and repositions the stream for the
// next read or write. RTNORM, or -2 when the seek or the write fails.
int dbf_write_at(FILE* fp, long long pos, const void* bytes, size_t n);

// Rewrites the record count of the header (bytes 4-7). RTNORM or -2.
int dbf_write_count(FILE* fp, int32_t nrec);
