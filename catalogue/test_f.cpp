// The recursion test of the developer console.
#include "catalogue/catalogue.h"
#include "records/cmd_entry.h"

int test_f(const zt_char* in, zt_char* out, size_t cap) {
  void* outs[] = {out, &cap};
  return cmd_not_built(ZT_T("test_f"), ZT_T("test_f"), outs, ZT_T("%s,out"), in ? in : ZT_T(""));
}
