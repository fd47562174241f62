// Setting one group's value in a result-buffer list.
#include "base/rb.h"
#include "base/str.h"

struct resbuf* rb_put(int code, const struct resbuf* value, struct resbuf* list) {
  if (!value) return list;
  for (struct resbuf* rb = list; rb; rb = rb->rbnext) {
    if (rb->restype == (short)code) {
      rb_set(rb, value);
      return list;
    }
  }
  return rb_append_copy(value, list);
}
