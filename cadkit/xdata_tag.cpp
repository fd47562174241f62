// The tag of an object read from its TAG group.
#include "base/list.h"
#include "cadkit/xdata.h"
#include "records/cmp_p.h"
#include "records/globals.h"

namespace {
const size_t k_tag_cap = sizeof(((cmp_p*)nullptr)->tag) / sizeof(zt_char);
const size_t k_part_cap = sizeof(((cmp_p*)nullptr)->tag_part[0]) / sizeof(zt_char);

// The attribute name of part k (1-based) of a tag of c parts.
const zt_char* part_name(int c, int k) {
  if (c == 1) return tag_att_set.one;
  if (c == 2) return tag_att_set.two[k - 1];
  return tag_att_set.three[k - 1];
}

// The text of the 1000 item number n of the TAG group, cut to cap.
bool tag_item(const ads_name ent, int n, zt_char* out, size_t cap) {
  list_cell* v = list_new();
  if (!v) return false;
  bool ok = xdata_get_val_n(ent, app_zt, ZT_T("TAG"), 1000, v, n) == RTNORM && v->resval.rstring;
  if (ok) zt_strcpy_s(out, cap, v->resval.rstring);
  list_free(v);
  return ok;
}
}  // namespace

int get_tag_xdata(const ads_name ent, cmp_p* rec) {
  if (!ent || !rec) return RTERROR;
  rec->tag_n = 0;
  rec->tag[0] = 0;
  zt_char name[256];
  int c = 0;
  while (c < 3 && tag_item(ent, 2 * c + 1, name, 256)) c++;
  if (c == 0) return RTERROR;
  for (int j = 1; j <= c; j++) {
    if (!tag_item(ent, 2 * j - 1, name, 256)) break;
    for (int k = 1; k <= c; k++)
      if (zt_strcmp(name, part_name(c, k)) == 0) {
        zt_char value[256] = {0};
        if (tag_item(ent, 2 * j, value, 256)) zt_strcpy_s(rec->tag_part[k], k_part_cap, value);
        break;
      }
  }
  rec->tag_n = c;
  zt_strcpy_s(rec->tag, k_tag_cap, rec->tag_part[1]);
  for (int k = 2; k <= c; k++) {
    zt_char sep[2] = {tag_att_set.sep, 0};
    zt_strcat_s(rec->tag, k_tag_cap, sep);
    zt_strcat_s(rec->tag, k_tag_cap, rec->tag_part[k]);
  }
  return RTNORM;
}
