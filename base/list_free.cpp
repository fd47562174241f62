// Deleting and releasing list cells and text nodes.
#include "base/dxf_type.h"
#include "base/list.h"
#include "base/mem.h"

namespace {
void cell_release(list_cell* c) {
  if (dxf_restype(c->restype) == RTSTR) mem_free(c->resval.rstring);
  mem_free(c);
}
}  // namespace

// The chain is walked iteratively so that long lists cannot exhaust the
// stack; only the depth of the car trees recurses.
list_cell* list_free(list_cell* list) {
  while (list) {
    list_cell* next = list->cdr;
    if (list->car) list_free(list->car);
    cell_release(list);
    list = next;
  }
  return nullptr;
}

list_cell* list_free_each(list_cell* list) {
  while (list) {
    list_cell* c = list;
    list = c->cdr;
    c->cdr = nullptr;
    list_free(c);
  }
  return nullptr;
}

txt_node* txt_free(txt_node* list) {
  while (list) {
    txt_node* next = list->next;
    if (list->sub) txt_free(list->sub);
    mem_free(list->txt);
    mem_free(list);
    list = next;
  }
  return nullptr;
}

txt_node* txt_free_each(txt_node* list) {
  while (list) {
    txt_node* n = list;
    list = n->next;
    n->next = nullptr;
    txt_free(n);
  }
  return nullptr;
}

list_cell* list_del_sub(const list_cell* value, list_cell* list) {
  if (!value) return list;
  list_cell* prev = nullptr;
  for (list_cell* c = list; c; prev = c, c = c->cdr) {
    if (c->car && list_val_eq(value, c->car)) {
      list_cell* next = c->cdr;
      c->cdr = nullptr;
      list_free(c);  // the element with its sub-list
      if (!prev) return next;
      prev->cdr = next;
      return list;
    }
  }
  return list;
}

list_cell* list_pop(list_cell* list) {
  if (!list) return nullptr;
  list_cell* rest = list->cdr;
  list->car = nullptr;  // the caller keeps the sub-list
  list->cdr = nullptr;
  list_free(list);
  return rest;
}
