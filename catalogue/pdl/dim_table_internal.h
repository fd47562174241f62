// What the two dimension-table lookups share: the standard of a lookup and
// the checks and reports of a table and its rows.
#pragma once

#include <cstddef>

#include "base/dbft.h"
#include "host/ads.h"

#define DIM_TEXT_CAP 501  // a path or a message line of a lookup

// The standard without trailing blanks, or the project's standard when it
// is empty.
int dim_std_of(const zt_char* std, zt_char* out, size_t cap);
// The fields DIAM and VAL: each missing one is printed and shown with the
// help key; RTERROR when one is missing.
int dim_fields_check(dbft* t, const zt_char* path, const zt_char* help_key);
// VAL of the current row as a real (a missing field is reported).
int dim_row_val(dbft* t, const zt_char* path, double* value);
// The reports of a value of 0 and of no fitting row.
void dim_zero_report(const zt_char* path, const zt_char* keys);
void dim_no_row_report(const zt_char* txt, const zt_char* path, const zt_char* help_key);
