// The weight of a component from the weight tables of its standard.
#include "base/dbf_file.h"
#include "base/list.h"
#include "base/str.h"
#include "cadkit/msgbox.h"
#include "catalogue/cat_lookup.h"
#include "catalogue/codes.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

const size_t k_path_cap = 600;
const size_t k_text_cap = 1200;
const int k_diam_len = 6;
const size_t k_sym_cap = 11;  // the end symbols of a table name: 10 characters

// The isometric symbol of an end for the table name: the end code itself
// when the end has none to give.
void end_symbol(const zt_char* end, zt_char* out, size_t cap) {
  if (end_iso_sym(end, out, cap) != RTNORM) zt_strcpy_s(out, cap, end);
  rtrim(out);
}

// A diameter code as the weight tables compare it: cut or blank-padded to
// its width.
void diam_cond(const zt_char* d, zt_char* out, size_t cap) {
  zt_strcpy_s(out, cap, d);
  str_pad(out, cap, k_diam_len);
}

}  // namespace

int weight_lookup(cmp_p* rec) {
  if (!rec) return RTERROR;
  rec->weight = 0;
  const zt_char* ord = rec->ord;
  if (zt_strcmp(ord, ZT_T("5")) == 0 || zt_strcmp(ord, ZT_T("W")) == 0 || zt_strcmp(ord, ZT_T("I")) == 0)
    return RTNORM;
  zt_char std[sizeof rec->std / sizeof rec->std[0]];
  zt_strcpy_s(std, sizeof std / sizeof std[0], rec->std);
  rtrim(std);
  bool studs = zt_strcmp(ord, ZT_T("6")) == 0;
  const zt_char* value_col = studs ? ZT_T("WEIGHT_MM") : ZT_T("VAL");

  zt_char path[k_path_cap];
  if (studs) {
    zt_snprintf(path, k_path_cap, ZT_T("%s\\%s\\WEI\\STUDW.DBF"), path_std, std);
  } else if (zt_strcmp(ord, ZT_T("1")) == 0) {
    zt_snprintf(path, k_path_cap, ZT_T("%s\\%s\\WEI\\%sW.DBF"), path_std, std, rec->cod_key);
  } else {
    // The table of a fitting is named after the isometric symbols of its
    // ends: one symbol when both ends give the same.
    zt_char s1[k_sym_cap * 2], s2[k_sym_cap];
    end_symbol(rec->end[1], s1, k_sym_cap);
    if (zt_strcmp(rec->end[2], rec->end[1]) != 0)
      end_symbol(rec->end[2], s2, k_sym_cap);
    else
      zt_strcpy_s(s2, k_sym_cap, s1);
    if (s2[0] && zt_strcmp(s2, s1) != 0) {
      zt_strcat_s(s1, k_sym_cap * 2, s2);
      s1[k_sym_cap - 1] = 0;
    }
    zt_snprintf(path, k_path_cap, ZT_T("%s\\%s\\WEI\\%s%sW.DBF"), path_std, std, rec->cod_key, s1);
  }

  dbf_file f;
  dbf_file_init(&f);
  if (dbf_open(path, &f, ZT_T("rb")) != DBF_OPEN_OK) {
    zt_char text[k_text_cap];
    zt_snprintf(text, k_text_cap, ZT_T("%s %s"), msg_text(445), msg_text(23));
    acutPrintf(ZT_T("\n%s %s"), text, path);
    if (test_mode) ok_help_1(dcl_id, text, path, ZT_T("wei-tb_mis"));
    return RTERROR;
  }
  if (!dbf_field_no(&f, ZT_T("DIAM"))) {
    dbf_close(&f);
    acutPrintf(ZT_T("\n%s %s DIAM\n%s %s"), msg_text(445), msg_text(95), msg_text(94), path);
    return RTERROR;
  }
  if (!dbf_field_no(&f, value_col)) {
    dbf_close(&f);
    acutPrintf(ZT_T("\n%s %s %s\n%s %s"), msg_text(445), msg_text(95), value_col, msg_text(94), path);
    return RTERROR;
  }

  // The conditions, in the order of the table's columns.
  zt_char d1[k_diam_len + 1], d2[k_diam_len + 1], conds[k_text_cap];
  diam_cond(rec->diam[1], d1, k_diam_len + 1);
  diam_cond(rec->diam[2], d2, k_diam_len + 1);
  conds[0] = 0;
  txt_node* names = nullptr;
  txt_node* values = nullptr;
  for (int i = 1; i <= f.nfields; i++) {
    const zt_char* name = f.desc[i].name;
    const zt_char* v = nullptr;
    if (zt_strcmp(name, ZT_T("DIAM")) == 0)
      v = d1;
    else if (zt_strcmp(name, ZT_T("RAT")) == 0)
      v = rec->rat;
    else if (zt_strcmp(name, ZT_T("SCH")) == 0)
      v = rec->sch;
    else if (zt_strcmp(name, ZT_T("DIAM2")) == 0 && rec->dia_n > 1 && rec->dia_1 != 2)
      v = d2;
    if (!v) continue;
    names = txt_append(name, names);
    values = txt_append(v, values);
    zt_char part[100];
    zt_snprintf(part, 100, ZT_T(" %s=%s"), name, v);
    zt_strcat_s(conds, k_text_cap, part);
  }
  if (test_mode) acutPrintf(ZT_T("%s %s - %s: %s"), msg_text(89), path, msg_text(1286), conds);

  dbft* t = dbft_new();
  int rc = t ? dbft_load_conds(&f, t, names, values, 0, nullptr, nullptr, nullptr) : RTERROR;
  txt_free(names);
  txt_free(values);
  if (rc != RTNORM || !t->head) {
    acutPrintf(ZT_T("\n%s %s %s %s %s"), msg_text(445), msg_text(93), conds, msg_text(94), path);
    dbf_close(&f);
    dbft_free(t);
    return RTERROR;
  }
  dbf_close(&f);

  zt_char value[256];
  if (dbft_field(value_col, t, value) != RTNORM) {
    zt_char text[k_text_cap];
    zt_snprintf(text, k_text_cap, ZT_T("%s %s %s"), msg_text(445), msg_text(95), value_col);
    acutPrintf(ZT_T("\n%s %s %s"), text, msg_text(94), path);
    if (test_mode) ok_help_2(dcl_id, text, msg_text(94), path, ZT_T("wei-tb_fie"));
    dbft_free(t);
    return RTERROR;
  }
  dbft_free(t);
  double w = zt_strtod(value, nullptr);
  if (test_mode) acutPrintf(ZT_T("%s=%f"), msg_text(1068), w);
  if (w == 0) {
    zt_char text[k_text_cap];
    zt_snprintf(text, k_text_cap, ZT_T("%s %s %s"), msg_text(445), msg_text(1286), conds);
    acutPrintf(ZT_T("\n%s %s %s %s"), text, msg_text(94), path, msg_text(228));
    if (test_mode) ok_help_2(dcl_id, text, path, msg_text(228), ZT_T("wei-tb_par"));
    return RTERROR;
  }
  if (zt_strcmp(ord, ZT_T("1")) == 0)
    w /= 1000;
  else if (studs)
    w *= rec->param[1];
  rec->weight = w;
  return RTNORM;
}
