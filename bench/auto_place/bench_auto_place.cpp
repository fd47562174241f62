// Automatic placement at size: a route of n segments (a staircase of
// route lines 2000 long on the sample's return line, turning 90 degrees at
// every corner) fitted out by the three passes of AUTO_PLC in their order:
// elbows at the n - 1 bends, flanges at open flanged ends, pipes between
// facing ends. One run per size on a fresh copy of the sample; the counter
// "s_per_seg" is the time per segment: it must not grow faster than log n
// from one size to the next.
//
// The sample is copied to $ZT_BENCH_DIR (default /tmp) as
// zt_bench_auto_place and left there.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "bench_sample.h"
#include "catalogue/line.h"
#include "host/db.h"
#include "records/globals.h"
#include "routing/auto_place.h"

namespace {

bool route(int n) {
  ads_point a = {0, 5000, 1200};
  for (int i = 0; i < n; i++) {
    ads_point b = {a[0], a[1], a[2]};
    b[i % 2] += 2000;
    struct resbuf* l = acutBuildList(RTDXF0, ZT_T("LINE"), 8, ZT_T("LR2"), 10, a, 11, b, 0);
    const int rc = acdbEntMake(l);
    acutRelRb(l);
    if (rc != RTNORM) return false;
    for (int k = 0; k < 3; k++) a[k] = b[k];
  }
  return true;
}

void bm_auto_place(benchmark::State& state) {
  const int n = (int)state.range(0);
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::path dir;
    line_ap_rec line{};
    if (!bench_sample_start("zt_bench_auto_place", &dir) ||
        line_def_get(ZT_T("24002-CR-150-B1A"), 1, &line) != RTNORM || !route(n)) {
      bench_sample_stop();
      state.SkipWithError("set-up failed");
      return;
    }
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    int n_elb = 0, n_flg = 0, n_pip = 0;
    auto_plc_elbows(&line, ZT_T("ELB"), 90, ZT_T("20241003.0905"), &n_elb, 0);
    auto_plc_flanges(&line, ZT_T("FLG"), ZT_T("20241003.0905"), &n_flg);
    auto_pip_line(&line, ZT_T("PIP"), ZT_T("20241003.0905"), &n_pip, 0);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.counters["s_per_seg"] = s / n;
    state.counters["elbows"] = n_elb;
    state.counters["pipes"] = n_pip;
    bench_sample_stop();
  }
}
BENCHMARK(bm_auto_place)->Arg(10)->Arg(100)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
