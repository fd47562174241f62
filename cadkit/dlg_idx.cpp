// Translating between a list or popup tile's value (the 0-based index of the
// shown row, as text) and the row's value.
#include "base/str.h"
#include "cadkit/dlg.h"

namespace {

// Searches a table or backslash list for a value and writes the 0-based position of the match as
// text, or goes from such an index back to the value. A search without a match writes "0" if it
// fits and still returns RTERROR, so a caller can show the first row and know that nothing
// matched. In tables, a match also moves curr to its row. An index too long for its buffer leaves
// an empty text: 12 does not fit in two characters, as the end mark needs the third.
int put_index(zt_char* out, size_t cap, long i) {
  if (!out || cap == 0) return RTERROR;
  int n = zt_snprintf(out, cap, ZT_T("%ld"), i);
  if (n < 0 || (size_t)n >= cap) {
    out[0] = 0;
    return RTERROR;
  }
  return RTNORM;
}

int not_found(zt_char* out, size_t cap) {
  put_index(out, cap, 0);
  return RTERROR;
}

// The 0-based index of a text; -1 for a text that is not a whole number.
long read_index(const zt_char* idx) {
  if (!idx) return -1;
  zt_char* end = nullptr;
  long v = zt_strtol(idx, &end, 10);
  if (end == idx) return -1;
  while (*end == ZT_T(' ')) end++;
  // Trailing blanks are accepted, other text is not: "3 " gives 3 and "3a" gives -1. "-2" gives
  // -2, so callers test for less than 0, not for -1.
  return *end ? -1 : v;
}

// A value too long for out leaves it empty, where popup_val keeps the old text.
int copy_out(zt_char* out, size_t cap, const zt_char* v) {
  if (zt_strcpy_s(out, cap, v ? v : ZT_T("")) != 0) {
    out[0] = 0;
    return RTERROR;
  }
  return RTNORM;
}

// The text cell of a typed table's row for a text field; NULL after the
// line that says why.
list_cell* text_cell(dbf* t, list_cell* row, int pos, const zt_char* field) {
  // The type is tested row by row, so a field of another type goes unreported while the table is
  // empty.
  if (t->types[pos] != RTSTR) {
    acutPrintf(ZT_T("\nfield_name=%s is not string type:%d-"), field, (int)t->types[pos]);
    return nullptr;
  }
  list_cell* v = list_nth(pos - 1, row->car);
  if (!v || !v->resval.rstring) {
    acutPrintf(ZT_T("\nlp->lval.rstring == NULL"));
    return nullptr;
  }
  return v;
}

int idx_dbf(dbf* t, const zt_char* field, const zt_char* value, zt_char* out, size_t cap, bool prefix) {
  if (!t || !field || !value || !out) return RTERROR;
  int pos = dbf_field_pos(t, field);
  if (!pos) {
    acutPrintf(ZT_T("\nfield_name=%s is missing"), field);
    return RTERROR;
  }
  size_t vlen = zt_strlen(value);
  long i = 0;
  for (list_cell* r = t->head; r; r = r->cdr, i++) {
    list_cell* v = text_cell(t, r, pos, field);
    // A row without text ends the search with out and curr as they were, even if a later row would
    // match.
    if (!v) return RTERROR;
    // With prefix, the value AB matches ABC, and an empty value matches the first row. Without it
    // the whole texts must be equal.
    bool hit = prefix ? zt_strncmp(v->resval.rstring, value, vlen) == 0 : zt_strcmp(v->resval.rstring, value) == 0;
    if (hit) {
      t->curr = r;
      return put_index(out, cap, i);
    }
  }
  t->curr = nullptr;
  return not_found(out, cap);
}

// The item at the 0-based index of a backslash list into out; false when
// the list has no such item.
bool list_item(const zt_char* list, long want, zt_char* out, size_t cap, bool* fits) {
  long i = 0;
  const zt_char* start = list;
  *fits = true;
  for (const zt_char* p = list; *p && i <= DLG_LIST_ITEMS; p++) {
    if (*p != ZT_T('\\')) continue;
    if (i == want) {
      size_t n = (size_t)(p - start);
      // Found but too long: the result is true with fits false, and out is not touched.
      if (n + 1 > cap) {
        *fits = false;
        return true;
      }
      for (size_t k = 0; k < n; k++) out[k] = start[k];
      out[n] = 0;
      return true;
    }
    i++;
    start = p + 1;
  }
  return false;
}

}  // namespace

int popup_idx(dbft* t, const zt_char* field, const zt_char* value, zt_char* out, size_t cap) {
  if (!t || !field || !value || !out) return RTERROR;
  int pos = dbft_field_pos(t, field);
  if (!pos) {
    acutPrintf(ZT_T("\nfield_name=%s is missing"), field);
    return RTERROR;
  }
  long i = 0;
  for (txt_node* r = t->head; r; r = r->next, i++) {
    txt_node* v = dbft_value_node(r, pos);
    // A null text matches nothing, not even an empty value.
    if (v && v->txt && zt_strcmp(v->txt, value) == 0) {
      t->curr = r;
      return put_index(out, cap, i);
    }
  }
  t->curr = nullptr;
  return not_found(out, cap);
}

// Compares without trailing blanks, on copies, so the caller's value keeps its own. A null value
// searches for an empty text, and a null table counts as not found.
int popup_idx_trim(dbft* t, const zt_char* field, const zt_char* value, zt_char* out, size_t cap) {
  zt_char want[256], v[256];
  zt_strcpy_s(want, 256, value ? value : ZT_T(""));
  rtrim(want);
  long i = 0;
  for (txt_node* r = t ? t->head : nullptr; r; r = r->next, i++) {
    // dbft_field is given no row, so curr has to be moved first. A failed search therefore leaves
    // curr on the last row, where popup_idx sets it to null.
    t->curr = r;
    if (dbft_field(field, t, v) != RTNORM) continue;
    rtrim(v);
    if (zt_strcmp(v, want) == 0) return put_index(out, cap, i);
  }
  return not_found(out, cap);
}

void popup_val_trim(dbft* t, const zt_char* idx, const zt_char* field, zt_char* out, size_t cap) {
  // popup_val can fail with out untouched, so the old text is cleared here. out must have room for
  // at least one character.
  if (!t || popup_val(t, idx, field, out, cap) != RTNORM) out[0] = 0;
  rtrim(out);
}

int popup_val(dbft* t, const zt_char* idx, const zt_char* field, zt_char* out, size_t cap) {
  if (!t || !field || !out || cap == 0) return RTERROR;
  long want = read_index(idx);
  if (want < 0) return RTERROR;
  int pos = dbft_field_pos(t, field);
  if (!pos) {
    acutPrintf(ZT_T("\nfield_name=%s is missing"), field);
    return RTERROR;
  }
  long i = 0;
  for (txt_node* r = t->head; r; r = r->next, i++) {
    if (i != want) continue;
    txt_node* v = dbft_value_node(r, pos);
    // A null text is read as an empty one and succeeds, while popup_val_dbf fails on it.
    const zt_char* text = v && v->txt ? v->txt : ZT_T("");
    // A value that does not fit leaves the output as it was.
    if (zt_strlen(text) + 1 > cap) return RTERROR;
    zt_strcpy_s(out, cap, text);
    t->curr = r;
    return RTNORM;
  }
  return RTERROR;
}

int popup_idx_dbf(dbf* t, const zt_char* field, const zt_char* value, zt_char* out, size_t cap) {
  return idx_dbf(t, field, value, out, cap, false);
}

int popup_idx_dbf_n(dbf* t, const zt_char* field, const zt_char* value, zt_char* out, size_t cap) {
  return idx_dbf(t, field, value, out, cap, true);
}

int popup_val_dbf(dbf* t, const zt_char* idx, const zt_char* field, zt_char* out, size_t cap) {
  if (!out || cap == 0) return RTERROR;
  // Emptied before the other checks, so that a failure below leaves no old text.
  out[0] = 0;
  if (!t || !field) return RTERROR;
  long want = read_index(idx);
  if (want < 0) return RTERROR;
  int pos = dbf_field_pos(t, field);
  if (!pos) {
    acutPrintf(ZT_T("\nfield_name=%s is missing"), field);
    return RTERROR;
  }
  long i = 0;
  for (list_cell* r = t->head; r; r = r->cdr, i++) {
    if (i != want) continue;
    list_cell* v = text_cell(t, r, pos, field);
    if (!v) return RTERROR;
    // curr moves before the copy, so it stands on this row even when the value does not fit.
    t->curr = r;
    return copy_out(out, cap, v->resval.rstring);
  }
  return RTERROR;
}

int list_str_idx(const zt_char* list, const zt_char* value, zt_char* out, size_t cap) {
  if (!list || !value || !out) return RTERROR;
  size_t vlen = zt_strlen(value);
  long i = 0;
  const zt_char* start = list;
  for (const zt_char* p = list; *p && i <= DLG_LIST_ITEMS; p++) {
    if (*p != ZT_T('\\')) continue;
    if ((size_t)(p - start) == vlen && zt_strncmp(start, value, vlen) == 0) return put_index(out, cap, i);
    i++;
    start = p + 1;
  }
  return not_found(out, cap);
}

int list_str_val(const zt_char* list, const zt_char* idx, zt_char* out, size_t cap) {
  if (!out || cap == 0) return RTERROR;
  out[0] = 0;
  if (!list) return RTERROR;
  long want = read_index(idx);
  if (want < 0 || want > DLG_LIST_ITEMS) return RTERROR;
  bool fits;
  if (!list_item(list, want, out, cap, &fits)) return RTERROR;
  if (!fits) {
    out[0] = 0;
    return RTERROR;
  }
  return RTNORM;
}
