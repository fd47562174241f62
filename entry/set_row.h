// Settings rows: the rows (CODE, VALUE_C, VALUE_R, VALUE_N) of the system
// and project settings tables. The row reader that every settings loader
// uses, the readers that turn groups of rows into structured settings
// (line-number format, tag attributes, isometric annotation kinds, all in
// entry/globals.h), the built-in code-field widths, and the in-place
// rewriting of single rows of the project settings table.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/dbfe.h"
#include "base/dbft.h"
#include "host/ads.h"

// The longest VALUE_C a reader gives: its first 50 characters.
#define SET_VALUE_C_MAX 50
#define SET_VALUE_C_CAP (SET_VALUE_C_MAX + 1)

// Finds the first row from the top whose CODE begins with the code and gives
// its VALUE_C (first 50 characters, right-trimmed; text of capacity
// SET_VALUE_C_CAP or more), VALUE_R and VALUE_N (text that does not start
// with a number reads 0). The real and integer outs are set to 0 first; the
// text out may be NULL when the caller needs only the numbers. A missing
// row or value field prints two lines naming the file and the code:
// RTERROR.
int set_code_get(dbft* t, const zt_char* code, zt_char* value_c, double* value_r, int32_t* value_n,
                 const zt_char* file);

// The structured readers of the project settings (file: the table's path
// for the messages). RTNORM or RTERROR.
int line_frm_load(dbft* t, const zt_char* file);   // FORMAT, LINE_N ... ISO_NAME into line_frm
int tag_att_load(dbft* t, const zt_char* file);    // TAG_ATT_1 ... TAG_KRM_M into tag_att_set
// The 18 isometric annotation kinds from the rows prefix + code + "X"/"Y",
// prefix + "INS" and ISO_ANN_CR (the project loader passes "ISO_A_").
int iso_ann_set_load(dbft* t, const zt_char* prefix, const zt_char* file);

// Sets the built-in code-field widths of gen_def.
void spec_fields_init();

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
