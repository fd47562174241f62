// File-backed tables: chosen fields of the records of one .DBF file with
// each record's place in the file. Values changed in memory are written back
// in place, rows are appended as new records (the record count is rewritten)
// and records are marked deleted. Each write opens and closes the file by
// its path.
//
// A row is a txt_node whose text is the record's position in the file, as a
// decimal number: the offset just after its deletion flag (a row appended in
// memory has none until it is written). Its sub-list holds one value per
// selected field, in selection order, at the field's full width.
//
// Results: RTNORM; -1 / -2 from opening (cannot open / bad header); -2 for a
// read, write or seek error; -4 when no file is open; RTERROR otherwise.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/dbf_file.h"
#include "base/list.h"

// The longest selected field: values are read into buffers of this size.
#define DBFE_VALUE_MAX 253

struct dbfe {
  dbf_file file;    // the file's handle and all its descriptors
  txt_node* head;   // the rows, in file order (appended rows at the end)
  txt_node* curr;   // the current row, or NULL
  short nsel;       // number of selected fields
  int32_t nrows;    // rows read or appended
  fld_desc sel[DBF_MAX_FIELDS + 1];  // the selected fields, 1-based
  zt_char mode[5];  // the file mode of the last open
  short ok;         // 1 when the selection is made (ready)
};

// A new empty table, or NULL when out of memory.
dbfe* dbfe_new();
// Releases rows, values and the table; a stream still open in its handle is
// closed. Returns NULL.
dbfe* dbfe_free(dbfe* t);

// Opens the file (mode "rb" or "rb+"), selects the named fields (exact
// names; a field longer than 253 bytes cannot be selected) and reads every
// live record. The stream stays open in the table's handle; the caller
// closes it (dbf_close(&t->file)) before writing. The second argument is not
// read.
int dbfe_read(const zt_char* path, const void* unused, const zt_char* mode, const txt_node* names, dbfe* t);
// The same, keeping the records whose condition field (a selected C field)
// begins with the value; the print flag prints the counts.
int dbfe_read_cond(const zt_char* path, const void* unused, const zt_char* mode, const txt_node* names, dbfe* t,
                   const zt_char* cond_name, const zt_char* value, int print);
// Opens the file and selects the fields without reading records (for
// appending).
int dbfe_open_new(const zt_char* path, const void* unused, const zt_char* mode, const txt_node* names, dbfe* t);

// Appends a row holding the values (the table takes them over; on failure
// they are released) and makes it current.
int dbfe_append_row(txt_node* values, dbfe* t);
// Appends a row of one blank per selected field and makes it current.
int dbfe_append_blank(dbfe* t);

// Copies the current row's value of the selected field into out (capacity
// cap); a value that does not fit is refused (out is then empty).
int dbfe_field(const zt_char* name, dbfe* t, zt_char* out, size_t cap);
template <size_t N>
inline int dbfe_field(const zt_char* name, dbfe* t, zt_char (&out)[N]) {
  return dbfe_field(name, t, out, N);
}
// Replaces the current row's value of the selected field (in memory only).
int dbfe_replace(const zt_char* name, const zt_char* text, dbfe* t);
// The first row from the start row (NULL: the first) whose field matches
// becomes current: mode "*" the value begins with the text, "E" equal in
// full.
int dbfe_locate(const zt_char* name, dbfe* t, const zt_char* value, const zt_char* mode, txt_node* start);

// Writers. Rows handled: every row with the all-rows flag, else the current
// row; with a condition value (not NULL) only rows whose condition field (a
// selected field) equals it in full (without the all-rows flag: the first
// such row from the current one). The file is opened by path for each call;
// when it cannot be opened the message is printed (dbfe_write: the message
// and the path) and RTERROR returned. The file must still have the layout it
// had when it was read.
//
// Writes the selected fields of the rows back into their records; the
// deletion flags and all other bytes stay.
int dbfe_write(const zt_char* path, dbfe* t, const zt_char* cond_name, const zt_char* cond_value,
               const zt_char* message, int all);
// Writes the rows as new records after the last record and rewrites the
// record count (also for the records written before a failure); each row's
// text becomes its new position.
int dbfe_write_new(const zt_char* path, dbfe* t, const zt_char* cond_name, const zt_char* cond_value,
                   const zt_char* message, int all);
// Marks the rows' records deleted; the rows stay and so does the count.
int dbfe_delete_rec(const zt_char* path, dbfe* t, const zt_char* cond_name, const zt_char* cond_value,
                    const zt_char* message, int all);

// ---- Inside the table engine ---------------------------------------------
// The 1-based number of the selected field of exactly that name, 0 when none.
int dbfe_sel_pos(const dbfe* t, const zt_char* name);
