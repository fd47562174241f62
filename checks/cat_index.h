// Per-run indexes of the catalogue's code table and script table, so that
// a check's lookups per component do not grow with the catalogue. They keep
// the tables' rule: the first row whose field begins with the key.
#pragma once

#include <string>
#include <unordered_map>

#include "base/dbft.h"
#include "host/ads.h"

struct cat_index {
  dbft* t = nullptr;
  size_t width = 0;  // characters of the indexed key
  std::unordered_map<std::basic_string<zt_char>, txt_node*> rows;
};

// Indexes the table on the first width characters of the field (a shorter
// value is padded with blanks). RTERROR when the table or the field is
// missing.
int cat_index_build(cat_index* ix, dbft* t, const zt_char* field, size_t width);
// Makes the first row whose field begins with the key (cut or padded to
// the index's width) the table's current row: RTNORM, or RTERROR when there
// is none (the current row is then left as it was).
int cat_index_find(cat_index* ix, const zt_char* key);
