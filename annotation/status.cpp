// Line and equipment status: the drawing's items listed with their status
// text (group ST), marked rows given a status of the project's status
// table, the changed statuses written back on acceptance.
#include "annotation/annotation.h"
#include "annotation/msel.h"
#include "annotation/status.h"
#include "base/dbf_file.h"
#include "base/dbf_sort.h"
#include "base/dbf_typed.h"
#include "base/dbft.h"
#include "base/list.h"
#include "base/str.h"
#include "cadkit/msgbox.h"
#include "cadkit/xdata.h"
#include "catalogue/line_list.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/msg_table.h"

namespace {

#define ST_TEXT_CAP 300
#define ST_WIDTH 10  // a status text

const zt_char* cell_text(const zt_char* name, dbf* t) {
  list_cell* c = dbf_field(name, t);
  return c && c->restype != RTNONE && c->resval.rstring ? c->resval.rstring : nullptr;
}

// A status as the work table holds it: at most 10 characters.
void st_cut(const zt_char* s, zt_char* out) {
  zt_strcpy_s(out, ST_WIDTH + 1, s ? s : ZT_T(""));
}

// Writes the status into the item's group ST (added when it lacks one).
int st_write(const ads_name ent, const zt_char* st) {
  // The value is a pair under the application name: "ST", then the text. Both lists are checked
  // together, so when one fails the other is still freed.
  list_cell* spec = build_list(1001, app_zt, 0);
  list_cell* items = build_list(1000, ZT_T("ST"), 1000, st, 0);
  if (!spec || !items) {
    list_free(spec);
    list_free(items);
    return RTERROR;
  }
  // From here items belongs to spec, and freeing spec frees both.
  spec = list_append_sub(items, spec);
  int rc = xdata_put_add(ent, spec);
  list_free(spec);
  return rc;
}

// The work table from the index, in index order, then sorted on NAME.
int fill_table(bool equ, dbf* index) {
  // Overwrites the pointer, so status_cmd calls msel_clear before. A table left half filled by an
  // error is freed by the msel_clear after.
  msel_table = dbft_new();
  if (!msel_table || dbft_define(msel_table, ZT_T("NAME"), ZT_T("STATUS"), ZT_T("LY"), ZT_T("")) != RTNORM)
    return RTERROR;
  zt_strcpy_s(msel_table->name, DBF_PATH_CAP, ZT_T("tlist"));
  for (index->curr = index->head; index->curr; index->curr = index->curr->cdr) {
    const zt_char* ly = cell_text(ZT_T("8"), index);
    const zt_char* src = cell_text(equ ? ZT_T("EQU_1000") : ZT_T("LCC_1000"), index);
    zt_char name[ST_TEXT_CAP], st[ST_WIDTH + 1];
    zt_strcpy_s(name, ST_TEXT_CAP, src ? src : ZT_T(""));
    // Names are cut or filled to one width so that the list's columns line up: equipment text of
    // 30 characters keeps 25, one of 10 gets 15 blanks.
    int w = equ ? 25 : gen_def.w.line;
    if ((int)zt_strlen(name) > w) name[w] = 0;
    str_pad(name, ST_TEXT_CAP, w);
    st_cut(cell_text(ZT_T("ST_1000"), index), st);
    // A row without a layer fails the whole table, because LY is the key by which write_back finds
    // the item again.
    if (!ly || dbft_append_blank(msel_table) != RTNORM || dbft_replace(ZT_T("NAME"), name, msel_table) != RTNORM ||
        dbft_replace(ZT_T("STATUS"), st, msel_table) != RTNORM || dbft_replace(ZT_T("LY"), ly, msel_table) != RTNORM)
      return RTERROR;
  }
  index->curr = index->head;
  if (msel_table->nrec > 0 && dbft_sort(ZT_T("NAME"), msel_table) != RTNORM) return RTERROR;
  return RTNORM;
}

// Each row's status into its own item, found by its layer (one per item),
// where it differs from the item's status (in its cut form). 1 when
// something was written.
int write_back(dbf* index) {
  int changed = 0;
  for (msel_table->curr = msel_table->head; msel_table->curr; msel_table->curr = msel_table->curr->next) {
    zt_char ly[ST_TEXT_CAP], st[ST_TEXT_CAP], old[ST_WIDTH + 1];
    if (dbft_field(ZT_T("LY"), msel_table, ly, ST_TEXT_CAP) != RTNORM ||
        dbft_field(ZT_T("STATUS"), msel_table, st, ST_TEXT_CAP) != RTNORM)
      continue;
    for (index->curr = index->head; index->curr; index->curr = index->curr->cdr) {
      const zt_char* l = cell_text(ZT_T("8"), index);
      if (!l || zt_strcmp(l, ly) != 0) continue;
      // The item's status is cut like the row's before comparing. An item with "IN FABRICATION"
      // shows "IN FABRICA"; compared uncut it would differ, and the short text would be written
      // over an untouched item.
      st_cut(cell_text(ZT_T("ST_1000"), index), old);
      if (zt_strcmp(old, st) != 0) {
        // Group -1 is the item's entity name; the type is checked before rlname is read. Only a
        // successful write counts as a change.
        list_cell* e = dbf_field(ZT_T("-1"), index);
        if (e && (e->restype == RTENAME || e->restype == -1) && st_write(e->resval.rlname, st) == RTNORM) changed = 1;
      }
      break;
    }
  }
  index->curr = index->head;
  msel_table->curr = msel_table->head;
  return changed;
}

}  // namespace

int status_rows_set(const zt_char* status) {
  if (!msel_table) return RTERROR;
  int rc = RTNORM;
  msel_table->curr = msel_table->head;
  long pos = 0;
  for (const txt_node* i = msel_idx; i && msel_table->curr && rc == RTNORM; i = i->next) {
    zt_char p[24];
    // Steps to the marked position as msel_set_field does: with marks "0" and "2" row 0 is
    // written, row 1 passed, row 2 written. A mark beyond the last row ends the loop with RTNORM.
    for (;;) {
      zt_snprintf(p, 24, ZT_T("%ld"), pos);
      if (!msel_table->curr || zt_strcmp(p, i->txt ? i->txt : ZT_T("")) == 0) break;
      msel_table->curr = msel_table->curr->next;
      pos++;
    }
    if (msel_table->curr && dbft_replace(ZT_T("STATUS"), status, msel_table) != RTNORM) rc = RTERROR;
  }
  msel_table->curr = msel_table->head;
  return rc;
}

int status_cmd(const zt_char* kind) {
  if (!kind || !ldwg_curr) return RTERROR;
  bool equ = zt_strcmp(kind, ZT_T("EQU")) == 0;
  // Any other kind does nothing and still counts as done.
  if (!equ && zt_strcmp(kind, ZT_T("LIN")) != 0) return RTNORM;
  dbf* index = equ ? ldwg_curr->l_equ : ldwg_curr->l_lin;
  if (!index || !index->head) {
    ok_1(dcl_id, msg_text(448), msg_text(equ ? 255 : 427));
    return RTNORM;
  }
  zt_char path[DBF_PATH_CAP], title[ST_TEXT_CAP * 2];
  // With prj_code "P1" the file is P1EST.DBF for equipment and P1LST.DBF for lines, in path_dbf.
  zt_snprintf(path, DBF_PATH_CAP, ZT_T("%s\\%sST%s.DBF"), path_dbf, prj_code, equ ? ZT_T("E") : ZT_T("L"));
  dbf_file f;
  if (dbf_open(path, &f, ZT_T("rb")) != DBF_OPEN_OK) {
    zt_snprintf(title, ST_TEXT_CAP * 2, ZT_T("%s %s"), msg_text(445), msg_text(23));
    ok_1(dcl_id, title, path);
    acutPrintf(ZT_T("\n%s %s"), title, path);
    return RTNORM;
  }
  acutPrintf(ZT_T("%s%s"), msg_text(89), path);
  dbft* st_tab = dbft_new();
  // The file is closed before the result is looked at, so each way out from here leaves it closed.
  int rc = st_tab && dbft_load(&f, st_tab) == RTNORM ? RTNORM : RTERROR;
  dbf_close(&f);
  if (rc != RTNORM) {
    acutPrintf(ZT_T("\n%s %s"), msg_text(219), path);
    dbft_free(st_tab);
    return RTNORM;
  }
  // Without rows there is no status to offer, so the command ends before the dialog.
  if (st_tab->nrec <= 0) {
    zt_snprintf(title, ST_TEXT_CAP * 2, ZT_T("%s %s"), msg_text(447), path);
    int m = equ ? 1085 : 1086;
    acutPrintf(ZT_T("\n%s\n%s"), title, msg_text(m));
    ok_help_1(dcl_id, title, msg_text(m), equ ? ZT_T("err_ste") : ZT_T("err_stl"));
    dbft_free(st_tab);
    return RTNORM;
  }
  msel_clear();
  // The chain stops at the first failure: no dialog without a full table, no writing unless the
  // dialog returns RTNORM, no rebuilding unless an item was written. The rebuild comes last
  // because write_back still walks index.
  if (fill_table(equ, index) == RTNORM && dlg_status_el(equ ? 1 : 2, st_tab) == RTNORM && write_back(index)) {
    if (equ) equ_index_build();
    else line_list_refresh();
  }
  msel_clear();
  dbft_free(st_tab);
  return RTNORM;
}
