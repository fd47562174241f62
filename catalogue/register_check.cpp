// The check of a drawing against the project registers, the list of every
// register row for the line and equipment dialogs, and the DIR_N test that
// decides whether the drawing's 3D model report is rewritten.
#include "base/dbf_file.h"
#include "base/dbf_sort.h"
#include "base/dbf_typed.h"
#include "base/dbft.h"
#include "base/list.h"
#include "base/str.h"
#include "cadkit/msgbox.h"
#include "catalogue/registers.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/msg_table.h"
#include "exports/exports.h"

namespace {

const int k_text_cap = 301;
const int k_val_cap = 256;

struct check_kind {
  const zt_char* suffix;   // register file suffix
  const zt_char* key;      // key column of the register
  const zt_char* list_col; // column of the drawing's own list
  const zt_char* out_col;  // column of the result
  const zt_char* help1;
  const zt_char* help2;
  int width;               // characters compared (0: the whole text)
};

void box(int title_msg, const zt_char* path, const zt_char* help) {
  zt_char title[k_text_cap];
  zt_snprintf(title, k_text_cap, ZT_T("%s %s"), msg_text(445), msg_text(title_msg));
  acutPrintf(ZT_T("\n%s %s"), title, path);
  ok_help_1(dcl_id, title, path, help);
}

// The key text as compared: cut to the width and without trailing blanks.
void key_form(const zt_char* src, int width, zt_char* out) {
  zt_strcpy_s(out, k_val_cap, src ? src : ZT_T(""));
  if (width > 0 && zt_strlen(out) > (size_t)width) out[width] = 0;
  rtrim(out);
}

// Reads the register's rows (of the drawing when key is given) into t.
int load_rows(const zt_char* path, dbft* t, const zt_char* key) {
  dbf_file f;
  dbf_file_init(&f);
  if (dbf_open(path, &f, ZT_T("rb")) != DBF_OPEN_OK) return -1;
  int rc = key ? dbft_load_cond(&f, t, ZT_T("FILE"), key, 0, nullptr, nullptr, nullptr) : dbft_load(&f, t);
  dbf_close(&f);
  return rc == RTNORM ? RTNORM : RTERROR;
}

// RTNORM when the register's rows of the drawing agree with its own list.
int rows_agree(dbft* rows, dbf* list, const check_kind& k) {
  int n_list = 0;
  for (list_cell* r = list ? list->head : nullptr; r; r = r->cdr) n_list++;
  if (n_list == 0) return rows->nrec == 0 ? RTNORM : RTERROR;
  if (rows->nrec != n_list) return RTERROR;
  if (rows->nrec >= 2 && dbft_sort(k.key, rows) != RTNORM) return RTERROR;
  txt_node* row = rows->head;
  for (list_cell* r = list->head; r; r = r->cdr, row = row->next) {
    if (!row) return RTERROR;
    list->curr = r;
    rows->curr = row;
    list_cell* v = dbf_field(k.list_col, list);
    if (!v || !v->resval.rstring) return RTERROR;
    zt_char a[k_val_cap], b[k_val_cap], reg[k_val_cap];
    if (dbft_field(k.key, rows, reg, k_val_cap) != RTNORM) return RTERROR;
    key_form(reg, k.width, a);
    key_form(v->resval.rstring, k.width, b);
    if (zt_strcmp(a, b) != 0) return RTERROR;
  }
  return RTNORM;
}

}  // namespace

int check_lin_equ_dwg(dbft* out, short kind) {
  static const check_kind k_kinds[] = {
      {ZT_T("LIN"), ZT_T("LINE"), ZT_T("LCC_1000"), ZT_T("LINE_FILE"), ZT_T("dwg_lin_1"), ZT_T("dwg_lin_2"), 35},
      {ZT_T("EQU"), ZT_T("EQUIP"), ZT_T("EQU_1000"), ZT_T("EQUIP_FILE"), ZT_T("dwg_equ_1"), ZT_T("dwg_equ_2"), 0},
  };
  if ((kind != 1 && kind != 2) || !out || !ldwg_curr) return RTERROR;
  const check_kind& k = k_kinds[kind - 1];
  dbf* list = kind == 1 ? ldwg_curr->l_lin : ldwg_curr->l_equ;
  zt_char key[LDWG_TEXT_CAP], path[k_text_cap];
  if (reg_dwg_key(key, LDWG_TEXT_CAP) != RTNORM) return RTERROR;
  zt_snprintf(path, k_text_cap, ZT_T("%s\\%s%s.DBF"), path_dbf, prj_code, k.suffix);

  dbft* rows = dbft_new();
  if (!rows) return RTERROR;
  int rc = load_rows(path, rows, key);
  if (rc != RTNORM) {
    box(23, path, rc == -1 ? k.help2 : k.help1);
    dbft_free(rows);
    return RTERROR;
  }
  if (rows_agree(rows, list, k) != RTNORM) {
    box(938, path, k.help1);
    dbft_free(rows);
    return RTERROR;
  }
  dbft_free(rows);

  dbft* all = dbft_new();
  if (!all) return RTERROR;
  rc = load_rows(path, all, nullptr);
  if (rc != RTNORM) {
    box(23, path, rc == -1 ? k.help2 : k.help1);
    dbft_free(all);
    return RTERROR;
  }
  for (txt_node* r = all->head; r; r = r->next) {
    all->curr = r;
    zt_char file[k_val_cap];
    if (dbft_field(ZT_T("FILE"), all, file, k_val_cap) == RTNORM && zt_strcmp(file, key) == 0)
      dbft_replace(ZT_T("FILE"), ZT_T(""), all);
  }
  // Both sorts keep the order of equal keys: the key decides, the file
  // orders the rows of one key.
  if (all->nrec >= 2 && (dbft_sort(ZT_T("FILE"), all) != RTNORM || dbft_sort(k.key, all) != RTNORM)) {
    dbft_free(all);
    return RTERROR;
  }
  txt_node* exclude = txt_append(k.out_col, nullptr);
  rc = RTNORM;
  for (txt_node* r = all->head; r && rc == RTNORM; r = r->next) {
    all->curr = r;
    zt_char kv[k_val_cap], file[k_val_cap], joined[2 * k_val_cap + 2];
    if (dbft_append_blank(out) != RTNORM || dbft_copy_rec(out, all, exclude) != RTNORM ||
        dbft_field(k.key, all, kv, k_val_cap) != RTNORM || dbft_field(ZT_T("FILE"), all, file, k_val_cap) != RTNORM) {
      rc = RTERROR;
      break;
    }
    zt_snprintf(joined, 2 * k_val_cap + 2, ZT_T("%s\t%s"), kv, file);
    rc = dbft_replace(k.out_col, joined, out);
  }
  txt_free(exclude);
  dbft_free(all);
  return rc;
}

int check_dir_n() {
  zt_char key[LDWG_TEXT_CAP], path[k_text_cap];
  int listed = 0;
  if (reg_dwg_key(key, LDWG_TEXT_CAP) == RTNORM) {
    zt_snprintf(path, k_text_cap, ZT_T("%s\\DIR_N.DBF"), path_dbf);
    dbft* t = dbft_new();
    if (t && load_rows(path, t, key) == RTNORM && t->nrec > 0) listed = 1;
    dbft_free(t);
  }
  if (!listed) zt1_write();
  return RTNORM;
}
