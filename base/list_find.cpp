// Searches and comparisons of list cells.
#include <cmath>

#include "base/dxf_type.h"
#include "base/list.h"

namespace {
// Text of a cell for comparison; a missing text compares as empty.
const zt_char* cell_text(const list_cell* c) { return c->resval.rstring ? c->resval.rstring : ZT_T(""); }

// 0: different, 1: equal. prefix: the cell's text need only begin with the
// value's text.
int cell_equal(const list_cell* a, const list_cell* b, bool prefix) {
  if (!a || !b) return 0;
  short t = dxf_restype(a->restype);
  if (t != dxf_restype(b->restype)) return 0;
  switch (t) {
    case RTREAL:
    case RTANG:
      return a->resval.rreal == b->resval.rreal;
    case RT3DPOINT:
      return a->resval.rpoint[0] == b->resval.rpoint[0] && a->resval.rpoint[1] == b->resval.rpoint[1] &&
             a->resval.rpoint[2] == b->resval.rpoint[2];
    case RTSHORT:
      return a->resval.rint == b->resval.rint;
    case RTENAME:
      return a->resval.rlname[0] == b->resval.rlname[0] && a->resval.rlname[1] == b->resval.rlname[1];
    case RTSTR: {
      const zt_char* va = cell_text(a);
      const zt_char* vb = cell_text(b);
      if (prefix) return zt_strncmp(va, vb, zt_strlen(va)) == 0;
      return zt_strcmp(va, vb) == 0;
    }
    default:
      return 0;
  }
}
}  // namespace

list_cell* list_val_eq(const list_cell* value, list_cell* cell) { return cell_equal(value, cell, true) ? cell : nullptr; }

list_cell* list_val_eqx(const list_cell* value, list_cell* cell) {
  return cell_equal(value, cell, false) ? cell : nullptr;
}

list_cell* carcmp_r(const list_cell* value, list_cell* cell, double tol) {
  if (!value || !cell) return nullptr;
  short t = dxf_restype(value->restype);
  if (t != dxf_restype(cell->restype)) return nullptr;
  switch (t) {
    case RTREAL:
    case RTANG:
      return std::fabs(cell->resval.rreal - value->resval.rreal) < tol ? cell : nullptr;
    case RT3DPOINT:
      for (int i = 0; i < 3; i++)
        if (!(std::fabs(cell->resval.rpoint[i] - value->resval.rpoint[i]) < tol)) return nullptr;
      return cell;
    default:
      acutPrintf(ZT_T("\n**carcmp_r-rtype != RTREAL and RTANG and RT3DPOINT"));
      return nullptr;
  }
}

int list_has(const list_cell* value, const list_cell* list) {
  if (!value) return RTERROR;
  for (const list_cell* c = list; c; c = c->cdr)
    if (cell_equal(value, c, true)) return RTNORM;
  return RTERROR;
}

int list_has_tol(const list_cell* value, const list_cell* list, double tol) {
  if (!value) return RTERROR;
  for (const list_cell* c = list; c; c = c->cdr)
    if (carcmp_r(value, const_cast<list_cell*>(c), tol)) return RTNORM;
  return RTERROR;
}

list_cell* list_find_sub(const list_cell* value, list_cell* list) {
  if (!value) return nullptr;
  for (list_cell* c = list; c; c = c->cdr)
    if (c->car && cell_equal(value, c->car, true)) return c->car;
  return nullptr;
}

list_cell* list_find_deep(const list_cell* value, list_cell* list) {
  if (!value) return nullptr;
  for (list_cell* c = list; c; c = c->cdr) {
    if (cell_equal(value, c, true)) return c;
    if (c->car) {
      list_cell* f = list_find_deep(value, c->car);
      if (f) return f;
    }
  }
  return nullptr;
}

list_cell* list_nth(int index, list_cell* list) {
  list_cell* c = list;
  for (int i = 0; c && i < index; i++) c = c->cdr;
  return c;
}

txt_node* txt_nth(int index, txt_node* list) {
  txt_node* n = list;
  for (int i = 0; n && i < index; i++) n = n->next;
  return n;
}

int list_len(const list_cell* list) {
  int n = 0;
  for (; list; list = list->cdr) n++;
  return n;
}
