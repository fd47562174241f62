// Typed tables: construction, definition, rows, field access, copies,
// locate family and structure print.
#include "base/dbf_typed.h"

#include <cstdarg>
#include <cstring>

#include "base/dxf_type.h"
#include "base/mem.h"
#include "base/str.h"

namespace {

bool is_field_type(short t) {
  return t == RTREAL || t == RTPOINT || t == RTSHORT || t == RTANG || t == RTSTR || t == RTENAME || t == RT3DPOINT;
}

// Gives the cell the empty value of its result type; RTERROR for a type
// that has none.
int set_empty(list_cell* c, short type) {
  switch (type) {
    case RTREAL:
    case RTANG:
      c->resval.rreal = 0.0;
      return RTNORM;
    case RTPOINT:
    case RT3DPOINT:
      c->resval.rpoint[0] = c->resval.rpoint[1] = c->resval.rpoint[2] = 0.0;
      return RTNORM;
    case RTSHORT:
      c->resval.rint = 0;
      return RTNORM;
    case RTENAME:
      c->resval.rlname[0] = c->resval.rlname[1] = 0;
      return RTNORM;
    case RTSTR: {
      zt_char* s = str_dup(ZT_T(""));
      if (!s) return RTERROR;
      mem_free(c->resval.rstring);
      c->resval.rstring = s;
      return RTNORM;
    }
    default:
      return RTERROR;
  }
}

void link_row(dbf* t, list_cell* row) {
  t->rev++;
  list_cell* last = t->curr ? t->curr : t->head;
  if (!last) {
    t->head = row;
  } else {
    while (last->cdr) last = last->cdr;
    last->cdr = row;
  }
  t->curr = row;
}

int field_by_prefix(const dbf* t, const zt_char* name) {
  size_t n = zt_strlen(name);
  for (int i = 1; i <= t->nf; i++)
    if (zt_strncmp(t->names[i], name, n) == 0) return i;
  return 0;
}

list_cell* cell_at(list_cell* row, int pos) {
  list_cell* c = row ? row->car : nullptr;
  for (int i = 1; c && i < pos; i++) c = c->cdr;
  return c;
}

template <typename Match>
int locate(const zt_char* name, const list_cell* value, dbf* t, list_cell* start, Match match) {
  if (!t || !t->head || !value || !name) return RTERROR;
  int pos = field_by_prefix(t, name);
  if (!pos) return RTERROR;
  for (list_cell* r = start ? start : t->head; r; r = r->cdr) {
    list_cell* c = cell_at(r, pos);
    if (c && match(value, c)) {
      t->curr = r;
      return RTNORM;
    }
  }
  return RTERROR;
}

}  // namespace

dbf* dbf_new() {
  auto* t = (dbf*)mem_rec_alloc(sizeof(dbf));
  if (!t) return nullptr;
  std::memset(t, 0, sizeof *t);
  return t;
}

dbf* dbf_free(dbf* t) {
  if (!t) return nullptr;
  if (t->aux && t->aux_free) t->aux_free(t->aux);
  list_free_each(t->head);
  mem_free(t);
  return nullptr;
}

int dbf_field_pos(const dbf* t, const zt_char* name) {
  for (int i = 1; i <= t->nf; i++)
    if (zt_strcmp(t->names[i], name) == 0) return i;
  return 0;
}

int dbf_define(dbf* t, ...) {
  if (!t) return RTERROR;
  short types[DBF_MAX_FIELDS + 1];
  const zt_char* names[DBF_MAX_FIELDS + 1];
  int n = 0;
  va_list ap;
  va_start(ap, t);
  for (;;) {
    int type = va_arg(ap, int);
    if (type == 0) break;
    const zt_char* name = va_arg(ap, const zt_char*);
    if (n >= DBF_MAX_FIELDS) {
      n = DBF_MAX_FIELDS + 1;
      break;
    }
    types[n] = (short)type;
    names[n] = name;
    n++;
  }
  va_end(ap);
  return dbf_define_fields(t, n, types, names);
}

int dbf_define_fields(dbf* t, int n, const short* types, const zt_char* const* names) {
  if (!t || n < 0 || n > DBF_MAX_FIELDS || (n > 0 && (!types || !names))) return RTERROR;
  for (int i = 0; i < n; i++)
    if (!is_field_type(dxf_restype(types[i])) || !names[i] || zt_strlen(names[i]) >= DBF_TNAME_CAP) return RTERROR;
  t->head = list_free_each(t->head);
  t->curr = nullptr;
  t->rev++;
  for (int i = 0; i < n; i++) {
    zt_strcpy_s(t->names[i + 1], DBF_TNAME_CAP, names[i]);
    t->types[i + 1] = dxf_restype(types[i]);
  }
  t->nf = (short)n;
  t->ok = 1;
  return RTNORM;
}

int dbf_append_row(list_cell* values, dbf* t) {
  if (!t) {
    list_free(values);
    return RTERROR;
  }
  list_cell* row = list_new();
  if (!row) {
    list_free(values);
    return RTERROR;
  }
  row->car = values;
  link_row(t, row);
  return RTNORM;
}

int dbf_append(dbf* t) {
  if (!t || !t->ok || t->nf < 1) return RTERROR;
  list_cell* row = list_new();
  if (!row) return RTERROR;
  list_cell** link = &row->car;
  for (int i = 1; i <= t->nf; i++) {
    list_cell* c = list_new();
    if (!c) {
      list_free(row);
      return RTERROR;
    }
    *link = c;
    link = &c->cdr;
    c->restype = t->types[i];
    if (set_empty(c, t->types[i]) != RTNORM) {
      c->restype = RTNONE;
      list_free(row);
      return RTERROR;
    }
  }
  link_row(t, row);
  return RTNORM;
}

int dbf_clear_rec(dbf* t) {
  if (!t || !t->ok || t->nf < 1 || !t->curr || !t->curr->car) return RTERROR;
  t->rev++;
  for (list_cell* c = t->curr->car; c; c = c->cdr)
    if (set_empty(c, dxf_restype(c->restype)) != RTNORM) return RTERROR;
  return RTNORM;
}

list_cell* dbf_field_i(const zt_char* name, dbf* t, int* index) {
  if (!t || !t->ok || !t->curr || !name) return nullptr;
  int pos = dbf_field_pos(t, name);
  if (!pos) return nullptr;
  if (index) *index = pos - 1;
  return cell_at(t->curr, pos);
}

list_cell* dbf_field(const zt_char* name, dbf* t) {
  if (!t || !t->ok || !t->curr || !name) return nullptr;
  int pos = dbf_field_pos(t, name);
  if (!pos) {
    acutPrintf(ZT_T("\n**dbf_field()-Field not found:%s"), name);
    return nullptr;
  }
  return cell_at(t->curr, pos);
}

int dbf_replace(const zt_char* name, const list_cell* value, dbf* t) {
  if (!name || !value || !t || !t->ok || !t->curr) return RTERROR;
  int pos = dbf_field_pos(t, name);
  if (!pos) {
    acutPrintf(ZT_T("\n**-dbf_replace()-Field not found:%s"), name);
    return RTERROR;
  }
  list_cell* c = cell_at(t->curr, pos);
  if (!c || dxf_restype(c->restype) != dxf_restype(value->restype)) return RTERROR;
  t->rev++;
  return list_set_val(c, value);
}

int dbf_delete(dbf* t) {
  if (!t || !t->curr) return RTERROR;
  t->rev++;
  list_cell* row = t->curr;
  if (t->head == row) {
    t->head = row->cdr;
  } else {
    list_cell* p = t->head;
    while (p && p->cdr != row) p = p->cdr;
    if (!p) return RTERROR;
    p->cdr = row->cdr;
  }
  t->curr = row->cdr;
  row->cdr = nullptr;
  list_free(row);
  return RTNORM;
}

void dbf_touch(dbf* t) {
  if (t) t->rev++;
}

int dbf_copy_struct(dbf* dst, const dbf* src) {
  if (!dst || !src || !src->ok) return RTERROR;
  if (dst == src) return RTNORM;
  dst->rev++;
  for (int i = 1; i <= src->nf; i++) {
    std::memcpy(dst->names[i], src->names[i], sizeof dst->names[i]);
    std::memcpy(dst->letters[i], src->letters[i], sizeof dst->letters[i]);
    dst->types[i] = src->types[i];
  }
  dst->nf = src->nf;
  dst->ok = 1;
  return RTNORM;
}

int dbf_copy_fields(dbf* dst, dbf* src, const list_cell* names) {
  if (!dst || !src) return RTERROR;
  for (const list_cell* n = names; n; n = n->cdr) {
    if (dxf_restype(n->restype) != RTSTR || !n->resval.rstring) return RTERROR;
    list_cell* v = dbf_field(n->resval.rstring, src);
    if (!v || dbf_replace(n->resval.rstring, v, dst) != RTNORM) return RTERROR;
  }
  return RTNORM;
}

int dbf_locate_v(const zt_char* name, const list_cell* value, dbf* t, list_cell* start) {
  return locate(name, value, t, start,
                [](const list_cell* v, list_cell* c) { return list_val_eq(v, c) != nullptr; });
}

int dbf_locate_veq(const zt_char* name, const list_cell* value, dbf* t, list_cell* start) {
  return locate(name, value, t, start,
                [](const list_cell* v, list_cell* c) { return list_val_eqx(v, c) != nullptr; });
}

int dbf_locate_tol(const zt_char* name, const list_cell* value, dbf* t, list_cell* start, double tol) {
  return locate(name, value, t, start,
                [tol](const list_cell* v, list_cell* c) { return carcmp_r(v, c, tol) != nullptr; });
}

int dbf_print_struct(dbf* t, const zt_char* title) {
  if (!t || !t->ok) return RTERROR;
  int rows = 0;
  for (list_cell* r = t->head; r; r = r->cdr) rows++;
  acutPrintf(ZT_T("\nStructure for dbf     : %s"), title ? title : ZT_T(""));
  acutPrintf(ZT_T("\nNumber of data records: %d"), rows);
  acutPrintf(ZT_T("\nField  Field Name           Restype"));
  for (int i = 1; i <= t->nf; i++) {
    const zt_char* tn = ZT_T("");
    switch (t->types[i]) {
      case RTSTR: tn = ZT_T("RTSTR"); break;
      case RTREAL: tn = ZT_T("RTREAL"); break;
      case RTANG: tn = ZT_T("RTANG"); break;
      case RTSHORT: tn = ZT_T("RTSHORT"); break;
      case RTPOINT: tn = ZT_T("RTPOINT"); break;
      case RT3DPOINT: tn = ZT_T("RT3DPOINT"); break;
      case RTENAME: tn = ZT_T("RTENAME"); break;
    }
    acutPrintf(ZT_T("\n%5d  %-20s %-10s"), i, t->names[i], tn);
  }
  acutPrintf(ZT_T("\n"));
  return 0;
}
