// Fuzz target of the code-string readers: arbitrary texts, as drawings hold
// them, unpacked into the component and line records and split as
// connection codes into small outputs, then packed again.
#include <cstdint>
#include <cstring>

#include "records/cmp_p.h"
#include "records/code_str.h"
#include "records/line_ap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zt_char text[300];
  size_t n = size < 299 ? size : 299;
  for (size_t i = 0; i < n; i++) text[i] = (zt_char)(data[i] ? data[i] : ' ');
  text[n] = 0;

  static cmp_p c;
  std::memset(&c, 0, sizeof c);
  lcc_unpack(text, &c);
  zt_char out[LCC_CMP_LEN + 1];
  if (lcc_pack(out, sizeof out / sizeof out[0], &c) == RTNORM && zt_strlen(out) != LCC_CMP_LEN) __builtin_trap();
  lcc_pack35(out, sizeof out / sizeof out[0], &c);

  line_ap_rec l;
  std::memset(&l, 0, sizeof l);
  lcc_line_unpack(text, &l);
  zt_char lo[LCC_LINE_LEN + 1];
  if (lcc_line_pack(lo, sizeof lo / sizeof lo[0], &l) == RTNORM && zt_strlen(lo) != LCC_LINE_LEN) __builtin_trap();
  lcc_line_unpack35(text, &l);
  lcc_line_pack35(lo, sizeof lo / sizeof lo[0], &l);

  zt_char d[7], e[5], p[11], jl[2], jn[4];
  double num = 0;
  dn_unpack(d, 7, e, 5, p, 11, jl, 2, jn, 4, &num, text);
  zt_char dn[DN_LEN + 1];
  if (dn_pack(d, e, p, jl, jn, num, dn, DN_LEN + 1) == RTNORM && zt_strlen(dn) > DN_LEN) __builtin_trap();
  return 0;
}
