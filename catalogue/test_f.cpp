// The recursion self-test of the developer console.
#include "catalogue/des_tpl.h"

namespace {

// One level: the input is the first len characters of in.
int test_f_level(zt_char* in, size_t len, zt_char* out, size_t cap) {
  zt_char keep = in[len];
  in[len] = 0;
  acutPrintf(ZT_T("\ntest_f-in_str=%s-out_str=%s-"), in, out);
  in[len] = keep;
  if (len < 4) return RTNORM;
  if (test_f_level(in, len - 1, out, cap) != RTNORM) return RTERROR;
  if (zt_strcat_s(out, cap, ZT_T("x")) != 0) return RTERROR;
  acutPrintf(ZT_T("\nout_str=%s-"), out);
  return RTNORM;
}

}  // namespace

int test_f(const zt_char* in, zt_char* out, size_t cap) {
  if (!in || !out || cap == 0) return RTERROR;
  size_t len = zt_strlen(in);
  zt_char* copy = acad_strdup(in);
  if (!copy) return RTERROR;
  int rc = test_f_level(copy, len, out, cap);
  acad_free(copy);
  return rc;
}
