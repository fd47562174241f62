// Totals of a typed table: one row per group of equal keys.
#include "base/dbf_sort.h"
#include "base/dbf_typed.h"
#include "base/dxf_type.h"

namespace {

list_cell* cell_at(list_cell* row, int pos) {
  list_cell* c = row ? row->car : nullptr;
  for (int i = 1; c && i < pos; i++) c = c->cdr;
  return c;
}

int write_sum(const zt_char* tot, double sum, dbf* dst) {
  list_cell v{};
  v.restype = RTREAL;
  v.resval.rreal = sum;
  return dbf_replace(tot, &v, dst);
}

}  // namespace

int dbf_total(const zt_char* key, const zt_char* tot, dbf* src, dbf* dst, const list_cell* names) {
  if (!key || !tot || !src || !dst) return RTERROR;
  src->curr = src->head;
  int kp = src->ok ? dbf_field_pos(src, key) : 0;
  list_cell* kc = kp ? cell_at(src->head, kp) : nullptr;
  if (!kc) {
    acutPrintf(ZT_T("\n**ERROR: key_field is missing: %s"), key);
    return RTERROR;
  }
  if (dxf_restype(kc->restype) != RTSTR) {
    acutPrintf(ZT_T("\n**ERROR: key_field is not RTSTR: %d"), (int)dxf_restype(kc->restype));
    return RTERROR;
  }
  int tp = dbf_field_pos(src, tot);
  list_cell* tc = tp ? cell_at(src->head, tp) : nullptr;
  if (!tc) {
    acutPrintf(ZT_T("\n**ERROR: tot_field is missing: %s"), tot);
    return RTERROR;
  }
  if (dxf_restype(tc->restype) != RTREAL) {
    acutPrintf(ZT_T("\n**ERROR: tot_field is not RTREAL: %d"), (int)dxf_restype(tc->restype));
    return RTERROR;
  }
  if (!names) {
    acutPrintf(ZT_T("\n**ERROR: field_list is NULL"));
    return RTERROR;
  }
  if (dbf_sort(key, src) != RTNORM) {
    acutPrintf(ZT_T("\n**ERROR: in dbf_sort called from dbf_total"));
    return RTERROR;
  }
  if (dbf_copy_struct(dst, src) != RTNORM) return RTERROR;
  double sum = 0.0;
  const zt_char* prev = nullptr;
  for (list_cell* r = src->head; r; r = r->cdr) {
    kc = cell_at(r, kp);
    tc = cell_at(r, tp);
    if (!kc || dxf_restype(kc->restype) != RTSTR || !kc->resval.rstring) {
      acutPrintf(ZT_T("\n**ERROR: key_field is missing: %s"), key);
      return RTERROR;
    }
    if (!tc || dxf_restype(tc->restype) != RTREAL) {
      acutPrintf(ZT_T("\n**ERROR: tot_field is missing: %s"), tot);
      return RTERROR;
    }
    if (prev && zt_strcmp(prev, kc->resval.rstring) == 0) {
      sum += tc->resval.rreal;
      continue;
    }
    if (prev && write_sum(tot, sum, dst) != RTNORM) return RTERROR;
    sum = tc->resval.rreal;
    prev = kc->resval.rstring;
    if (dbf_append(dst) != RTNORM) return RTERROR;
    src->curr = r;
    if (dbf_copy_fields(dst, src, names) != RTNORM) {
      acutPrintf(ZT_T("\n**ERROR: field_list may be wrong"));
      return RTERROR;
    }
  }
  if (write_sum(tot, sum, dst) != RTNORM) return RTERROR;
  src->curr = src->head;
  dst->curr = dst->head;
  return RTNORM;
}
