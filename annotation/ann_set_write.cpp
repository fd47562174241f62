// Settings changes of the annotation dialogs written back into the project
// settings table, row by row in place.
#include "annotation/ann_setup.h"
#include "base/dbfe.h"
#include "base/str.h"
#include "cadkit/msgbox.h"
#include "cadkit/set_rec.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

const size_t k_val_cap = 300;

// The row of exactly that code made current; false when the table has none.
bool row_found(dbfe* t, const zt_char* code) {
  int k = dbfe_sel_pos(t, ZT_T("CODE"));
  if (!k) return false;
  zt_char key[DBFE_VALUE_MAX + 1];
  if (zt_strlen(code) > (size_t)t->sel[k].len || zt_strcpy_s(key, DBFE_VALUE_MAX + 1, code) != 0 ||
      !str_pad(key, DBFE_VALUE_MAX + 1, t->sel[k].len))
    return false;
  return dbfe_locate(ZT_T("CODE"), t, key, ZT_T("E"), nullptr) == RTNORM;
}

int rows_put(dbfe* t, const ann_set_row* rows, int count, short r_len, short r_dec, short n_len) {
  for (int i = 0; i < count; i++) {
    const ann_set_row& r = rows[i];
    if (!r.code || !row_found(t, r.code)) continue;
    zt_char v[k_val_cap];
    if (r.c && set_rec_replace(t, r.code, ZT_T("VALUE_C"), r.c) != RTNORM) return RTERROR;
    if (r.has_n && (set_fmt_int(r.n, n_len, v, k_val_cap) != RTNORM ||
                    set_rec_replace(t, r.code, ZT_T("VALUE_N"), v) != RTNORM))
      return RTERROR;
    if (r.has_r && (set_fmt_real(r.r, r_len, r_dec, v, k_val_cap) != RTNORM ||
                    set_rec_replace(t, r.code, ZT_T("VALUE_R"), v) != RTNORM))
      return RTERROR;
  }
  return RTNORM;
}

}  // namespace

int ann_set_write(const zt_char* prefix, const ann_set_row* rows, int count) {
  if (!prefix || (!rows && count > 0)) return RTERROR;
  if (gen_def.fl_wrt_set == 0) {
    ok_help_1(dcl_id, msg_text(719), msg_text(1095), ZT_T("set_wrt_di"));
    return RTNORM;
  }
  if (ok_can_hlp_1(dcl_id, msg_text(719), msg_text(692), ZT_T("set_write"), 2) != RTNORM) return RTNORM;
  return ann_set_rows_write(prefix, rows, count);
}

int ann_set_rows_write(const zt_char* prefix, const ann_set_row* rows, int count) {
  if (!prefix || (!rows && count > 0)) return RTERROR;
  dbfe* t = dbfe_new();
  if (!t) return RTERROR;
  zt_char path[ZT_PATH_CAP];
  short c_len = 0, r_len = 0, r_dec = 0, n_len = 0;
  int rc = set_rec_open(path, ZT_PATH_CAP, prefix, t, &c_len, &r_len, &r_dec, &n_len);
  if (rc == RTNORM) rc = rows_put(t, rows, count, r_len, r_dec, n_len);
  if (rc == RTNORM) rc = set_rec_write(path, t);
  dbfe_free(t);
  return rc;
}
