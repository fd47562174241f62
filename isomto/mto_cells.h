// Small accessors of the material list's typed tables: the current row's
// values by column name, read and written.
#pragma once

#include "base/dbf_typed.h"
#include "base/list.h"
#include "host/ads.h"

namespace mto_cells {

// The text of the column ("" when the column is missing or holds no text).
inline const zt_char* text(dbf* t, const zt_char* name) {
  list_cell* c = dbf_field(name, t);
  return c && c->resval.rstring && (c->restype == RTSTR || (c->restype >= 1000 && c->restype <= 1009) ||
                                    (c->restype >= 0 && c->restype <= 9))
             ? c->resval.rstring
             : ZT_T("");
}
inline double real(dbf* t, const zt_char* name) {
  list_cell* c = dbf_field(name, t);
  return c ? c->resval.rreal : 0;
}
inline short shrt(dbf* t, const zt_char* name) {
  list_cell* c = dbf_field(name, t);
  return c ? (short)c->resval.rint : 0;
}
inline void point(dbf* t, const zt_char* name, ads_point out) {
  out[0] = out[1] = out[2] = 0;
  list_cell* c = dbf_field(name, t);
  if (c) list_get_pt(out, c);
}
inline void ename(dbf* t, ads_name out) {
  out[0] = out[1] = 0;
  list_cell* c = dbf_field(ZT_T("-1"), t);
  if (c) list_get_ename(out, c);
}
// Writes a value of the column's own type into the current row.
template <class T>
inline int put_value(dbf* t, const zt_char* name, T v) {
  list_cell* cur = dbf_field(name, t);
  if (!cur) return RTERROR;
  list_cell* c = build_list(cur->restype, v, 0);
  int rc = c ? dbf_replace(name, c, t) : RTERROR;
  list_free(c);
  return rc;
}
inline int put_text(dbf* t, const zt_char* name, const zt_char* v) { return put_value(t, name, v); }
inline int put_real(dbf* t, const zt_char* name, double v) { return put_value(t, name, v); }
inline int put_short(dbf* t, const zt_char* name, int v) { return put_value(t, name, v); }

}  // namespace mto_cells
