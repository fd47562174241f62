// Registration of the LISP functions and the invocation of one by its code.
#include "entry/lisp_table.h"
#include "base/mem.h"
#include "cadkit/alloc_watch.h"
#include "host/lisp.h"

int lisp_defun_all() {
  for (int code = 0; code < LISP_FN_COUNT; code++) {
#if ZT_HOST_PLATFORM == 2
    int rc = zcedDefun(lisp_fn_table[code].name, code);
#else
    int rc = acedDefun(lisp_fn_table[code].name, code);
#endif
    // A refused name stops the loop: the later names stay unregistered in
    // this drawing.
    if (rc != RTNORM) return RTERROR;
  }
  return RTNORM;
}

int lisp_dispatch() {
#if ZT_HOST_PLATFORM == 2
  int code = zcedGetFunCode();
#else
  int code = acedGetFunCode();
#endif
  if (code < 0 || code >= LISP_FN_COUNT) {
#if ZT_HOST_PLATFORM == 2
    zcdbFail(ZT_T("\n***ERROR: invokefun() - Received nonexistent function code"));
#else
    acdbFail(ZT_T("Received nonexistent function code"));
#endif
    return RTERROR;
  }
#if ZT_HOST_PLATFORM == 2
  struct resbuf* args = zcedGetArgs();
#else
  struct resbuf* args = acedGetArgs();
#endif
  // A failed allocation of the host's is reported as the system reports
  // its own, unless the command reported one already.
  alloc_watch w;
  alloc_watch_start(&w);
  short rc = lisp_fn_table[code].fn(args);
  if (alloc_watch_host_only(&w)) mem_out_of_memory();
  // Released whatever the handler answered.
  if (args) {
#if ZT_HOST_PLATFORM == 2
    zcutRelRb(args);
#else
    acutRelRb(args);
#endif
  }
  return rc;
}
