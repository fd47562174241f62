// The P&ID data window: one record of the P&ID module's lists shown as
// field and value rows.
#include "base/str.h"
#include "cadkit/list_view.h"
#include "cadkit/msgbox.h"
#include "records/globals.h"
#include "records/msg_table.h"
#include "routing/doc_link.h"

namespace {

// Looks up a record in one of the project's DBF lists and shows it turned on its side, a row per
// field. krm_data_win takes the file and the key field from the type, loads the rows selected by
// the value and hands them to record_rows, which builds the two-column table for the list window.
// The file is opened only once the type is accepted; after that the file and the loaded rows are
// released at the single exit at the end.
const size_t k_text_cap = 512;

// The record table "t_rec": one row per field of the loaded table, in its
// field order, with the values of its first row.
dbft* record_rows(dbft* rows) {
  dbft* rec = dbft_new();
  if (!rec) return nullptr;
  zt_strcpy_s(rec->name, DBF_PATH_CAP, ZT_T("t_rec"));
  if (dbft_define(rec, ZT_T("FIELD"), ZT_T("VALUE"), ZT_T("")) != RTNORM) return dbft_free(rec);
  txt_node* row = rows->head;
  // Fields are counted from 1 here, so nf itself is included.
  for (int i = 1; i <= rows->nf; i++) {
    txt_node* v = dbft_value_node(row, i);
    // A field without a value still gets its row, with an empty text.
    if (dbft_append_blank(rec) != RTNORM || dbft_replace(ZT_T("FIELD"), rows->names[i], rec) != RTNORM ||
        dbft_replace(ZT_T("VALUE"), v && v->txt ? v->txt : ZT_T(""), rec) != RTNORM)
      return dbft_free(rec);
  }
  return rec;
}

}  // namespace

int krm_data_win(const zt_char* value_in, const zt_char* type_in) {
  zt_char value[k_text_cap], type[k_text_cap];
  // Copied because the trimming below works in place; a text that does not fit, terminator
  // included, is refused and not cut.
  if (zt_strcpy_s(value, k_text_cap, value_in ? value_in : ZT_T("")) != 0 ||
      zt_strcpy_s(type, k_text_cap, type_in ? type_in : ZT_T("")) != 0)
    return RTERROR;
  rtrim(value);
  ltrim(value);
  rtrim(type);
  ltrim(type);

  zt_char path[2 * ZT_PATH_CAP], label[k_text_cap];
  const zt_char* key;
  // A nozzle is shown through the equipment list: the type "NOZ1" opens the same file as "EQU".
  if (zt_strcmp(type, ZT_T("EQU")) == 0 || zt_strncmp(type, ZT_T("NOZ"), 3) == 0) {
    zt_snprintf(path, 2 * ZT_PATH_CAP, ZT_T("%s\\DBF_D\\%sEQU.DBF"), path_prj, prj_code);
    key = ZT_T("EQUIP");
    zt_snprintf(label, k_text_cap, ZT_T("%s:"), msg_text(187));
  } else if (zt_strcmp(type, ZT_T("LINE")) == 0) {
    zt_snprintf(path, 2 * ZT_PATH_CAP, ZT_T("%s\\DBF_D\\%sLIN.DBF"), path_prj, prj_code);
    key = ZT_T("LINE");
    zt_snprintf(label, k_text_cap, ZT_T("%s"), msg_text(49));
  } else if (!type[0]) {
    ok_help_1(dcl_id, msg_text(446), msg_text(1287), ZT_T("krm_link0"));
    acutPrintf(ZT_T("\n%s - %s"), msg_text(1287), value);
    return RTERROR;
  } else {
    // Any other type names its list itself: the project code "P1" and the type "PMP" give
    // P1PMP.DBF, searched by TAG.
    zt_snprintf(path, 2 * ZT_PATH_CAP, ZT_T("%s\\DBF_D\\%s%s.DBF"), path_prj, prj_code, type);
    key = ZT_T("TAG");
    zt_snprintf(label, k_text_cap, ZT_T("Tag:"));
  }

  zt_char title[k_text_cap];
  dbf_file f;
  dbf_file_init(&f);
  if (dbf_open(path, &f, ZT_T("rb")) != DBF_OPEN_OK) {
    zt_snprintf(title, k_text_cap, ZT_T("%s %s"), msg_text(445), msg_text(23));
    acutPrintf(ZT_T("\n%s %s"), title, path);
    ok_1(dcl_id, title, path);
    return RTERROR;
  }
  acutPrintf(ZT_T("%s%s"), msg_text(89), path);
  // Stays RTERROR unless the window is reached, so a failed load, an empty result and a record
  // table that could not be built all return it.
  int rc = RTERROR;
  dbft* rows = dbft_new();
  int load = rows ? dbft_load_cond(&f, rows, key, value, 0, nullptr, nullptr, nullptr) : RTERROR;
  if (load != RTNORM) {
    zt_snprintf(title, k_text_cap, ZT_T("%s %s %s=%s"), msg_text(445), msg_text(93), msg_text(1286), key);
    acutPrintf(ZT_T("\n%s %s"), title, path);
    ok_help_1(dcl_id, title, path, ZT_T("krm_link3"));
  } else if (!rows->head) {
    ok_help_1(dcl_id, msg_text(446), msg_text(802), ZT_T("krm_link1"));
    acutPrintf(ZT_T("\n%s - %s %s"), msg_text(802), label, value);
  } else if (dbft* rec = record_rows(rows)) {
    txt_node* fields = txt_append(ZT_T("FIELD"), nullptr);
    fields = txt_append(ZT_T("VALUE"), fields);
    rc = dlg_list_table(ZT_T("win_list_60"), rec, fields, 0, path, msg_text(803), ZT_T("krm_data"), nullptr,
                        nullptr);
    txt_free(fields);
    dbft_free(rec);
  }
  dbf_close(&f);
  dbft_free(rows);
  return rc;
}
