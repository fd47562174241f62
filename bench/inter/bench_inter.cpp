// The interference check at size: 500, 2,000 and 4,999 equipment boxes
// (inserts of BOX) in the sample's AREA100, laid out by the clash grid
// (tools/clashgen) so that 0.1 %, 1 % or 10 % of all pairs are candidates
// whose world boxes meet (and clash). Each iteration runs INTER through
// its keyword on every box, without graphics, writing the report. The
// counters: "s_per_pair" the time per pair of elements, "s_per_cand" per
// candidate pair, "cmds_per_cand" the host commands sent per candidate
// (the exact test computes the object frames itself: none).
//
// The sample is copied to $ZT_BENCH_DIR (default /tmp) as zt_bench_inter
// and left there.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_sample.h"
#include "clashgen.h"
#include "host/control.h"
#include "host/db.h"
#include "host/input.h"
#include "host/lisp.h"
#include "records/globals.h"

namespace {

bool make_box_block() {
  const ads_point o = {0, 0, 0};
  struct resbuf* b = acutBuildList(RTDXF0, ZT_T("BLOCK"), 2, ZT_T("BOX"), 8, ZT_T("0"), 10, o, 70, 0, 0);
  int rc = acdbEntMake(b);
  acutRelRb(b);
  struct resbuf* e = acutBuildList(RTDXF0, ZT_T("ENDBLK"), 0);
  if (rc == RTNORM) rc = acdbEntMake(e);
  acutRelRb(e);
  return rc == RTNORM;
}

void bm_inter(benchmark::State& state) {
  const int n = (int)state.range(0);
  const double share = (double)state.range(1) / 1000.0;
  std::filesystem::path dir;
  if (!bench_sample_start("zt_bench_inter", &dir) || !make_box_block()) {
    state.SkipWithError("the sample could not be started");
    return;
  }
  clashgen_layout l = clashgen_make(n, share);
  std::string sel = "select";
  for (const auto& p : l.pts) {
    const ads_point at = {p[0], p[1], p[2]};
    struct resbuf* rb = acutBuildList(RTDXF0, ZT_T("INSERT"), 8, ZT_T("EE-B1"), 2, ZT_T("BOX"), 10, at, 41,
                                      CLASHGEN_SIDE, 42, CLASHGEN_SIDE, 43, CLASHGEN_SIDE, 0);
    ads_name e;
    int rc = acdbEntMakeX(rb, e);
    acutRelRb(rb);
    if (rc != RTNORM) {
      state.SkipWithError("a box could not be made");
      bench_sample_stop();
      return;
    }
    sel += " " + host_db_handle(e);
  }
  const std::string answers = "dialog int_ch\n set gra 0\n press accept\n" + sel + "\ndialog ok_1\n press accept\n";
  size_t cmds = 0;
  for (auto _ : state) {
    std::string err;
    host_answers_load_text(answers, "answers", &err);
    host_journal_clear();
    host_lisp_eval("(zt_cmd \"INTER\")", nullptr);
    cmds = host_journal_of("cmd").size();
  }
  const double it = (double)state.iterations();
  state.counters["pairs"] = (double)l.pairs;
  state.counters["cands"] = (double)l.candidates;
  state.counters["s_per_pair"] = benchmark::Counter((double)l.pairs * it, benchmark::Counter::kIsRate |
                                                                              benchmark::Counter::kInvert);
  state.counters["s_per_cand"] = benchmark::Counter((double)l.candidates * it, benchmark::Counter::kIsRate |
                                                                                   benchmark::Counter::kInvert);
  state.counters["cmds_per_cand"] = l.candidates ? (double)cmds / (double)l.candidates : 0;
  bench_sample_stop();
}

}  // namespace

BENCHMARK(bm_inter)
    ->ArgsProduct({{500, 2000, 4999}, {1, 10, 100}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

BENCHMARK_MAIN();
