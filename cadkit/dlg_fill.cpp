// Fillers of list and popup tiles from text tables, typed tables and
// backslash lists.
#include "base/dbf_sort.h"
#include "base/str.h"
#include "cadkit/dlg.h"

namespace {

// Turns table rows or a backslash list into the lines of a dialog tile, then sets the tile's
// value. Each filler checks its input and builds all texts in a row_list before it starts the
// tile's list, so bad input leaves the tile as it was. The popup fillers read the wanted row from
// idx and leave the table's curr on it, or on the first row. The list fillers for text tables
// clear curr instead, as their rows may be sorted.
const size_t k_row_cap = DLG_ROW_CAP;  // a shown row: 200 characters

// A text list built in order, its tail kept so that long tables fill in
// one pass.
struct row_list {
  txt_node* head = nullptr;
  txt_node* tail = nullptr;
  // Set when a row could not be made. The builders do not test it; fill_tile refuses the
  // incomplete list later.
  bool failed = false;
  void add(const zt_char* text) {
    txt_node* n = txt_append(text, nullptr);
    if (!n) {
      failed = true;
      return;
    }
    if (tail)
      tail->next = n;
    else
      head = n;
    tail = n;
  }
  ~row_list() { txt_free(head); }
};

// Appends text to a row of capacity k_row_cap; what does not fit is cut (a
// shown row holds at most 200 characters).
void row_cat(zt_char* row, const zt_char* text) {
  // One place is kept for the end mark, so a full row takes nothing more and stays terminated.
  size_t n = zt_strlen(row);
  for (; *text && n + 1 < k_row_cap; text++) row[n++] = *text;
  row[n] = 0;
}

// Fills the tile with the rows: a new list, the rows in order.
int fill_tile(ads_hdlg dlg, const zt_char* key, row_list& rows) {
  // Must come before LIST_NEW, which drops the tile's present rows.
  if (rows.failed) return RTERROR;
  ads_start_list(dlg, key, LIST_NEW, 0);
  for (const txt_node* n = rows.head; n; n = n->next) ads_add_list(n->txt ? n->txt : ZT_T(""));
  ads_end_list();
  return RTNORM;
}

int sort_rows(row_list& rows, short sort) {
  if (sort <= 0 || !rows.head) return RTNORM;
  txt_node* sorted = sort_t(ZT_T("S"), 0, rows.head);
  if (!sorted) return RTERROR;
  rows.head = sorted;
  // The old tail may now stand anywhere in the list. With tail null, a further add would replace
  // head, so sorting has to come after the last add.
  rows.tail = nullptr;
  return RTNORM;
}

// Null, or a text that does not start with a number, gives 0, the first row. A negative number
// matches no row, and popup_finish then resets the index to "0".
long index_of(const zt_char* idx) { return idx ? zt_strtol(idx, nullptr, 10) : 0; }

// The text-table part of the popup and list fillers: the rows' texts from
// the field positions. Returns RTNORM with the remembered row, or RTERROR
// after its line.
enum row_form { ONE_FIELD, FIELDS_BLANK, FIELDS_TAB };

// All field names are looked up before the first row is built. want is compared with the 0-based
// row number, and -1 asks for no row. hit is written just on a match, so the caller must set it to
// null first.
int dbft_rows(dbft* t, const txt_node* fields, row_form form, long want, row_list& rows, txt_node** hit) {
  int pos[DBF_MAX_FIELDS + 1];
  int nf = 0;
  for (const txt_node* f = fields; f; f = f->next) {
    int p = dbft_field_pos(t, f->txt ? f->txt : ZT_T(""));
    if (!p) {
      acutPrintf(ZT_T("\nfield_name=%s is missing"), f->txt ? f->txt : ZT_T(""));
      return RTERROR;
    }
    // Names beyond DBF_MAX_FIELDS are still checked for existence but add nothing to the rows.
    if (nf < DBF_MAX_FIELDS) pos[nf++] = p;
  }
  long i = 0;
  for (txt_node* r = t->head; r; r = r->next, i++) {
    zt_char row[k_row_cap];
    row[0] = 0;
    for (int k = 0; k < nf; k++) {
      txt_node* v = dbft_value_node(r, pos[k]);
      row_cat(row, v && v->txt ? v->txt : ZT_T(""));
      // For the values A and B, FIELDS_BLANK gives A, tab, blank, B, blank, while FIELDS_TAB gives
      // A, tab, B.
      if (form == FIELDS_BLANK) {
        if (nf > 1 && k + 1 < nf) row_cat(row, ZT_T("\t"));
        row_cat(row, ZT_T(" "));
      } else if (form == FIELDS_TAB && k + 1 < nf) {
        row_cat(row, ZT_T("\t"));
      }
    }
    // A row without text is added too, so that the shown index stays equal to the table's row
    // number.
    rows.add(row);
    if (i == want) *hit = r;
  }
  return RTNORM;
}

// The steps the popup fillers share after the rows are built.
int popup_finish(ads_hdlg dlg, const zt_char* key, zt_char* idx, row_list& rows, bool found) {
  if (fill_tile(dlg, key, rows) != RTNORM) return RTERROR;
  // An index past the end, such as "7" for three rows, becomes "0" to agree with curr, which the
  // callers have put on the first row. idx needs room for two characters.
  if (!found && idx) {
    idx[0] = ZT_T('0');
    idx[1] = 0;
  }
  return ads_set_tile(dlg, key, idx ? idx : ZT_T("0")) == RTNORM ? RTNORM : RTERROR;
}

// The checks every text-table filler makes first: RTNORM to go on.
int dbft_checks(dbft* t, const zt_char* empty) {
  if (!t) {
    acutPrintf(ZT_T("\n%s"), empty ? empty : ZT_T(""));
    return RTERROR;
  }
  // An empty table is reported but not refused; the tile then gets an empty list.
  if (!t->head) acutPrintf(ZT_T("\n%s %s"), empty ? empty : ZT_T(""), t->name);
  return RTNORM;
}

int dbft_popup(ads_hdlg dlg, dbft* t, const txt_node* fields, row_form form, const zt_char* key, zt_char* idx) {
  row_list rows;
  txt_node* hit = nullptr;
  if (dbft_rows(t, fields, form, index_of(idx), rows, &hit) != RTNORM) return RTERROR;
  // Moved before the tile is filled, so curr has changed even when popup_finish fails. It is null
  // for an empty table.
  t->curr = hit ? hit : t->head;
  return popup_finish(dlg, key, idx, rows, hit != nullptr);
}

}  // namespace

int def_popup(ads_hdlg dlg, dbft* t, const zt_char* field, const zt_char* key, zt_char* idx, const zt_char* empty) {
  if (dbft_checks(t, empty) != RTNORM) return RTERROR;
  if (!field) {
    acutPrintf(ZT_T("\n** ERROR: field_name=NULL in def_popup"));
    return RTERROR;
  }
  // A one-node list on the stack lets dbft_rows serve a single field. The list is read and not
  // freed there.
  txt_node one = {const_cast<zt_char*>(field), nullptr, nullptr};
  return dbft_popup(dlg, t, &one, ONE_FIELD, key, idx);
}

int def_list_popup_dbft(ads_hdlg dlg, dbft* t, const txt_node* fields, const zt_char* key, zt_char* idx,
                        const zt_char* empty) {
  if (dbft_checks(t, empty) != RTNORM) return RTERROR;
  if (!fields) {
    acutPrintf(ZT_T("\n** ERROR: fields==NULL in def_list_popup_dbft()"));
    return RTERROR;
  }
  return dbft_popup(dlg, t, fields, FIELDS_BLANK, key, idx);
}

int def_list_dbft(ads_hdlg dlg, dbft* t, const zt_char* field, const zt_char* key, short sort, const zt_char* empty) {
  if (dbft_checks(t, empty) != RTNORM) return RTERROR;
  if (!field) {
    acutPrintf(ZT_T("\n** ERROR: field_name=NULL in def_list_dbft"));
    return RTERROR;
  }
  txt_node one = {const_cast<zt_char*>(field), nullptr, nullptr};
  row_list rows;
  txt_node* hit = nullptr;
  if (dbft_rows(t, &one, ONE_FIELD, -1, rows, &hit) != RTNORM) return RTERROR;
  // Once sorted, a shown index no longer tells the table's row, so no row is kept as current.
  t->curr = nullptr;
  if (sort_rows(rows, sort) != RTNORM || fill_tile(dlg, key, rows) != RTNORM) return RTERROR;
  return ads_set_tile(dlg, key, ZT_T("")) == RTNORM ? RTNORM : RTERROR;
}

int def_listfm_dbft(ads_hdlg dlg, dbft* t, const txt_node* fields, const zt_char* key, short sort,
                    const txt_node* idx_list, const zt_char* empty) {
  if (dbft_checks(t, empty) != RTNORM) return RTERROR;
  if (!fields) {
    acutPrintf(ZT_T("\n** ERROR: field_list=NULL in def_listfm_dbft"));
    return RTERROR;
  }
  row_list rows;
  txt_node* hit = nullptr;
  if (dbft_rows(t, fields, FIELDS_TAB, -1, rows, &hit) != RTNORM) return RTERROR;
  t->curr = nullptr;
  if (sort_rows(rows, sort) != RTNORM || fill_tile(dlg, key, rows) != RTNORM) return RTERROR;
  int rc = RTNORM;
  // One call per index, for a tile with several chosen rows. A refused index does not stop the
  // rest but makes the result RTERROR.
  for (const txt_node* i = idx_list; i; i = i->next)
    if (ads_set_tile(dlg, key, i->txt ? i->txt : ZT_T("")) != RTNORM) rc = RTERROR;
  return rc;
}

int def_popup_dbf(ads_hdlg dlg, dbf* t, const zt_char* field, int start, int len, const zt_char* key, zt_char* idx,
                  const zt_char* empty) {
  if (!t) {
    acutPrintf(ZT_T("\n%s"), empty ? empty : ZT_T(""));
    return RTERROR;
  }
  if (!t->head) acutPrintf(ZT_T("\n%s"), empty ? empty : ZT_T(""));
  if (!field) {
    acutPrintf(ZT_T("** ERROR: field_name=NULL in def_popup_dbf"));
    return RTERROR;
  }
  int pos = dbf_field_pos(t, field);
  if (!pos) {
    acutPrintf(ZT_T("\nfield_name=%s is missing"), field);
    return RTERROR;
  }
  if (t->types[pos] != RTSTR) {
    acutPrintf(ZT_T("\nfield_name=%s is not string type:%d-"), field, (int)t->types[pos]);
    return RTERROR;
  }
  long want = index_of(idx), i = 0;
  row_list rows;
  list_cell* hit = nullptr;
  for (list_cell* r = t->head; r; r = r->cdr, i++) {
    // Field positions count from 1, as 0 means a missing field, while list_nth counts from 0.
    list_cell* v = list_nth(pos - 1, r->car);
    zt_char row[k_row_cap];
    row[0] = 0;
    if (v && v->resval.rstring && start >= 1) {
      const zt_char* s = v->resval.rstring;
      size_t n = zt_strlen(s);
      size_t from = (size_t)start - 1;
      size_t w = 0;
      // start counts from 1, and a len of 0 or less means up to the end. With start 3 and len 2,
      // ABCDEF gives from = 2 and k = 2 and 3, so the row is CD. A start past the end gives an
      // empty row.
      for (size_t k = from; k < n && (len <= 0 || k < from + (size_t)len) && w + 1 < k_row_cap; k++) row[w++] = s[k];
      row[w] = 0;
    }
    rows.add(row);
    if (i == want) hit = r;
  }
  t->curr = hit ? hit : t->head;
  return popup_finish(dlg, key, idx, rows, hit != nullptr);
}

int def_list_str(ads_hdlg dlg, const zt_char* key, const zt_char* list, const zt_char* value) {
  if (!list) {
    acutPrintf(ZT_T("\nlist==NULL"));
    return RTERROR;
  }
  row_list rows;
  int items = 0;
  zt_char item[k_row_cap];
  size_t w = 0;
  for (const zt_char* p = list; *p && items < DLG_LIST_ITEMS; p++) {
    if (*p == ZT_T('\\')) {
      item[w] = 0;
      rows.add(item);
      items++;
      w = 0;
    } else if (w + 1 < k_row_cap) {
      item[w++] = *p;
    }
  }
  if (fill_tile(dlg, key, rows) != RTNORM) return RTERROR;
  return ads_set_tile(dlg, key, value ? value : ZT_T("")) == RTNORM ? RTNORM : RTERROR;
}
