// The rules of the form editor on its selected fields: the line numbers a
// field may take next to its neighbours, and the field groups.
#include "base/str.h"
#include "isomto/mto_form_edit.h"

namespace {

const size_t k_val_cap = 256;

bool grouped(dbft* t, txt_node* row) {
  zt_char g[k_val_cap];
  return row && mtof_text(t, row, ZT_T("GRP"), g, k_val_cap) == RTNORM && grp_len_of(g) > 0;
}

// The field one position before (step -1) or after (+1) the current one.
txt_node* neighbour(dbft* t, int step) {
  if (!t || !t->curr) return nullptr;
  long p = mtof_pos(t, t->curr);
  return p + step > 0 ? mtof_row_at(t, p + step) : nullptr;
}

}  // namespace

int mtof_text(dbft* t, txt_node* row, const zt_char* name, zt_char* out, size_t cap) {
  if (!t || !row || !name || !out || !cap) return RTERROR;
  out[0] = 0;
  int k = dbft_field_pos(t, name);
  txt_node* v = k ? dbft_value_node(row, k) : nullptr;
  if (!v) return RTERROR;
  zt_char buf[k_val_cap];
  if (zt_strcpy_s(buf, k_val_cap, v->txt ? v->txt : ZT_T("")) != 0) return RTERROR;
  ltrim(buf);
  rtrim(buf);
  if (zt_strlen(buf) >= cap) return RTERROR;
  zt_strcpy_s(out, cap, buf);
  return RTNORM;
}

int mtof_put(dbft* t, txt_node* row, const zt_char* name, const zt_char* text) {
  if (!t || !row) return RTERROR;
  txt_node* was = t->curr;
  t->curr = row;
  int rc = dbft_replace(name, text, t);
  t->curr = was;
  return rc;
}

long mtof_pos(dbft* t, txt_node* row) {
  zt_char v[k_val_cap];
  if (mtof_text(t, row, ZT_T("POS"), v, k_val_cap) != RTNORM) return 0;
  return zt_strtol(v, nullptr, 10);
}

txt_node* mtof_row_at(dbft* t, long pos) {
  if (!t || pos < 1) return nullptr;
  for (txt_node* r = t->head; r; r = r->next)
    if (mtof_pos(t, r) == pos) return r;
  return nullptr;
}

long grp_len_of(const zt_char* grp) {
  if (!grp) return 0;
  zt_char* end = nullptr;
  long v = zt_strtol(grp, &end, 10);
  return end == grp ? 0 : v;
}

// ---- Line numbers ----------------------------------------------------------------

int nline_prev_check(dbft* sel, const zt_char* line) {
  txt_node* prev = neighbour(sel, -1);
  zt_char v[k_val_cap];
  if (!prev || !line || mtof_text(sel, prev, ZT_T("NLINE"), v, k_val_cap) != RTNORM) return RTERROR;
  zt_char want[k_val_cap];
  if (zt_strcpy_s(want, k_val_cap, line) != 0) return RTERROR;
  ltrim(want);
  rtrim(want);
  return zt_strcmp(v, want) == 0 ? RTNORM : RTERROR;
}

int nline_next_check(dbft* sel, const zt_char* line) {
  if (!sel || !sel->curr || !line) return RTERROR;
  if (mtof_pos(sel, sel->curr) == sel->nrec) return RTNORM;
  zt_char v[k_val_cap], want[k_val_cap];
  if (!sel->curr->next || mtof_text(sel, sel->curr->next, ZT_T("NLINE"), v, k_val_cap) != RTNORM ||
      zt_strcpy_s(want, k_val_cap, line) != 0)
    return RTERROR;
  ltrim(want);
  rtrim(want);
  return zt_strcmp(v, want) == 0 ? RTNORM : RTERROR;
}

int nline_from_prev(dbft* sel, zt_char* line, size_t cap) {
  txt_node* prev = neighbour(sel, -1);
  if (!prev) return RTNORM;
  zt_char v[k_val_cap];
  if (mtof_text(sel, prev, ZT_T("NLINE"), v, k_val_cap) != RTNORM || zt_strlen(v) >= cap) return RTERROR;
  if (dbft_replace(ZT_T("NLINE"), v, sel) != RTNORM) return RTERROR;
  zt_strcpy_s(line, cap, v);
  return RTNORM;
}

// ---- Groups ----------------------------------------------------------------------

int grp_toggle_value(zt_char* grp, size_t grp_cap, zt_char* tog, size_t tog_cap) {
  if (!grp || !grp_cap || !tog || tog_cap < 2) return RTERROR;
  bool on = grp_len_of(grp) > 0;
  if (!on) grp[0] = 0;
  zt_strcpy_s(tog, tog_cap, on ? ZT_T("1") : ZT_T("0"));
  return RTNORM;
}

int grp_first_test(dbft* sel, int32_t* first) {
  if (!sel || !first) return RTERROR;
  *first = 0;
  for (txt_node* r = sel->head; r; r = r->next)
    if (grouped(sel, r)) {
      *first = r == sel->curr;
      break;
    }
  return RTNORM;
}

int grp_join(dbft* sel, zt_char* grp, size_t cap, int32_t* first) {
  if (!sel || !sel->curr || !grp || !cap || !first) return RTERROR;
  *first = 0;
  grp[0] = 0;
  txt_node* prev = neighbour(sel, -1);
  txt_node* next = neighbour(sel, 1);
  txt_node* from = nullptr;
  if (grouped(sel, prev)) {
    from = prev;
  } else if (grouped(sel, next)) {
    from = next;
    *first = 1;
  }
  if (from) {
    // The neighbour's text as it stands (the trimmed number when that is
    // too long for the editor's box).
    zt_char v[k_val_cap];
    txt_node* was = sel->curr;
    sel->curr = from;
    int rc = dbft_field(ZT_T("GRP"), sel, v);
    sel->curr = was;
    if (rc == RTNORM && zt_strlen(v) >= cap) rc = mtof_text(sel, from, ZT_T("GRP"), v, k_val_cap);
    if (rc != RTNORM || zt_strlen(v) >= cap) return RTERROR;
    zt_strcpy_s(grp, cap, v);
  }
  return dbft_replace(ZT_T("GRP"), grp, sel);
}

int grp_len_apply(dbft* sel, const zt_char* grp) {
  if (!sel || !sel->curr || !grp) return RTERROR;
  for (txt_node* r = sel->curr; r && grouped(sel, r); r = r->next)
    if (mtof_put(sel, r, ZT_T("GRP"), grp) != RTNORM) return RTERROR;
  return RTNORM;
}
