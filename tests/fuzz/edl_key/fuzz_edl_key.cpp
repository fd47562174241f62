// Fuzz target of the component-data keys and the nozzle references of the
// equipment scripts: the bytes are one line (converted through the code
// page, cut to a script line), given to edl_key_line and, at every
// position, to edl_ref. The results must be RTNORM, RTERROR or (for the
// keys) 1, and a reference's text must fit its field.
#include <cstdint>
#include <cstring>

#include "base/txt_file.h"
#include "equipment/edl.h"
#include "host/control.h"

namespace {

pdl_ctx ctx;
equ_par par;
cmp_p cmp;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zt_char line[TXT_LINE_CAP];
  size_t n = size < TXT_LINE_MAX ? size : TXT_LINE_MAX;
  if (zt_bytes_to_text(reinterpret_cast<const char*>(data), n, line, TXT_LINE_CAP) < 0) return 0;
  std::memset(&ctx, 0, sizeof ctx);
  pdl_ctx_init(&ctx);
  pdl_var_add(&ctx, ZT_T("P1"), 100.0, ZT_T(""));
  std::memset(&par, 0, sizeof par);
  for (int k = 1; k <= EQU_NOZ_MAX; k++) {
    zt_strcpy_s(par.dia[k], EQU_NOZ_TEXT_CAP, ZT_T("ABCDEFGHIJKLMNOPQRST"));
    par.len[k] = k == 5 ? 1e300 : -1e-300;
    par.gap[k] = k * 1.5;
  }
  std::memset(&cmp, 0, sizeof cmp);
  // COD= needs the catalogue tables, which this target does not load.
  if (zt_strncmp(line, ZT_T("COD="), 4) != 0) {
    int rc = edl_key_line(line, &ctx, &cmp, &par, 0);
    if (rc != RTNORM && rc != RTERROR && rc != 1) __builtin_trap();
  }
  size_t len = zt_strlen(line);
  for (size_t pos = 0; pos <= len; pos++) {
    zt_char out[EDL_REF_CAP];
    int rc = edl_ref(line, pos, &par, out);
    if (rc != RTNORM && rc != RTERROR) __builtin_trap();
    if (zt_strlen(out) >= EDL_REF_CAP) __builtin_trap();
    if (rc == RTERROR && out[0]) __builtin_trap();
  }
  // What the keys printed is not kept from one input to the next.
  host_journal_clear();
  host_transcript_clear();
  return 0;
}
