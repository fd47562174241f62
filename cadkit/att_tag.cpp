// The TAG of a component read from its block attributes.
#include "base/str.h"
#include "cadkit/att.h"
#include "records/cmp_p.h"
#include "records/globals.h"

namespace {
const int k_tag_width = 25;
const size_t k_joined_max = 200;
const size_t k_value_cap = 1024;
const size_t k_part_cap = sizeof(((cmp_p*)nullptr)->tag_part[0]) / sizeof(zt_char);
const size_t k_tag_cap = sizeof(((cmp_p*)nullptr)->tag) / sizeof(zt_char);

// Reads the n attributes of names into parts; true when all exist.
bool read_all(const ads_name ins, int n, const zt_char* const* names, zt_char (*parts)[k_value_cap], int msg) {
  for (int i = 0; i < n; i++)
    if (!names[i][0] || att_get(ins, names[i], parts[i], k_value_cap, msg) != RTNORM) return false;
  return true;
}
}  // namespace

int get_tag_attr(const ads_name ins, cmp_p* rec, int refuse_empty, int msg) {
  if (!ins || !rec) return RTERROR;
  rec->tag_n = 0;
  zt_char parts[3][k_value_cap];
  const zt_char* three[3] = {tag_att_set.three[0], tag_att_set.three[1], tag_att_set.three[2]};
  const zt_char* two[2] = {tag_att_set.two[0], tag_att_set.two[1]};
  const zt_char* one[1] = {tag_att_set.one};
  int n = 0;
  if (read_all(ins, 3, three, parts, msg)) n = 3;
  else if (read_all(ins, 2, two, parts, msg)) n = 2;
  else if (read_all(ins, 1, one, parts, msg)) n = 1;
  else return RTERROR;
  bool all_empty = true;
  for (int i = 0; i < n; i++) {
    rtrim(parts[i]);
    if (parts[i][0]) all_empty = false;
  }
  if (refuse_empty && all_empty) return RTERROR;
  // Parts keep their first 100 characters; the joined text its first 200,
  // of which the tag text takes 25.
  zt_char joined[k_joined_max + 1] = {0};
  for (int i = 0; i < n; i++) {
    zt_strcpy_s(rec->tag_part[i + 1], k_part_cap, parts[i]);
    if (i > 0 && tag_att_set.sep) {
      zt_char sep[2] = {tag_att_set.sep, 0};
      zt_strcat_s(joined, k_joined_max + 1, sep);
    }
    zt_strcat_s(joined, k_joined_max + 1, rec->tag_part[i + 1]);
  }
  zt_strcpy_s(rec->tag, k_tag_cap, joined);
  str_pad(rec->tag, k_tag_cap, k_tag_width);
  rec->tag_n = n;
  return RTNORM;
}
