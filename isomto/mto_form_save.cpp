// The save of an accepted material-list form: the header drawing and its
// switch into the settings record and the MTO_HD settings row, then every
// record of the form table rewritten in place from the edited fields.
#include "annotation/ann_setup.h"
#include "base/dbfe.h"
#include "base/list.h"
#include "base/str.h"
#include "cadkit/dlg.h"
#include "cadkit/msgbox.h"
#include "isomto/mto_form_edit.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

const size_t k_val_cap = 256;
const size_t k_msg_cap = DBF_PATH_CAP + 100;

// The fields the save reads and writes.
txt_node* field_names() {
  txt_node* l = nullptr;
  for (const zt_char* n : {ZT_T("FIELD_N"), (const zt_char*)gen_def.des_col, ZT_T("WORI"), ZT_T("NLINE"), ZT_T("PINI"),
                           ZT_T("WSEL"), ZT_T("POS"), ZT_T("GRP"), ZT_T("PRE"), ZT_T("POST"), ZT_T("CSEP"), ZT_T("OK")})
    l = txt_append(n, l);
  return l;
}

// The selected field of the FIELD_N (NULL: the field is not selected).
txt_node* selected_of(dbft* sel, const zt_char* field_n) {
  zt_char v[k_val_cap];
  for (txt_node* r = sel->head; r; r = r->next)
    if (mtof_text(sel, r, ZT_T("FIELD_N"), v, k_val_cap) == RTNORM && zt_strcmp(v, field_n) == 0) return r;
  return nullptr;
}

// The nine values of one record of the form table.
int record_put(dbfe* t, dbft* sel) {
  zt_char field_n[k_val_cap], v[k_val_cap];
  if (dbfe_field(ZT_T("FIELD_N"), t, field_n) != RTNORM) return RTERROR;
  ltrim(field_n);
  rtrim(field_n);
  static const zt_char* const copied[] = {ZT_T("NLINE"), ZT_T("PINI"), ZT_T("WSEL"), ZT_T("POS"),
                                         ZT_T("GRP"),   ZT_T("PRE"),  ZT_T("POST"), ZT_T("CSEP")};
  txt_node* row = selected_of(sel, field_n);
  if (row) {
    txt_node* was = sel->curr;
    sel->curr = row;
    int rc = RTNORM;
    for (const zt_char* f : copied)
      if (rc == RTNORM && (dbft_field(f, sel, v) != RTNORM || dbfe_replace(f, v, t) != RTNORM)) rc = RTERROR;
    sel->curr = was;
    return rc == RTNORM ? dbfe_replace(ZT_T("OK"), ZT_T("Y"), t) : RTERROR;
  }
  // An available field: its own width and the values of an unused column.
  if (dbfe_field(ZT_T("WORI"), t, v) != RTNORM) return RTERROR;
  const struct {
    const zt_char* field;
    const zt_char* value;
  } parts[] = {{ZT_T("NLINE"), ZT_T("1")}, {ZT_T("PINI"), ZT_T(" 1")}, {ZT_T("WSEL"), v},
               {ZT_T("POS"), ZT_T("  ")},  {ZT_T("OK"), ZT_T(" ")},    {ZT_T("GRP"), ZT_T("   ")},
               {ZT_T("PRE"), ZT_T(" ")},   {ZT_T("POST"), ZT_T(" ")},  {ZT_T("CSEP"), ZT_T(" ")}};
  for (const auto& p : parts)
    if (dbfe_replace(p.field, p.value, t) != RTNORM) return RTERROR;
  return RTNORM;
}

int form_write(short kind_code, dbft* sel) {
  zt_char path[DBF_PATH_CAP];
  mto_form_path(kind_code, path, DBF_PATH_CAP);
  dbfe* t = dbfe_new();
  txt_node* names = field_names();
  if (!t || !names) {
    dbfe_free(t);
    txt_free(names);
    return RTERROR;
  }
  int rc = dbfe_read(path, nullptr, ZT_T("rb+"), names, t);
  dbf_close(&t->file);
  txt_free(names);
  zt_char text[k_msg_cap];
  if (rc != RTNORM) {
    zt_snprintf(text, k_msg_cap, ZT_T("%s %s"), msg_text(23), path);
    acutPrintf(ZT_T("\n%s %s"), msg_text(445), text);
    ok_2(dcl_id, msg_text(446), text, msg_text(478));
    dbfe_free(t);
    return RTERROR;
  }
  if (t->nrows < MTO_FORM_MAX) {
    zt_snprintf(text, k_msg_cap, ZT_T("%s %s"), msg_text(522), path);
    ok_help_1(dcl_id, msg_text(446), text, ZT_T("err_mto_1"));
    dbfe_free(t);
    return RTERROR;
  }
  for (t->curr = t->head; t->curr && rc == RTNORM; t->curr = t->curr->next) rc = record_put(t, sel);
  if (rc == RTNORM) rc = dbfe_write(path, t, nullptr, nullptr, ZT_T(""), 1);
  dbfe_free(t);
  return rc == RTNORM ? RTNORM : RTERROR;
}

}  // namespace

int mtoform_save(short kind_code, mto_def* set, mtoform_state* st, dbft* header_list, const zt_char* header_idx,
                 const zt_char* header_switch) {
  if (!set || !st || !st->sel) return RTERROR;
  // The header setting changes in memory first, whatever follows.
  zt_char name[k_val_cap];
  if (header_list && popup_val(header_list, header_idx, ZT_T("NAME"), name) == RTNORM) {
    rtrim(name);
    if (zt_strlen(name) >= sizeof set->mto_hd / sizeof set->mto_hd[0]) return RTERROR;
    zt_strcpy_s(set->mto_hd, sizeof set->mto_hd / sizeof set->mto_hd[0], name);
  }
  set->mto_hd_n = (short)zt_strtol(header_switch ? header_switch : ZT_T("0"), nullptr, 10);
  const zt_char* prefix = kind_code == 2 ? ZT_T("SPL_") : ZT_T("ISO_");
  zt_char code[16], rows_prefix[16];
  zt_snprintf(code, 16, ZT_T("%sMTO_HD"), prefix);
  zt_snprintf(rows_prefix, 16, ZT_T("%sMTO_"), prefix);
  const ann_set_row row = {code, set->mto_hd, 1, set->mto_hd_n, 0, 0};
  if (ann_set_rows_write(rows_prefix, &row, 1) != RTNORM) return RTERROR;
  return form_write(kind_code, st->sel);
}
