// Fuzz target of the description templates: arbitrary template texts, as
// the project settings and the PCF settings hold them, evaluated on a
// filled component record with and without trimming, into outputs of the
// sizes the callers use (the internal item code and an operand text), and
// through des_eval from the stored template of 300 characters.
#include <cstdint>
#include <cstring>

#include "catalogue/des_tpl.h"
#include "host/control.h"
#include "records/globals.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static cmp_p rec;
  static bool ready = false;
  if (!ready) {
    std::memset(&rec, 0, sizeof rec);
    zt_strcpy_s(rec.cod, 8, ZT_T("ABC123"));
    zt_strcpy_s(rec.coda_des, 201, ZT_T("TEE EQUAL"));
    zt_strcpy_s(rec.coda, 21, ZT_T("B1A-TEE         "));
    zt_strcpy_s(rec.mat, 8, ZT_T("P235GH"));
    zt_strcpy_s(rec.diam[1], 20, ZT_T("50    "));
    zt_strcpy_s(rec.diam[2], 20, ZT_T("25    "));
    zt_strcpy_s(rec.std, 55, ZT_T("DIN"));
    ready = true;
  }
  zt_char text[301];
  size_t n = size < 300 ? size : 300;
  for (size_t i = 0; i < n; i++) text[i] = (zt_char)(data[i] ? data[i] : ' ');
  text[n] = 0;

  for (int v = 0; v < 3; v++) {
    const cmp_p* r = v == 0 ? nullptr : &rec;
    int trim = v == 2;
    for (size_t cap : {(size_t)101, (size_t)DES_TEXT_CAP, (size_t)1}) {
      zt_char in[301], out[DES_TEXT_CAP + 2];
      std::memcpy(in, text, sizeof in);
      out[0] = 0;
      out[cap] = ZT_T('#');  // a guard just past the output's capacity
      out[cap + 1] = 0;
      int number = 0, kind = 0;
      look_f(in, 301, out, cap, &number, &kind, r, ZT_T("?"), trim);
      if (out[cap] != ZT_T('#') || zt_strlen(out) >= cap) __builtin_trap();
      if (zt_strlen(in) > n) __builtin_trap();
    }
  }
  std::memcpy(gen_def.int_code_c, text, sizeof gen_def.int_code_c);
  des_eval(&rec);
  if (zt_strlen(rec.int_code) >= sizeof rec.int_code / sizeof rec.int_code[0]) __builtin_trap();
  host_transcript_clear();
  host_journal_clear();
  return 0;
}
