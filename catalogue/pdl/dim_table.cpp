// The size tables of the scripts and their caches.
#include "base/str.h"
#include "cadkit/msgbox.h"
#include "catalogue/pdl/dim_table.h"
#include "catalogue/pdl/dim_table_internal.h"
#include "records/globals.h"
#include "records/msg_table.h"

dim_cache dim_caches[DIM_KINDS + 1];

void dim_cache_free_all() {
  for (dim_cache& c : dim_caches) {
    c.t = dbft_free(c.t);
    c.key[0] = 0;
  }
}

int dim_std_of(const zt_char* std, zt_char* out, size_t cap) {
  if (zt_strcpy_s(out, cap, std ? std : ZT_T("")) != 0) return RTERROR;
  rtrim(out);
  if (!out[0]) {
    if (zt_strcpy_s(out, cap, gen_def.std) != 0) return RTERROR;
    rtrim(out);
  }
  return RTNORM;
}

int dim_fields_check(dbft* t, const zt_char* path, const zt_char* help_key) {
  int rc = RTNORM;
  zt_char file_txt[DIM_TEXT_CAP];
  zt_snprintf(file_txt, DIM_TEXT_CAP, ZT_T("%s %s"), msg_text(94), path);
  const zt_char* const fields[] = {ZT_T("DIAM"), ZT_T("VAL")};
  for (const zt_char* f : fields) {
    if (dbft_field_pos(t, f) != 0) continue;
    zt_char txt[DIM_TEXT_CAP];
    zt_snprintf(txt, DIM_TEXT_CAP, ZT_T("%s %s %s"), msg_text(445), msg_text(95), f);
    acutPrintf(ZT_T("\n%s\n%s"), txt, file_txt);
    ok_help_1(dcl_id, txt, file_txt, help_key);
    rc = RTERROR;
  }
  return rc;
}

int dim_row_val(dbft* t, const zt_char* path, double* value) {
  zt_char val[DIM_TEXT_CAP];
  if (dbft_field(ZT_T("VAL"), t, val, DIM_TEXT_CAP) != RTNORM) {
    zt_char txt[DIM_TEXT_CAP];
    zt_snprintf(txt, DIM_TEXT_CAP, ZT_T("%s %s VAL"), msg_text(445), msg_text(95));
    acutPrintf(ZT_T("\n%s %s %s"), txt, msg_text(94), path);
    ok_help_2(dcl_id, txt, msg_text(94), path, ZT_T("dim-tb_fie"));
    return RTERROR;
  }
  *value = zt_strtod(val, nullptr);
  return RTNORM;
}

void dim_zero_report(const zt_char* path, const zt_char* keys) {
  zt_char txt[DIM_TEXT_CAP];
  zt_snprintf(txt, DIM_TEXT_CAP, ZT_T("%s %s %s"), msg_text(445), msg_text(1286), keys);
  acutPrintf(ZT_T("\n%s %s %s %s"), txt, msg_text(94), path, msg_text(228));
  ok_help_2(dcl_id, txt, path, msg_text(228), ZT_T("dim-tb_par"));
}

void dim_no_row_report(const zt_char* txt, const zt_char* path, const zt_char* help_key) {
  acutPrintf(ZT_T("\n%s %s %s"), txt, msg_text(94), path);
  ok_help_2(dcl_id, txt, msg_text(94), path, help_key);
}

int dim_table_lookup(dim_cache* cache, const zt_char* diam, int kind, const zt_char* rat, const zt_char* sch,
                     const zt_char* end, const zt_char* std, double* value) {
  if (!cache || !value) return RTERROR;
  if (!diam) diam = ZT_T("");
  if (!rat) rat = ZT_T("");
  if (!sch) sch = ZT_T("");
  zt_char end_t[DIM_KEY_CAP];
  if (zt_strcpy_s(end_t, DIM_KEY_CAP, end ? end : ZT_T("")) != 0) return RTERROR;
  rtrim(end_t);
  const zt_char* table = nullptr;
  switch (kind) {
    case DIM_FLGD: table = ZT_T("FLGD"); break;
    case DIM_FLGT: table = ZT_T("FLGT"); break;
    case DIM_PIPT: table = ZT_T("PIPT"); break;
    case DIM_END: table = ZT_T(""); break;
    default: return RTERROR;
  }
  bool with_end = kind == DIM_FLGT || kind == DIM_END;
  zt_char std_t[DIM_KEY_CAP], key[DIM_KEY_CAP];
  if (dim_std_of(std, std_t, DIM_KEY_CAP) != RTNORM ||
      zt_snprintf(key, DIM_KEY_CAP, ZT_T("%s%s"), std_t, with_end ? end_t : ZT_T("")) >= DIM_KEY_CAP) {
    acutPrintf(ZT_T("\n**INTERNAL ERROR: dim_table_lookup() key > %d"), DIM_KEY_CAP - 1);
    return RTERROR;
  }
  if (zt_strcmp(key, cache->key) != 0) {
    cache->t = dbft_free(cache->t);
    cache->key[0] = 0;
  }
  zt_char path[DIM_TEXT_CAP];
  int plen = with_end ? zt_snprintf(path, DIM_TEXT_CAP, ZT_T("%s\\%s\\%s%s.DBF"), path_std, std_t, table, end_t)
                      : zt_snprintf(path, DIM_TEXT_CAP, ZT_T("%s\\%s\\%s.DBF"), path_std, std_t, table);
  if (plen < 0 || plen >= DIM_TEXT_CAP) return RTERROR;
  if (!cache->t) {
    dbf_file f;
    dbf_file_init(&f);
    if (dbf_open(path, &f, ZT_T("rb")) != DBF_OPEN_OK) {
      zt_char txt[DIM_TEXT_CAP];
      zt_snprintf(txt, DIM_TEXT_CAP, ZT_T("%s%s"), msg_text(23), path);
      acutPrintf(ZT_T("\n%s %s"), msg_text(445), txt);
      if (kind == DIM_END) return RTNORM;
      ok_1(dcl_id, msg_text(446), txt);
      return RTERROR;
    }
    dbft* t = dbft_new();
    if (!t || dbft_load(&f, t) != RTNORM) {
      acutPrintf(ZT_T("\n%s %s"), msg_text(219), path);
      dbft_free(t);
      dbf_close(&f);
      return RTERROR;
    }
    dbf_close(&f);
    cache->t = t;
    zt_strcpy_s(cache->key, DIM_KEY_CAP, key);
  }
  dbft* t = cache->t;
  if (dim_fields_check(t, path, ZT_T("dim-tb_fie")) != RTNORM) return RTERROR;
  zt_char keys[DIM_TEXT_CAP];
  int found;
  if (dbft_field_pos(t, ZT_T("RAT")) != 0) {
    zt_snprintf(keys, DIM_TEXT_CAP, ZT_T(" DIAM=%s - RAT=%s"), diam, rat);
    found = dbf_locate_ex(ZT_T("DIAM"), ZT_T("RAT"), diam, rat, t, nullptr);
  } else if (dbft_field_pos(t, ZT_T("SCH")) != 0) {
    zt_snprintf(keys, DIM_TEXT_CAP, ZT_T(" DIAM=%s - SCH=%s"), diam, sch);
    found = dbf_locate_ex(ZT_T("DIAM"), ZT_T("SCH"), diam, sch, t, nullptr);
  } else {
    zt_snprintf(keys, DIM_TEXT_CAP, ZT_T(" DIAM=%s"), diam);
    found = dbf_locate(ZT_T("DIAM"), diam, t, nullptr);
  }
  if (test_mode) acutPrintf(ZT_T("%s%s - %s"), msg_text(89), path, keys);
  if (found != RTNORM) {
    zt_char txt[DIM_TEXT_CAP];
    zt_snprintf(txt, DIM_TEXT_CAP, ZT_T("%s %s - %s"), msg_text(445), msg_text(93), keys);
    dim_no_row_report(txt, path, ZT_T("dim-tb_dia"));
    return RTERROR;
  }
  double v = 0.0;
  if (dim_row_val(t, path, &v) != RTNORM) return RTERROR;
  if (test_mode) acutPrintf(ZT_T("%s =%f"), msg_text(403), v);
  if (v == 0.0) {
    dim_zero_report(path, keys);
    return RTERROR;
  }
  *value = v;
  return RTNORM;
}
