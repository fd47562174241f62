// Outside diameters and display texts of diameter codes: from the project
// standard's table loaded at start-up (tpip) or from a named standard's
// PIP.DBF.
#include "base/dbf_file.h"
#include "base/str.h"
#include "cadkit/msgbox.h"
#include "catalogue/cat_internal.h"
#include "catalogue/cat_lookup.h"
#include "host/zt_char.h"
#include "records/cat_tab.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

const size_t k_text_cap = 800;

// The code cut and padded to the diameter width; true when it is "no
// diameter" (only blanks).
bool no_diam(const zt_char* diam, zt_char* code, size_t cap) {
  cat_code(code, cap, diam, cat_w_diam());
  return cat_blank(code);
}

int zero_dd(zt_char* out, size_t cap) {
  return zt_strcpy_s(out, cap, ZT_T("  0")) == 0 ? RTNORM : RTERROR;
}

// The DD text of the current row, leading blanks removed, into out.
int dd_out(const zt_char* v, zt_char* out, size_t cap) {
  zt_char t[CAT_VAL_CAP];
  zt_strcpy_s(t, CAT_VAL_CAP, v);
  ltrim(t);
  return zt_strcpy_s(out, cap, t) == 0 ? RTNORM : RTERROR;
}

// The tpip row of the code; a missing one is shown in the box.
int find_loaded(const zt_char* diam, const zt_char* code) {
  if (cat_find(tpip, ZT_T("DIAM"), code) == RTNORM) return RTNORM;
  zt_char t[k_text_cap];
  zt_snprintf(t, k_text_cap, ZT_T("%s : %s"), msg_text(57), diam ? diam : ZT_T(""));
  ok_1(dcl_id, msg_text(446), t);
  return RTERROR;
}

// The field of the last record of path_std\<std>\PIP.DBF whose DIAM begins
// with the code, into v.
int std_field(const zt_char* std, const zt_char* diam, const zt_char* code, const zt_char* field, zt_char* v) {
  zt_char path[k_text_cap];
  zt_char s[64];
  zt_strcpy_s(s, 64, std ? std : ZT_T(""));
  rtrim(s);
  zt_snprintf(path, k_text_cap, ZT_T("%s\\%s\\PIP.DBF"), path_std, s);
  dbf_file f;
  dbf_file_init(&f);
  if (dbf_open(path, &f, ZT_T("rb")) != DBF_OPEN_OK) {
    zt_char title[k_text_cap];
    zt_snprintf(title, k_text_cap, ZT_T("%s %s"), msg_text(445), msg_text(23));
    acutPrintf(ZT_T("\n%s %s"), title, path);
    ok_1(dcl_id, title, path);
    return RTERROR;
  }
  dbft* t = dbft_new();
  int rc = t ? dbft_load_cond(&f, t, ZT_T("DIAM"), code, 0, nullptr, nullptr, nullptr) : RTERROR;
  dbf_close(&f);
  if (rc != RTNORM) {
    zt_char l1[k_text_cap], l2[k_text_cap];
    zt_snprintf(l1, k_text_cap, ZT_T("%s %s DIAM=%s"), msg_text(445), msg_text(93), diam ? diam : ZT_T(""));
    zt_snprintf(l2, k_text_cap, ZT_T("%s %s"), msg_text(94), path);
    acutPrintf(ZT_T("\n%s"), l1);
    acutPrintf(ZT_T("\n%s"), l2);
    ok_1(dcl_id, l1, l2);
    if (t) dbft_free(t);
    return RTERROR;
  }
  // The table engine leaves the last record read as the current row.
  if (!t->curr || cat_field(t, field, v, CAT_VAL_CAP) != RTNORM) {
    acutPrintf(ZT_T("%s %s : %s"), msg_text(95), field, path);
    rc = RTERROR;
  }
  dbft_free(t);
  return rc;
}

// The outside diameter of a row's VAL text: a number above 0 and at most
// k_od_max, with nothing but blanks after it. Anything else is a damaged
// row, reported with its table, its code and its text.
const double k_od_max = 1e6;

int od_of(const zt_char* v, const zt_char* code, const zt_char* file, double* val) {
  zt_char* end = nullptr;
  double d = zt_strtod(v, &end);
  bool ok = end && end != v && d > 0 && d <= k_od_max;
  for (const zt_char* p = end; ok && *p; p++)
    if (*p != ZT_T(' ')) ok = false;
  if (ok) {
    *val = d;
    return RTNORM;
  }
  zt_char t[CAT_VAL_CAP];
  zt_strcpy_s(t, CAT_VAL_CAP, v);
  rtrim(t);
  ltrim(t);
  zt_char c[16];
  zt_strcpy_s(c, 16, code);
  rtrim(c);
  acutPrintf(ZT_T("\n%s %s DIAM=%s VAL=\"%s\" - file: %s"), msg_text(445), msg_text(1525), c, t, file);
  return RTERROR;
}

}  // namespace

int diam_val(const zt_char* diam, double* val) {
  zt_char code[16];
  *val = 0;
  if (no_diam(diam, code, 16)) return RTNORM;
  if (find_loaded(diam, code) != RTNORM) return RTERROR;
  zt_char v[CAT_VAL_CAP];
  if (cat_field(tpip, ZT_T("VAL"), v, CAT_VAL_CAP) != RTNORM) {
    acutPrintf(ZT_T("%s %s : %s"), msg_text(95), ZT_T("VAL"), cat_file(tpip));
    return RTERROR;
  }
  return od_of(v, code, cat_file(tpip), val);
}

int diam_dd(const zt_char* diam, zt_char* out, size_t cap) {
  zt_char code[16];
  if (no_diam(diam, code, 16)) return zero_dd(out, cap);
  if (cap) out[0] = 0;
  if (find_loaded(diam, code) != RTNORM) return RTERROR;
  zt_char v[CAT_VAL_CAP];
  if (cat_field(tpip, ZT_T("DD"), v, CAT_VAL_CAP) != RTNORM) {
    acutPrintf(ZT_T("%s DD %s"), msg_text(95), cat_file(tpip));
    return RTERROR;
  }
  return dd_out(v, out, cap);
}

int pip_val_std(const zt_char* std, const zt_char* diam, double* val) {
  zt_char code[16];
  *val = 0;
  if (no_diam(diam, code, 16)) return RTNORM;
  zt_char v[CAT_VAL_CAP];
  if (std_field(std, diam, code, ZT_T("VAL"), v) != RTNORM) return RTERROR;
  zt_char path[k_text_cap], s[64];
  zt_strcpy_s(s, 64, std ? std : ZT_T(""));
  rtrim(s);
  zt_snprintf(path, k_text_cap, ZT_T("%s\\%s\\PIP.DBF"), path_std, s);
  return od_of(v, code, path, val);
}

int pip_dd_std(const zt_char* std, const zt_char* diam, zt_char* out, size_t cap) {
  zt_char code[16];
  if (no_diam(diam, code, 16)) return zero_dd(out, cap);
  if (cap) out[0] = 0;
  zt_char v[CAT_VAL_CAP];
  if (std_field(std, diam, code, ZT_T("DD"), v) != RTNORM) return RTERROR;
  return dd_out(v, out, cap);
}
