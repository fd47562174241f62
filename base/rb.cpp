// Result-buffer lists: construction, building, search, copy and release.
#include "base/rb.h"

#include <cstdarg>
#include <cstring>

#include "base/list.h"
#include "base/mem.h"
#include "base/rb_value.h"
#include "base/str.h"

struct resbuf* rb_new() {
  struct resbuf* rb = acutNewRb(RTNONE);
  if (!rb) mem_out_of_memory();
  return rb;
}

struct resbuf* build_rb_list(int type, ...) {
  va_list ap;
  va_start(ap, type);
  struct resbuf *head = nullptr, *tail = nullptr;
  bool failed = false;
  while (type != 0) {
    short mapped = type == RTDXF0 ? (short)RTSTR : dxf_restype(type);
    if (mapped != RTREAL && mapped != RTANG && mapped != RTSHORT && mapped != RTSTR && mapped != RTPOINT &&
        mapped != RT3DPOINT && mapped != RTENAME)
      break;
    struct resbuf* rb = rb_new();
    if (!rb) {
      failed = true;
      break;
    }
    rb->restype = (short)(type == RTDXF0 ? 0 : type);
    if (tail) tail->rbnext = rb;
    else head = rb;
    tail = rb;
    switch (mapped) {
      case RTREAL:
      case RTANG:
        rb->resval.rreal = va_arg(ap, double);
        break;
      case RTSHORT:
        rb->resval.rint = (short)va_arg(ap, int);
        break;
      case RTSTR: {
        const zt_char* s = va_arg(ap, const zt_char*);
        if (rb_value_put_text(rb, s ? s : ZT_T("")) != RTNORM) failed = true;
        break;
      }
      case RTPOINT:
      case RT3DPOINT: {
        const ads_real* p = va_arg(ap, const ads_real*);
        if (!p) {
          acutPrintf(ZT_T("\n**INTERNAL ERROR: build_rb_list() point is NULL"));
          failed = true;
          break;
        }
        rb->resval.rpoint[0] = p[0];
        rb->resval.rpoint[1] = p[1];
        rb->resval.rpoint[2] = mapped == RT3DPOINT ? p[2] : 0.0;
        break;
      }
      case RTENAME: {
        const intptr_t* n = va_arg(ap, const intptr_t*);
        if (!n) {
          acutPrintf(ZT_T("\n**INTERNAL ERROR: build_rb_list() entity name is NULL"));
          failed = true;
          break;
        }
        rb->resval.rlname[0] = n[0];
        rb->resval.rlname[1] = n[1];
        break;
      }
    }
    if (failed) break;
    type = va_arg(ap, int);
  }
  va_end(ap);
  if (failed) return rb_release(head);
  return head;
}

struct resbuf* rb_find(int code, struct resbuf* list) {
  for (struct resbuf* rb = list; rb; rb = rb->rbnext)
    if (rb->restype == (short)code) return rb;
  return nullptr;
}

struct resbuf* rb_append_copy(const struct resbuf* rb, struct resbuf* list) {
  if (!rb) return list;
  struct resbuf* c = rb_new();
  if (!c) return list;
  if (rb_set(c, rb) != RTNORM) {
    rb_release(c);
    return list;
  }
  if (!list) return c;
  struct resbuf* t = list;
  while (t->rbnext) t = t->rbnext;
  t->rbnext = c;
  return list;
}

struct resbuf* rb_concat(struct resbuf* tail, struct resbuf* head) {
  if (!head) return tail;
  if (!tail) return head;
  struct resbuf* t = head;
  while (t->rbnext) t = t->rbnext;
  t->rbnext = tail;
  return head;
}

struct resbuf* rb_copy(const struct resbuf* list) {
  struct resbuf *head = nullptr, *tail = nullptr;
  for (const struct resbuf* rb = list; rb; rb = rb->rbnext) {
    struct resbuf* c = rb_new();
    if (!c) return rb_release(head);
    if (tail) tail->rbnext = c;
    else head = c;
    tail = c;
    if (rb_set(c, rb) != RTNORM) return rb_release(head);
  }
  return head;
}

struct resbuf* rb_del(int code, struct resbuf* list) {
  struct resbuf* prev = nullptr;
  for (struct resbuf* rb = list; rb; prev = rb, rb = rb->rbnext) {
    if (rb->restype != (short)code) continue;
    struct resbuf* next = rb->rbnext;
    rb->rbnext = nullptr;
    acutRelRb(rb);
    if (!prev) return next;
    prev->rbnext = next;
    return list;
  }
  return list;
}

struct resbuf* rb_release(struct resbuf* list) {
  if (list) acutRelRb(list);
  return nullptr;
}

struct resbuf* rb_release2(struct resbuf* list) { return rb_release(list); }
