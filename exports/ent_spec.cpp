// Entity table requests built from plain arrays.
#include "exports/ent_spec.h"

#include "base/list.h"
#include "records/globals.h"

list_cell* ent_spec_of(const zt_char* const* names, const int* const* codes) {
  list_cell* spec = build_list(RTSTR, app_zt, 0);
  for (int g = 0; spec && names[g]; g++) {
    list_cell* sub = build_list(RTSTR, names[g], 0);
    for (const int* c = codes[g]; sub && *c; c++) {
      list_cell* code = build_list(RTSHORT, *c, 0);
      sub = code ? list_concat(code, sub) : list_free(sub);
    }
    if (!sub) return list_free(spec);
    spec = list_append_sub(sub, spec);
  }
  return spec;
}

list_cell* short_list(const int* values, size_t n) {
  list_cell* out = nullptr;
  for (size_t i = 0; i < n; i++) {
    list_cell* c = build_list(RTSHORT, values[i], 0);
    if (!c) return list_free(out);
    out = out ? list_concat(c, out) : c;
  }
  return out;
}

struct resbuf* insert_filter(const zt_char* block, const zt_char* layer) {
  if (block) return acutBuildList(RTDXF0, ZT_T("INSERT"), 2, block, 8, layer, 0);
  return acutBuildList(RTDXF0, ZT_T("INSERT"), 8, layer, 0);
}
