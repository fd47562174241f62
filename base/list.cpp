// List cells and text nodes: construction, building and appending.
#include "base/list.h"

#include <cstdarg>
#include <cstring>

#include "base/dxf_type.h"
#include "base/mem.h"
#include "base/str.h"

list_cell* list_new() {
  auto* c = (list_cell*)mem_rec_alloc(sizeof(list_cell));
  if (!c) return nullptr;
  std::memset(c, 0, sizeof *c);
  c->restype = RTNONE;
  return c;
}

txt_node* txt_new() {
  auto* n = (txt_node*)mem_rec_alloc(sizeof(txt_node));
  if (!n) return nullptr;
  n->txt = nullptr;
  n->sub = nullptr;
  n->next = nullptr;
  return n;
}

namespace {
list_cell* last_cell(list_cell* list) {
  while (list->cdr) list = list->cdr;
  return list;
}
}  // namespace

list_cell* list_append_copy(const list_cell* cell, list_cell* list) {
  if (!cell) return list;
  list_cell* c = list_new();
  if (!c) return list;
  if (list_set_val(c, cell) != RTNORM) {
    list_free(c);
    return list;
  }
  if (!list) return c;
  last_cell(list)->cdr = c;
  return list;
}

list_cell* list_append_sub(list_cell* sub, list_cell* list) {
  if (!sub) return list;
  list_cell* c = list_new();
  if (!c) {
    // The sub-list was handed over: it must not be lost.
    list_free(sub);
    return list;
  }
  c->car = sub;
  if (!list) return c;
  last_cell(list)->cdr = c;
  return list;
}

list_cell* list_concat(list_cell* tail, list_cell* head) {
  if (!head) return tail;
  if (!tail) return head;
  last_cell(head)->cdr = tail;
  return head;
}

txt_node* txt_append(const zt_char* text, txt_node* list) {
  txt_node* n = txt_new();
  if (!n) return list;
  if (text) {
    n->txt = str_dup(text);
    if (!n->txt) {
      mem_free(n);
      return list;
    }
  }
  if (!list) return n;
  txt_node* t = list;
  while (t->next) t = t->next;
  t->next = n;
  return list;
}

txt_node* txt_append_sub(const zt_char* text, txt_node* sub, txt_node* list) {
  txt_node* n = txt_append(text, nullptr);
  if (!n) {
    // The sub-list was handed over: it must not be lost.
    txt_free(sub);
    return list;
  }
  n->sub = sub;
  if (!list) return n;
  txt_node* t = list;
  while (t->next) t = t->next;
  t->next = n;
  return list;
}

list_cell* build_list(int type, ...) {
  va_list ap;
  va_start(ap, type);
  list_cell* head = nullptr;
  list_cell* tail = nullptr;
  bool failed = false;
  while (type != 0) {
    short mapped = dxf_restype(type);
    if (mapped != RTREAL && mapped != RTANG && mapped != RTSHORT && mapped != RTSTR && mapped != RTPOINT &&
        mapped != RT3DPOINT && mapped != RTENAME)
      break;  // a type without a value of these kinds ends the list
    list_cell* c = list_new();
    if (!c) {
      failed = true;
      break;
    }
    c->restype = (short)type;
    switch (mapped) {
      case RTREAL:
      case RTANG:
        c->resval.rreal = va_arg(ap, double);
        break;
      case RTSHORT:
        c->resval.rint = (short)va_arg(ap, int);
        break;
      case RTSTR: {
        const zt_char* s = va_arg(ap, const zt_char*);
        c->resval.rstring = str_dup(s ? s : ZT_T(""));
        if (!c->resval.rstring) failed = true;
        break;
      }
      case RTPOINT:
      case RT3DPOINT: {
        const ads_real* p = va_arg(ap, const ads_real*);
        if (!p) {
          acutPrintf(ZT_T("\n**INTERNAL ERROR: build_list() point is NULL"));
          failed = true;
          break;
        }
        c->resval.rpoint[0] = p[0];
        c->resval.rpoint[1] = p[1];
        c->resval.rpoint[2] = mapped == RT3DPOINT ? p[2] : 0.0;
        break;
      }
      case RTENAME: {
        const intptr_t* n = va_arg(ap, const intptr_t*);
        if (!n) {
          acutPrintf(ZT_T("\n**INTERNAL ERROR: build_list() entity name is NULL"));
          failed = true;
          break;
        }
        c->resval.rlname[0] = n[0];
        c->resval.rlname[1] = n[1];
        break;
      }
    }
    if (tail) tail->cdr = c;
    else head = c;
    tail = c;
    if (failed) break;
    type = va_arg(ap, int);
  }
  va_end(ap);
  if (failed) return list_free(head);
  return head;
}
