// The names of the lines and equipment items defined in the drawing, read
// once from the drawing's line list and equipment index for the commands
// that look up every component: line names in full width (35 columns,
// blank-padded), equipment names in 25 columns, blank-padded.
#pragma once

#include <set>
#include <string>

#include "host/ads.h"

struct dbf;

typedef std::basic_string<zt_char> def_name;

// The first n columns of the text, cut or blank-padded to n.
def_name def_name_cols(const zt_char* text, size_t n);
// The set of the names in the first n columns of the field of every row.
// RTERROR when a row has no text in the field (or there is no table).
int def_names_read(dbf* t, const zt_char* field, size_t n, std::set<def_name>* out);
