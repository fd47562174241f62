// The parameter tables of the component codes.
#include "base/str.h"
#include "cadkit/msgbox.h"
#include "catalogue/pdl/dim_table.h"
#include "catalogue/pdl/dim_table_internal.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

#define END_CAP 21

bool trimmed(const zt_char* s, zt_char* out, size_t cap) {
  if (zt_strcpy_s(out, cap, s ? s : ZT_T("")) != 0) return false;
  rtrim(out);
  return true;
}

// The file name without its folder.
const zt_char* base_name(const zt_char* path) {
  const zt_char* b = zt_strrchr(path, ZT_T('\\'));
  return b ? b + 1 : path;
}

}  // namespace

int dim_table_lookup2(const zt_char* name, int n, const zt_char* d1, const zt_char* d2, const zt_char* e1,
                      const zt_char* e2, int16_t noend, const zt_char* rat, const zt_char* sch, const zt_char* std,
                      double* value, int16_t zero_ok) {
  if (!value) return RTERROR;
  *value = 0.0;
  if (!name) return RTERROR;
  if (!d1) d1 = ZT_T("");
  if (!d2) d2 = ZT_T("");
  if (!rat) rat = ZT_T("");
  if (!sch) sch = ZT_T("");
  zt_char end1[END_CAP], end2[END_CAP], std_t[DIM_TEXT_CAP], file[DIM_TEXT_CAP], path[DIM_TEXT_CAP];
  if (!trimmed(e1, end1, END_CAP) || !trimmed(e2, end2, END_CAP) || dim_std_of(std, std_t, DIM_TEXT_CAP) != RTNORM)
    return RTERROR;
  // Two equal end types name the table once: FLFL is FL.
  if (zt_strcmp(end1, end2) == 0) end2[0] = 0;
  int len;
  if (noend) len = zt_snprintf(file, DIM_TEXT_CAP, ZT_T("%s.DBF"), name);
  else if (end2[0]) len = zt_snprintf(file, DIM_TEXT_CAP, ZT_T("%s%s%s.DBF"), name, end1, end2);
  else len = zt_snprintf(file, DIM_TEXT_CAP, ZT_T("%s%s.DBF"), name, end1);
  if (len < 0 || len >= DIM_TEXT_CAP) return RTERROR;
  len = zt_snprintf(path, DIM_TEXT_CAP, ZT_T("%s\\%s\\%s"), path_std, std_t, file);
  if (len < 0 || len >= DIM_TEXT_CAP) return RTERROR;

  dbf_file f;
  dbf_file_init(&f);
  if (dbf_open(path, &f, ZT_T("rb")) != DBF_OPEN_OK) {
    zt_char txt[DIM_TEXT_CAP];
    zt_snprintf(txt, DIM_TEXT_CAP, ZT_T("%s %s"), msg_text(445), msg_text(23));
    acutPrintf(ZT_T("\n%s %s"), txt, path);
    ok_help_1(dcl_id, txt, path, ZT_T("dim-tb_mis"));
    return RTERROR;
  }
  // The key fields in the order the file has them.
  txt_node* names = nullptr;
  txt_node* values = nullptr;
  zt_char keys[DIM_TEXT_CAP];
  keys[0] = 0;
  bool has_diam = false, has_val = false, more = false;
  for (int i = 1; i <= f.nfields; i++) {
    const zt_char* fn = f.desc[i].name;
    const zt_char* v = nullptr;
    if (zt_strcmp(fn, ZT_T("DIAM")) == 0) {
      has_diam = true;
      v = d1;
    } else if (zt_strcmp(fn, ZT_T("VAL")) == 0) {
      has_val = true;
    } else if (zt_strcmp(fn, ZT_T("RAT")) == 0) {
      v = rat;
    } else if (zt_strcmp(fn, ZT_T("SCH")) == 0) {
      v = sch;
    } else if (zt_strcmp(fn, ZT_T("DIAM2")) == 0) {
      v = d2;
    }
    if (!v) continue;
    if (zt_strcmp(fn, ZT_T("DIAM")) != 0) more = true;
    zt_char part[DIM_TEXT_CAP];
    zt_snprintf(part, DIM_TEXT_CAP, ZT_T(" %s=%s"), fn, v);
    zt_strcat_s(keys, DIM_TEXT_CAP, part);
    names = txt_append(fn, names);
    values = txt_append(v, values);
  }
  if (!has_diam || !has_val) {
    // The same report as a loaded table's: one line and box per field.
    dbft probe{};
    if (has_diam) zt_strcpy_s(probe.names[++probe.nf], DBFT_NAME_CAP, ZT_T("DIAM"));
    if (has_val) zt_strcpy_s(probe.names[++probe.nf], DBFT_NAME_CAP, ZT_T("VAL"));
    dim_fields_check(&probe, path, ZT_T("dim-tb_fie"));
    txt_free(names);
    txt_free(values);
    dbf_close(&f);
    return RTERROR;
  }
  if (!more) {
    // DIAM alone.
    txt_free(names);
    txt_free(values);
    names = txt_append(ZT_T("DIAM"), nullptr);
    values = txt_append(d1, nullptr);
    zt_snprintf(keys, DIM_TEXT_CAP, ZT_T(" DIAM=%s"), d1);
  }
  if (test_mode) acutPrintf(ZT_T("%s %s - %s: %s"), msg_text(89), path, msg_text(1286), keys);
  dbft* rows = dbft_new();
  int rc = rows && names && values ? dbft_load_conds(&f, rows, names, values, 0, nullptr, nullptr, nullptr) : RTERROR;
  txt_free(names);
  txt_free(values);
  dbf_close(&f);
  if (rc != RTNORM || rows->nrec < 1) {
    zt_char txt[DIM_TEXT_CAP];
    if (more) zt_snprintf(txt, DIM_TEXT_CAP, ZT_T("%s %s %s"), msg_text(445), msg_text(93), keys);
    else zt_snprintf(txt, DIM_TEXT_CAP, ZT_T("%s %s DIAM=%s"), msg_text(445), msg_text(93), d1);
    dim_no_row_report(txt, path, more ? ZT_T("dim-tb_key") : ZT_T("dim-tb_dia"));
    dbft_free(rows);
    return RTERROR;
  }
  double v = 0.0;
  if (rows->nrec == 1) {
    dbft_goto(rows, 1);
    rc = dim_row_val(rows, path, &v);
  } else {
    rc = dlg_sel_dim(base_name(path), keys, rows, &v);
  }
  dbft_free(rows);
  if (rc != RTNORM) return RTERROR;
  *value = v;
  if (test_mode) acutPrintf(ZT_T("%s P%d=%f"), msg_text(403), n, v);
  if (v != 0.0 || zero_ok) return RTNORM;
  dim_zero_report(path, keys);
  return RTERROR;
}
