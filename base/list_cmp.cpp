// The ordering of two list cells used by the list sort.
#include <type_traits>

#include "base/dxf_type.h"
#include "base/list.h"
#include "base/str.h"

namespace {
template <typename T>
int order(T a, T b) {
  if (a == b) return 0;
  return a < b ? -1 : 1;
}
}  // namespace

int list_val_cmp(const list_cell* a, const list_cell* b) {
  if (!a || !b) return 1;
  short t = dxf_restype(a->restype);
  if (t != dxf_restype(b->restype)) return 1;
  switch (t) {
    case RTREAL:
    case RTANG:
      return order(a->resval.rreal, b->resval.rreal);
    case RTSHORT:
      return order(a->resval.rint, b->resval.rint);
    case RTSTR: {
      using uc = std::make_unsigned_t<zt_char>;
      const zt_char* sa = a->resval.rstring ? a->resval.rstring : ZT_T("");
      const zt_char* sb = b->resval.rstring ? b->resval.rstring : ZT_T("");
      for (;; sa++, sb++) {
        if (*sa != *sb) return (uc)*sa < (uc)*sb ? -1 : 1;
        if (!*sa) return 0;
      }
    }
    case RTENAME: {
      int r = order((int64_t)a->resval.rlname[0], (int64_t)b->resval.rlname[0]);
      return r ? r : order((int64_t)a->resval.rlname[1], (int64_t)b->resval.rlname[1]);
    }
    case RT3DPOINT:
      for (int i = 0; i < 3; i++) {
        int r = order(a->resval.rpoint[i], b->resval.rpoint[i]);
        if (r) return r;
      }
      return 0;
    default:
      return 1;
  }
}
