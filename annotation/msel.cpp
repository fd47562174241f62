// The shared state of the multiple-select list dialogs and its helpers.
#include "annotation/msel.h"

#include "base/dbft.h"
#include "base/list.h"
#include "base/str.h"

dbft* msel_table = nullptr;
txt_node* msel_idx = nullptr;
txt_node* msel_cols = nullptr;

int msel_read(const zt_char* value) {
  // The old marks go first, so a null or blank value leaves no row marked.
  msel_idx = txt_free(msel_idx);
  if (!value) return 0;
  const zt_char* s = value;
  while (*s) {
    while (*s == ' ') s++;
    if (!*s) break;
    zt_char part[101];
    size_t n = 0;
    // Characters past 100 are dropped but still consumed; otherwise the rest would count as
    // another mark.
    for (; *s && *s != ' '; s++)
      if (n < 100) part[n++] = *s;
    part[n] = 0;
    txt_node* r = txt_append(part, msel_idx);
    if (!r) break;
    msel_idx = r;
  }
  return (int)zt_strlen(value);
}

int msel_set_field(const zt_char* field, const zt_char* text, short only_set) {
  if (!msel_table) return RTERROR;
  int rc = RTNORM;
  msel_table->curr = msel_table->head;
  long pos = 0;
  // Cursor and pos move together and never go back: marks "1" and "3" step over row 0, write row
  // 1, step over row 2, write row 3. A mark lower than pos is never met, and the walk then runs
  // off the end.
  for (const txt_node* i = msel_idx; i && msel_table->curr; i = i->next) {
    zt_char p[24];
    for (;;) {
      zt_snprintf(p, 24, ZT_T("%ld"), pos);
      if (!msel_table->curr || zt_strcmp(p, i->txt ? i->txt : ZT_T("")) == 0) break;
      msel_table->curr = msel_table->curr->next;
      pos++;
    }
    if (!msel_table->curr) break;
    zt_char v[256];
    if (dbft_field(field, msel_table, v, 256) != RTNORM) {
      rc = RTERROR;
      break;
    }
    if ((!only_set || v[0] == 'O') && dbft_replace(field, text, msel_table) != RTNORM) {
      rc = RTERROR;
      break;
    }
  }
  msel_table->curr = msel_table->head;
  return rc;
}

void msel_clear() {
  msel_table = dbft_free(msel_table);
  msel_idx = txt_free(msel_idx);
  msel_cols = txt_free(msel_cols);
}
