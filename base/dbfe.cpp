// File-backed tables: construction, rows, field access and locate.
#include "base/dbfe.h"

#include <cstring>

#include "base/mem.h"
#include "base/str.h"

namespace {

void link_row(dbfe* t, txt_node* row) {
  row_link(&t->head, &t->curr, row);
  t->nrows++;
}

}  // namespace

dbfe* dbfe_new() {
  auto* t = (dbfe*)mem_rec_alloc(sizeof(dbfe));
  if (!t) return nullptr;
  std::memset(t, 0, sizeof *t);
  return t;
}

dbfe* dbfe_free(dbfe* t) {
  if (!t) return nullptr;
  if (t->file.file) dbf_close(&t->file);
  txt_free_each(t->head);
  mem_free(t);
  return nullptr;
}

int dbfe_sel_pos(const dbfe* t, const zt_char* name) {
  for (int i = 1; i <= t->nsel; i++)
    if (zt_strcmp(t->sel[i].name, name) == 0) return i;
  return 0;
}

int dbfe_append_row(txt_node* values, dbfe* t) {
  if (!t) {
    txt_free(values);
    return RTERROR;
  }
  txt_node* row = row_of(values);
  if (!row) return RTERROR;
  link_row(t, row);
  return RTNORM;
}

int dbfe_append_blank(dbfe* t) {
  if (!t || !t->ok || t->nsel < 1) return RTERROR;
  txt_node* row = row_make(t->nsel, [](int) { return str_dup(ZT_T(" ")); });
  if (!row) return RTERROR;
  link_row(t, row);
  return RTNORM;
}

int dbfe_field(const zt_char* name, dbfe* t, zt_char* out, size_t cap) {
  if (!t || !t->ok || !name || !out || cap == 0) return RTERROR;
  if (!t->curr) {
    acutPrintf(ZT_T("\n**Record not found: can't read any fields"));
    return RTERROR;
  }
  int pos = dbfe_sel_pos(t, name);
  if (!pos) {
    acutPrintf(ZT_T("\n**dbfe_field()-Field not found:%s"), name);
    return RTERROR;
  }
  txt_node* v = row_value(t->curr, pos);
  if (!v || !v->txt) return RTERROR;
  if (zt_strcpy_s(out, cap, v->txt) != 0) {
    out[0] = 0;
    acutPrintf(ZT_T("\n**dbfe_field()-Value too long for its buffer:%s"), name);
    return RTERROR;
  }
  return RTNORM;
}

int dbfe_replace(const zt_char* name, const zt_char* text, dbfe* t) {
  if (!t || !t->ok || !name || !text) return RTERROR;
  if (!t->curr) {
    acutPrintf(ZT_T("\n**Record not found: can't write any fields"));
    return RTERROR;
  }
  int pos = dbfe_sel_pos(t, name);
  if (!pos) {
    acutPrintf(ZT_T("\n**dbfe_replace()-Field not found:%s"), name);
    return RTERROR;
  }
  zt_char* copy = str_dup(text);
  if (!copy) return RTERROR;
  txt_node* v = row_value_slot(t->curr, pos);
  if (!v) {
    mem_free(copy);
    return RTERROR;
  }
  mem_free(v->txt);
  v->txt = copy;
  return RTNORM;
}

int dbfe_locate(const zt_char* name, dbfe* t, const zt_char* value, const zt_char* mode, txt_node* start) {
  if (!t || !t->ok || !value || !name) return RTERROR;
  if (!t->head) {
    acutPrintf(ZT_T("\n**No records in dbfe"));
    return RTERROR;
  }
  bool prefix;
  if (mode && zt_strcmp(mode, ZT_T("*")) == 0)
    prefix = true;
  else if (mode && zt_strcmp(mode, ZT_T("E")) == 0)
    prefix = false;
  else
    return RTERROR;
  int pos = dbfe_sel_pos(t, name);
  if (!pos) {
    acutPrintf(ZT_T("\n**dbfe_locate()-Field not found:%s"), name);
    return RTERROR;
  }
  size_t n = zt_strlen(value);
  for (txt_node* r = start ? start : t->head; r; r = r->next) {
    txt_node* v = row_value(r, pos);
    if (!v || !v->txt) return RTERROR;
    bool hit = prefix ? zt_strncmp(v->txt, value, n) == 0 : zt_strcmp(v->txt, value) == 0;
    if (hit) {
      t->curr = r;
      return RTNORM;
    }
  }
  return RTERROR;
}
