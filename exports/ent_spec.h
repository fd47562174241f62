// The pieces of an entity table request built from plain arrays: the data
// request of the system's application and a list of short values (entity
// codes, format lists).
#pragma once

#include "host/ads.h"

struct list_cell;

// The data request of the system's application: per group its name and its
// item codes. names ends with NULL, each code array with 0. NULL when a cell
// cannot be made.
list_cell* ent_spec_of(const zt_char* const* names, const int* const* codes);
// RTSHORT cells of the values, in order; NULL when a cell cannot be made.
list_cell* short_list(const int* values, size_t n);
// An "INSERT" filter with the layer pattern and, unless block is NULL, the
// block name.
struct resbuf* insert_filter(const zt_char* block, const zt_char* layer);
