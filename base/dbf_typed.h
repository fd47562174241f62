// Typed tables: tables built in memory whose fields carry the host's result
// types (reals, angles, 16-bit integers, texts, 2D and 3D points, entity
// names), most often filled from a selection of entities. Never read from or
// written to a file.
//
// Each row is a list_cell whose car is the row's value list, one cell per
// field in field order. A value cell is typed with the field's result type
// or with a DXF group code that maps to it (dxf_restype), so that a value
// can tell which group it came from. The accessors, replace, sort and total
// match field names in full; the locate family takes the first field whose
// name begins with the text given.
//
// Results are RTNORM or RTERROR unless stated.
#pragma once

#include "base/dbf_file.h"
#include "base/list.h"

#define DBF_TNAME_CAP 21  // a field name of at most 20 characters

// Lookups a higher module derives from a table's rows (the point lookups of
// the connectivity model), kept with the table so that an unchanged table is
// not indexed again; released with the table.
struct dbf_aux;

struct dbf {
  list_cell* head;  // the rows
  list_cell* curr;  // the current row, or NULL
  short nf;
  zt_char names[DBF_MAX_FIELDS + 1][DBF_TNAME_CAP];  // 1-based
  zt_char letters[DBF_MAX_FIELDS + 1][2];            // dBASE-style letters
  short types[DBF_MAX_FIELDS + 1];                   // result types
  short ok;  // 1 when the fields are defined (ready)
  // Change counter: every definition, append, replace, clear, delete and sort
  // counts one up; what was derived from the rows at one count is stale at
  // any other.
  uint32_t rev;
  dbf_aux* aux;                     // derived lookups, or NULL
  void (*aux_free)(dbf_aux* aux);  // releases aux
};

// A new empty table (not ready), or NULL when out of memory.
dbf* dbf_new();
// Releases rows, cells and texts and the table; returns NULL.
dbf* dbf_free(dbf* t);

// Defines the fields from pairs (type, name) ended by a type of 0. A type is
// one of RTREAL, RTPOINT, RTSHORT, RTANG, RTSTR, RTENAME, RT3DPOINT or a
// group code that maps to one of them; the field gets the result type. Any
// rows are released. RTERROR (table unchanged) at the first other type, for
// more than 70 fields or a name over 20 characters.
int dbf_define(dbf* t, ...);
// The same from n types and names held in arrays.
int dbf_define_fields(dbf* t, int n, const short* types, const zt_char* const* names);

// Appends a row holding the value list (the table takes it over; on failure
// it is released) and makes it current.
int dbf_append_row(list_cell* values, dbf* t);
// Appends a row of empty values (0, empty text, zero point or name), one per
// field typed with the field's result type, and makes it current.
int dbf_append(dbf* t);
// Resets every value of the current row to the empty value of its type.
int dbf_clear_rec(dbf* t);

// The current row's value cell of the field (inside the table, not a copy),
// or NULL.
list_cell* dbf_field(const zt_char* name, dbf* t);
// The same, also giving the field's 0-based position; prints nothing.
list_cell* dbf_field_i(const zt_char* name, dbf* t, int* index);
// Sets the current row's cell of the field to a copy of the value cell,
// which must have the same result type.
int dbf_replace(const zt_char* name, const list_cell* value, dbf* t);
// Releases the current row; the next row becomes current.
int dbf_delete(dbf* t);

// Counts a change made to the rows other than by the functions here (rows
// relinked, moved to another table or written through a value cell).
void dbf_touch(dbf* t);

// Gives the destination the source's fields (its rows stay); it becomes
// ready.
int dbf_copy_struct(dbf* dst, const dbf* src);
// For each name (RTSTR cells) copies the source's current value into the
// destination's current row.
int dbf_copy_fields(dbf* dst, dbf* src, const list_cell* names);

// Locate family: the first row from the start row (NULL: the first row)
// whose field matches becomes current; RTERROR when none matches (the current
// row stays). Texts match when the row's text begins with the value; reals,
// integers, points and names when equal.
int dbf_locate_v(const zt_char* name, const list_cell* value, dbf* t, list_cell* start);
// Texts equal in full.
int dbf_locate_veq(const zt_char* name, const list_cell* value, dbf* t, list_cell* start);
// Reals, angles and 3D points within the tolerance.
int dbf_locate_tol(const zt_char* name, const list_cell* value, dbf* t, list_cell* start, double tol);

// Totals: one destination row per group of equal keys (RTSTR field key)
// holding the sum of the RTREAL field tot and the source's values of the
// fields named in names (RTSTR cells). The source is left sorted on the key;
// the destination gets the source's fields.
int dbf_total(const zt_char* key, const zt_char* tot, dbf* src, dbf* dst, const list_cell* names);

// Prints the structure on the command line; 0, or RTERROR for a missing or
// not-ready table.
int dbf_print_struct(dbf* t, const zt_char* title);

// ---- Inside the table engine ---------------------------------------------
// The 1-based number of the first field of exactly that name, 0 when none.
int dbf_field_pos(const dbf* t, const zt_char* name);
