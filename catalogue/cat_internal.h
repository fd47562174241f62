// Helpers shared by the catalogue lookups: cutting and padding codes to
// their widths, finding a row by a code and reading a field of it.
#pragma once

#include <cstddef>

#include "base/dbft.h"
#include "host/ads.h"

// A field value of a catalogue table (dBASE character fields hold at most
// 254 characters).
#define CAT_VAL_CAP 256

// The code widths of the lookups (the start-up's widths, or their
// built-in values before start-up set them).
int cat_w_cod_key();
int cat_w_diam();
int cat_w_end();

// The table's file for messages: its name, or the empty text without table.
const zt_char* cat_file(const dbft* t);
// The code cut to the width and blank-padded to it into out. An empty (or
// missing) code is a caller's fault: asserted in debug builds, blanks
// otherwise.
void cat_code(zt_char* out, size_t cap, const zt_char* code, int width);
// Makes current the first row whose field begins with the code; RTERROR
// when there is none, or no loaded table.
int cat_find(dbft* t, const zt_char* field, const zt_char* code);
// The current row's field into out (capacity cap); RTERROR when the table
// has no such field (the table engine prints its own line).
int cat_field(dbft* t, const zt_char* field, zt_char* out, size_t cap);
// Numbers of field texts: the leading number, 0 for a text that is none.
long cat_int(const zt_char* s);
double cat_real(const zt_char* s);
// True when the text is empty or only blanks.
bool cat_blank(const zt_char* s);
