// In-place rewriting of single rows of the project settings table (the rows
// of records/set_row.h): the settings dialogs read the rows of a code
// prefix, replace values and write the rows back where they were.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/dbfe.h"
#include "host/ads.h"

// Reads the rows of the project settings table (path_dbf, prj_code,
// "SET.DBF", formed into path of capacity path_cap) whose CODE begins with
// the prefix into the empty file-backed table t with the fields CODE,
// VALUE_C, VALUE_R and VALUE_N, each row keeping its place in the file, and
// gives the widths of the value fields. On failure shows the message box
// ok_1_n (width 80), closes the file and returns RTERROR.
int set_rec_open(zt_char* path, size_t path_cap, const zt_char* prefix, dbfe* t, short* c_len, short* r_len,
                 short* r_dec, short* n_len);

// Formats a value for a value field of the widths set_rec_open gave: a real
// with "%*.*f", an integer with "%*d". A value whose text is wider than the
// field is refused with a message on the command line and RTERROR (it is
// never stored as another value); out (capacity cap) is then empty.
int set_fmt_real(double v, short len, short dec, zt_char* out, size_t cap);
int set_fmt_int(int32_t v, short len, zt_char* out, size_t cap);

// Makes the row whose CODE equals the code exactly current and replaces one
// of its values in memory (field: "VALUE_C", "VALUE_R" or "VALUE_N"). A code
// without a row is RTERROR with a message; a text wider than the field is
// refused with a message and RTERROR (the row keeps its value).
int set_rec_replace(dbfe* t, const zt_char* code, const zt_char* field, const zt_char* text);

// Writes every row of the table back in place into the file read by
// set_rec_open (path); the row count and all other bytes of the file stay.
// The caller then releases the table. RTNORM or RTERROR.
int set_rec_write(const zt_char* path, dbfe* t);
