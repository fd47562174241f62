// Sorting tables on one field and the key index of text tables.
//
// Both sorts are stable and ascending (texts by character code, numbers by
// value, points by x, then y, then z) with fixed row limits: 20000 rows for
// text lists, 30000 for cell lists. A key must lie below the ceiling of its
// type: texts must begin with a character below U+00FF, 16-bit integers must
// be below 32766, reals, angles and coordinates below 1e100.
#pragma once

#include "base/dbf_typed.h"
#include "base/dbft.h"
#include "base/list.h"

#define SORT_T_MAX_ROWS 20000
#define SORT_L_MAX_ROWS 30000

// Sorts a text list. Mode "S": each node's own text is its key; mode "N":
// the value at the 1-based position n of each row's sub-list. Returns the
// first node of the sorted list, or NULL on failure (the list is then as it
// was).
txt_node* sort_t(const zt_char* mode, int n, txt_node* list);
// Sorts a cell list. Mode "S": each cell's own value; mode "N": the value at
// the 1-based position n of each row's car. Keys are texts, 16-bit integers,
// reals, angles, 3D points or entity names, all of the first row's type.
list_cell* sort_l(const zt_char* mode, int n, list_cell* list);

// Sorts a table's rows on the field (exact name); the first row becomes
// current. RTERROR with the table unchanged when it cannot be sorted.
int dbft_sort(const zt_char* name, dbft* t);
int dbf_sort(const zt_char* name, dbf* t);

// ---- Key index of a text table -------------------------------------------
// One entry: the key text (owned by the index) and the row it stands for.
struct dbft_key {
  zt_char* key;
  txt_node* row;
};

#define DBFT_KEY_MAX 200

// Builds the index of a ready table. keys: one element per key part, whose
// car is an RTSTR cell with a field name followed by an RTSHORT cell with the
// part's width; each row's key is its values of those fields, each cut or
// blank-padded to its width (at most 200 characters in all). The table's
// record count becomes its number of rows and it is left without a current
// row. Returns the index (one entry per row, sorted by key; release it with
// dbft_index_free), or NULL.
dbft_key* dbft_index(dbft* t, const list_cell* keys);

// Finds an entry. Mode 1: the entry's key equals the key; mode 2: the
// entry's key begins with the key; mode 3: the entry's key is the beginning
// of the key. Without a start entry the first matching entry in index order
// is returned; with one, the next: for modes 1 and 2 the entry after it when
// that one matches, for mode 3 the next matching entry after it. The row of
// the entry found becomes current; NULL when none matches (the current row
// then stays).
dbft_key* dbft_index_find(const zt_char* key, dbft* t, dbft_key* index, dbft_key* start, int mode);

// Releases an index with its key texts; returns NULL.
dbft_key* dbft_index_free(dbft_key* index);
