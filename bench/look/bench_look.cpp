// The representation and colour commands at size: the sample project's
// AREA100 with 1,000 or 10,000 component inserts shared out among 100
// component blocks (flanges of the supply line, each block a line). Each
// iteration runs SOLID-SURF (the blocks walked, each block's inserts
// selected and its first insert looked up) or 3D-PIP-COL (the drawing's
// lines coloured by fluid). The counter "s_per_cmp" is the time per
// insert: from one size to the next it should stay about the same
// (linear), the selection of one block's inserts being a walk of the
// drawing.
//
// The sample is copied to $ZT_BENCH_DIR (default /tmp) as zt_bench_look
// and left there.
#include <benchmark/benchmark.h>

#include <string>

#include "base/list.h"
#include "bench_sample.h"
#include "cadkit/xdata.h"
#include "catalogue/cmp_rec.h"
#include "checks/checks.h"
#include "host/control.h"
#include "host/db.h"
#include "host/input.h"
#include "records/code_str.h"
#include "records/globals.h"

namespace {

const int k_blocks = 100;

typedef std::basic_string<zt_char> zstr;
zstr zs(const std::string& s) { return zt_from_utf8(s); }

bool block(const std::string& name) {
  const ads_point o = {0, 0, 0}, a = {0, 0, 0}, b = {100, 0, 0};
  zstr n = zs(name);
  struct resbuf* bl = acutBuildList(RTDXF0, ZT_T("BLOCK"), 2, n.c_str(), 8, ZT_T("0"), 10, o, 70, 0, 0);
  int rc = acdbEntMake(bl);
  acutRelRb(bl);
  struct resbuf* l = acutBuildList(RTDXF0, ZT_T("LINE"), 8, ZT_T("0"), 10, a, 11, b, 0);
  if (rc == RTNORM) rc = acdbEntMake(l);
  acutRelRb(l);
  struct resbuf* e = acutBuildList(RTDXF0, ZT_T("ENDBLK"), 0);
  if (rc == RTNORM) rc = acdbEntMake(e);
  acutRelRb(e);
  return rc == RTNORM;
}

bool setup(int n) {
  std::filesystem::path dir;
  if (!bench_sample_start("zt_bench_look", &dir)) return false;
  for (int k = 0; k < k_blocks; k++)
    if (!block("FLG_B" + std::to_string(k))) return false;
  cmp_p r;
  cmp_init(&r);
  zt_strcpy_s(r.line, 40, ZT_T("24001-CW-150-B1A"));
  zt_strcpy_s(r.cod, 8, ZT_T("FLG"));
  zt_strcpy_s(r.pcla, 12, ZT_T("B1A"));
  zt_strcpy_s(r.std, 55, ZT_T("DIN"));
  zt_char code[LCC_CMP_LEN + 1], d1[DN_LEN + 1];
  if (lcc_pack(code, LCC_CMP_LEN + 1, &r) != RTNORM ||
      dn_pack(ZT_T("150"), ZT_T("RF"), r.pcla, ZT_T(""), ZT_T(""), 0, d1, DN_LEN + 1) != RTNORM)
    return false;
  for (int j = 0; j < n; j++) {
    const ads_point at = {100.0 * (j % 500), 100.0 * (j / 500), 1200};
    zstr blk = zs("FLG_B" + std::to_string(j % k_blocks));
    struct resbuf* d = acutBuildList(RTDXF0, ZT_T("INSERT"), 8, ZT_T("CLR1"), 2, blk.c_str(), 10, at, 0);
    ads_name e;
    int rc = acdbEntMakeX(d, e);
    acutRelRb(d);
    if (rc != RTNORM) return false;
    list_cell* spec = build_list(1001, app_zt, 0);
    spec = list_append_sub(build_list(1000, ZT_T("LCC"), 1000, code, 0), spec);
    spec = list_append_sub(build_list(1000, ZT_T("D1"), 1000, d1, 1011, at, 0), spec);
    rc = xdata_set(e, spec);
    list_free(spec);
    if (rc != RTNORM) return false;
  }
  return true;
}

void run(benchmark::State& st, int (*cmd)(), const char* answers, const char* what) {
  const int n = (int)st.range(0);
  if (!setup(n)) {
    bench_sample_stop();
    st.SkipWithError("the sample could not be set up");
    return;
  }
  std::string err;
  for (auto _ : st) {
    host_answers_load_text(answers, "bench", &err);
    host_journal_clear();
    if (cmd() != RTNORM || host_answers_left() != 0) st.SkipWithError(what);
  }
  st.counters["s_per_cmp"] =
      benchmark::Counter((double)st.iterations() * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  bench_sample_stop();
}

void BM_SolidSurf(benchmark::State& st) {
  run(st, sol_surf_cmd,
      "dialog sol_surf\n press accept\ndialog ok_can_hlp_2\n press accept\ndialog ok_help_1\n press accept\n"
      "dialog ok_1\n press accept\n",
      "SOLID-SURF failed");
}

void BM_PipeColours(benchmark::State& st) {
  run(st, pip_col_cmd, "dialog pip_col\n press accept\ndialog ok_can_hlp_2\n press accept\n", "3D-PIP-COL failed");
}

}  // namespace

BENCHMARK(BM_SolidSurf)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PipeColours)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
