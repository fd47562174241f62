// The sheet fit at size: a drawing of n lines, each with the extended data
// of a sheet entity (a model point 1010, a sheet point 1011 and a gap 1040),
// taken as one selection set and moved ("_MOVE"), scaled ("_SCALE") or
// written out ("_WBLOCK", which erases the set; the drawing is made again
// outside the timing). Reported per entity for n = 1,000, 10,000 and
// 100,000; the fitted complexity should be linear.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "host/cmd.h"
#include "host/control.h"
#include "host/db.h"
#include "host/ss.h"

namespace {
void make(resbuf* rb) {
  if (acdbEntMake(rb) != RTNORM) std::abort();
  acutRelRb(rb);
}

// A fresh current drawing of n lines with extended data.
host_db* sheet(long n) {
  host_db* db = host_db_new();
  host_db_set_current(db);
  if (acdbRegApp(ZT_T("3R-EZ")) != RTNORM) std::abort();
  for (long i = 0; i < n; i++) {
    ads_point a = {(double)i, 0, 0}, b = {(double)i, 1, 0}, m = {5000.0 + i, 3000, 700};
    make(acutBuildList(RTDXF0, ZT_T("LINE"), 8, ZT_T("ISO"), 10, a, 11, b, -3, 1001, ZT_T("3R-EZ"), 1002, ZT_T("{"),
                       1000, ZT_T("D1"), 1010, m, 1011, a, 1040, 2.5, 1002, ZT_T("}"), 0));
  }
  return db;
}

void all(ads_name ss) {
  if (acedSSGet(ZT_T("_X"), nullptr, nullptr, nullptr, ss) != RTNORM) std::abort();
}

void done(benchmark::State& state, long n, host_db* db) {
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["per_entity"] =
      benchmark::Counter((double)n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.SetComplexityN(n);
  host_db_set_current(nullptr);
  host_db_free(db);
  host_reset();
}

void BM_Move(benchmark::State& state) {
  const long n = state.range(0);
  host_reset();
  host_db* db = sheet(n);
  ads_name ss;
  all(ss);
  ads_point base = {0, 0, 0}, to = {10, 5, 0};
  for (auto _ : state) {
    if (acedCommandS(RTSTR, ZT_T("_MOVE"), RTPICKS, ss, RTSTR, ZT_T(""), RT3DPOINT, base, RT3DPOINT, to, RTNONE) != RTNORM)
      std::abort();
    std::swap(base, to);  // back and forth
  }
  acedSSFree(ss);
  done(state, n, db);
}

void BM_Scale(benchmark::State& state) {
  const long n = state.range(0);
  host_reset();
  host_db* db = sheet(n);
  ads_name ss;
  all(ss);
  ads_point base = {150, 60, 0};
  double f = 0.5;
  for (auto _ : state) {
    if (acedCommandS(RTSTR, ZT_T("_SCALE"), RTPICKS, ss, RTSTR, ZT_T(""), RT3DPOINT, base, RTREAL, f, RTNONE) != RTNORM)
      std::abort();
    f = 1 / f;  // down and up again
  }
  acedSSFree(ss);
  done(state, n, db);
}

void BM_Wblock(benchmark::State& state) {
  const long n = state.range(0);
  host_reset();
  std::string dir = (std::filesystem::temp_directory_path() / "zt_bench_sheet_fit").string();
  std::filesystem::create_directories(dir);
  std::string win = "C:" + dir + "/SHEET.dwg";
  for (char& c : win)
    if (c == '/') c = '\\';
  std::basic_string<zt_char> file(win.begin(), win.end());
  host_db* db = nullptr;
  ads_point base = {0, 0, 0};
  for (auto _ : state) {
    state.PauseTiming();
    if (db) {
      host_db_set_current(nullptr);
      host_db_free(db);
    }
    std::filesystem::remove(dir + "/SHEET.dxf");
    db = sheet(n);
    ads_name ss;
    all(ss);
    state.ResumeTiming();
    if (acedCommandS(RTSTR, ZT_T("_WBLOCK"), RTSTR, file.c_str(), RTSTR, ZT_T(""), RT3DPOINT, base, RTPICKS, ss,
                     RTSTR, ZT_T(""), RTNONE) != RTNORM)
      std::abort();
    state.PauseTiming();
    acedSSFree(ss);
    state.ResumeTiming();
  }
  std::filesystem::remove_all(dir);
  done(state, n, db);
}

BENCHMARK(BM_Move)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_Scale)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_Wblock)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}  // namespace

BENCHMARK_MAIN();
