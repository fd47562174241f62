#include "cadkit/alloc_watch.h"

#include "base/mem.h"
#include "host/docs.h"

namespace {
int errno_now() {
  struct resbuf v;
  if (acedGetVar(ZT_T("ERRNO"), &v) != RTNORM) return -1;
  return v.resval.rint;
}

int host_failed(const alloc_watch* w) {
  return w->errno_before != ALLOC_ERRNO_NO_MEMORY && errno_now() == ALLOC_ERRNO_NO_MEMORY;
}
}  // namespace

void alloc_watch_start(alloc_watch* w) {
  if (!w) return;
  w->reported = mem_failures();
  w->errno_before = errno_now();
  // An earlier failure's 71 would hide the next one: it is cleared.
  if (w->errno_before == ALLOC_ERRNO_NO_MEMORY) {
    struct resbuf zero;
    zero.restype = RTSHORT;
    zero.resval.rint = 0;
    if (acedSetVar(ZT_T("ERRNO"), &zero) == RTNORM) w->errno_before = 0;
  }
}

int alloc_watch_failed(const alloc_watch* w) { return w && (mem_failures() != w->reported || host_failed(w)); }

int alloc_watch_host_only(const alloc_watch* w) { return w && mem_failures() == w->reported && host_failed(w); }
