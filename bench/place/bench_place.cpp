// Placing components by code along a route at size: in the sample drawing
// AREA100 a generated route line of the supply line gets n flanges, placed
// by one run of the placement command (cmp "FLG") whose dialogs and picks
// are answered by script: each flange at a point of the route line 500
// further on. The counter "s_per_cmp" is the processor time per
// component; the complexity fit over n = 100 .. 1,000 shows how it grows
// with the drawing's size (each run starts from the drawing the previous
// ones left, so the drawing grows by n components per run).
#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <string>

#include "bench_sample.h"
#include "catalogue/pdl/dim_table.h"
#include "host/control.h"
#include "host/docs.h"
#include "host/db.h"
#include "host/input.h"
#include "records/cat_tab.h"
#include "records/ldwg.h"
#include "records/msg_table.h"
#include "routing/routing.h"

namespace {

bool started = false;
std::string route;  // handle of the generated route line
double next_x = 0;

bool start() {
  if (started) return true;
  std::filesystem::path dir;
  if (!bench_sample_start("zt_bench_place", &dir)) return false;
  // A long route line of the supply line, away from the sample's objects.
  const ads_point a = {0, 20000, 1200}, b = {1.0e7, 20000, 1200};
  struct resbuf* rb = acutBuildList(RTDXF0, ZT_T("LINE"), 8, ZT_T("LR1"), 10, a, 11, b, 0);
  ads_name e;
  int rc = acdbEntMakeX(rb, e);
  acutRelRb(rb);
  if (rc != RTNORM) return false;
  route = host_db_handle(e);
  zt_strcpy_s(ldwg_curr->line_ap.pa, 5, ZT_T("L"));
  started = true;
  return true;
}

// The answers of one run of n flanges.
std::string answers(int n) {
  std::string s;
  for (int k = 0; k < n; k++) {
    next_x += 500;
    const std::string x = std::to_string((long long)next_x);
    s += "dialog sel_mode1\n  set rb_col rb3\n  press accept\n";
    s += "pick " + route + " at " + x + ",20000,1200\nsnap " + x + ",20000,1200\ntype " + x + "\n";
    s += "dialog pos_mode\n  press accept\n";
    s += std::string("dialog cmp_yes_no\n  press ") + (k + 1 < n ? "accept" : "cancel") + "\n";
  }
  return s;
}

void BM_place_flanges(benchmark::State& state) {
  if (!start()) {
    state.SkipWithError("the sample could not be started");
    return;
  }
  const int n = (int)state.range(0);
  double cpu = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::string err;
    if (host_answers_load_text(answers(n), "bench", &err) != 0) {
      state.SkipWithError(err.c_str());
      return;
    }
    host_journal_clear();
    host_transcript_clear();
    state.ResumeTiming();
    const std::clock_t c0 = std::clock();
    cmp_cmd(ZT_T("FLG"), 0);
    cpu += (double)(std::clock() - c0) / CLOCKS_PER_SEC;
    state.PauseTiming();
    if (host_answers_left() != 0) {
      state.SkipWithError("the run did not follow its answers");
      return;
    }
    state.ResumeTiming();
  }
  state.counters["s_per_cmp"] = benchmark::Counter(cpu / n / (double)state.iterations());
  state.SetComplexityN(n);
}
BENCHMARK(BM_place_flanges)->Arg(100)->Arg(300)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

// The start-up's tables and drawings are given back before the process ends.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (started) {
    dim_cache_free_all();
    host_doc_close_all();
    host_app_unload_all();
    ldwg_free_all();
    cat_tabs_free();
    msg_table_free();
    host_reset();
  }
  return 0;
}
