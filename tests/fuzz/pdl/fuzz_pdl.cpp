// Fuzz target of the component-script reader and the expression evaluator:
// the bytes are a script. Its head is read as the block builder reads it
// (name, "TH=" and nine parameter lines, taking no value from tables or the
// keyboard), its parameter names as the support drawings read them, then
// every further line, upper-cased, goes through the statements and
// definitions, the evaluator, the reference tokens and the variable texts.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/str.h"
#include "base/txt_file.h"
#include "catalogue/pdl/pdl_head.h"
#include "catalogue/pdl/pdl_stmt.h"
#include "host/control.h"
#include "host/docs.h"

namespace {

pdl_ctx ctx;
cmp_p cmp;

FILE* open_bytes(const uint8_t* data, size_t size) {
  return fmemopen(const_cast<uint8_t*>(data), size, "rb");
}

// Every reader that takes a token from the start of a text.
void read_tokens(const zt_char* text) {
  int n = 0;
  const zt_char* rest = nullptr;
  if (pdl_ref_pt(text, &n, &rest) == RTNORM && (n < 1 || n > PDL_PT_MAX || !rest)) __builtin_trap();
  if (pdl_ref_an(text, &n, &rest) == RTNORM && (n < 1 || n > PDL_AN_MAX || !rest)) __builtin_trap();
  if (pdl_ref_s(text, &n, &rest) == RTNORM && (n < 1 || n > PDL_S_MAX || !rest)) __builtin_trap();
  if (pdl_ref_sc(text, &n, &rest) == RTNORM && (n < 1 || n > PDL_SC_MAX || !rest)) __builtin_trap();
  zt_char out[PDL_VAR_TEXT_CAP];
  if (pdl_var_text(text, &ctx, out, PDL_VAR_TEXT_CAP) == 0 && zt_strlen(out) >= PDL_VAR_TEXT_CAP) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;  // fmemopen needs at least one byte
  host_reset();
  std::string err;
  if (!host_doc_open("C:\\FUZZ\\MODEL.dwg", &err)) return 0;
  std::memset(&ctx, 0, sizeof ctx);
  pdl_ctx_init(&ctx);
  ctx.run_mode = (int16_t)(1 + data[0] % 4);
  std::memset(&cmp, 0, sizeof cmp);
  // The script name that the first line must begin with.
  for (size_t i = 0; i < 3 && i < size; i++) cmp.pdl[i] = (zt_char)(data[i] >= 0x20 && data[i] < 0x7F ? data[i] : 'X');
  cmp.npar = 9;
  cmp.regen = (int16_t)(size > 3 && data[3] % 2);
  for (int i = 1; i <= 9; i++) cmp.param[i] = i;
  cmp.ncp = 9;

  FILE* fp = open_bytes(data, size);
  if (!fp) return 0;
  int16_t th = 0, typed = 0;
  if (pdl_th_flag(fp, ZT_T("FUZZ.PDL"), &cmp, &th) == RTNORM)
    pdl_params(1, fp, ZT_T("FUZZ.PDL"), &cmp, &ctx, cmp.rat, cmp.sch, &typed);
  ctx.var_count = 9;
  pdl_var_add(&ctx, ZT_T("R1"), 10.0, ZT_T(""));
  pdl_var_add(&ctx, ZT_T("E1"), 0.0, ZT_T("RF"));
  pdl_run run;
  pdl_run_init(&run, ctx.run_mode, (int16_t)(size > 4 && data[4] % 2));
  zt_char line[TXT_LINE_CAP];
  int lines = 0;
  while (read_line_up(fp, line, TXT_LINE_CAP) == 0 && lines++ < 2000) {
    rtrim(line);
    double v = 0.0;
    expr_eval(line, &ctx, &v);
    int rc = pdl_statement(line, &run, &ctx, &cmp);
    if (rc != RTNORM && rc != RTERROR && rc != 1) __builtin_trap();
    if (run.cp_count > PDL_CP_MAX || run.op_count > PDL_CP_MAX) __builtin_trap();
    read_tokens(line);
    const zt_char* blank = zt_strchr(line, ZT_T(' '));
    if (blank) read_tokens(blank + 1);
  }
  std::fclose(fp);

  // The parameter names and the zero marks read the same bytes again.
  fp = open_bytes(data, size);
  if (fp) {
    cmp.npar = 1 + data[0] % 9;
    pdl_p_names(ZT_T("START_2D"), fp, ZT_T("FUZZ.PDL"), 1, &cmp, 4);
    if (cmp.npar < 0 || cmp.npar > 9) __builtin_trap();
    std::fclose(fp);
  }
  fp = open_bytes(data, size);
  if (fp) {
    int16_t zero[10] = {0};
    pdl_par_from_att(fp, ZT_T("FUZZ.PDL"), cmp.pdl, 9, zero);
    std::fclose(fp);
  }
  host_doc_close_all();
  return 0;
}
