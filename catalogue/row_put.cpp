// Values put into a field of a typed table's current row.
#include "catalogue/row_put.h"

#include "base/dbf_typed.h"
#include "base/list.h"

namespace {
// Stores the cell made for the value (NULL when it could not be made) and
// releases it.
int put(dbf* t, const zt_char* field, list_cell* v) {
  int rc = v ? dbf_replace(field, v, t) : RTERROR;
  list_free(v);
  return rc;
}
}  // namespace

int row_put_text(dbf* t, const zt_char* field, const zt_char* text) {
  return put(t, field, build_list(RTSTR, text, 0));
}

int row_put_pt(dbf* t, const zt_char* field, const ads_real* p) { return put(t, field, build_list(RT3DPOINT, p, 0)); }

int row_put_ename(dbf* t, const zt_char* field, const ads_name e) {
  return put(t, field, build_list(RTENAME, e, 0));
}

int row_put_short(dbf* t, const zt_char* field, int n) { return put(t, field, build_list(RTSHORT, n, 0)); }
