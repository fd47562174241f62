// Undo marks at size: a drawing of n lines, "_UNDO" "_M", each line moved to
// layer "0" through acdbEntMod (n changes), then "_UNDO" "_B". Reported per
// change for n = 1,000, 10,000 and 100,000; the fitted complexity should
// be linear (the mark, the changes and the back together).
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <vector>

#include "host/cmd.h"
#include "host/control.h"
#include "host/db.h"

namespace {
void make(resbuf* rb) {
  if (acdbEntMake(rb) != RTNORM) std::abort();
  acutRelRb(rb);
}

int send(const zt_char* a, const zt_char* b) {
  return acedCommandS(RTSTR, a, RTSTR, b, RTNONE);
}

void BM_MarkChangesBack(benchmark::State& state) {
  const long n = state.range(0);
  host_reset();
  host_db* db = host_db_new();
  host_db_set_current(db);
  std::vector<std::array<long, 2>> names;
  for (long i = 0; i < n; i++) {
    ads_point a = {(double)i, 0, 0}, b = {(double)i, 1, 0};
    make(acutBuildList(RTDXF0, ZT_T("LINE"), 8, ZT_T("LR1"), 10, a, 11, b, 0));
    ads_name e;
    acdbEntLast(e);
    names.push_back({(long)e[0], (long)e[1]});
  }
  for (auto _ : state) {
    if (send(ZT_T("_UNDO"), ZT_T("_M")) != RTNORM) std::abort();
    for (auto& nm : names) {
      ads_name e = {nm[0], nm[1]};
      resbuf* rb = acdbEntGet(e);
      for (resbuf* r = rb; r; r = r->rbnext)
        if (r->restype == 8) {
          acad_free(r->resval.rstring);
          r->resval.rstring = acad_strdup(ZT_T("0"));
        }
      if (acdbEntMod(rb) != RTNORM) std::abort();
      acutRelRb(rb);
    }
    if (send(ZT_T("_UNDO"), ZT_T("_B")) != RTNORM) std::abort();
  }
  state.SetItemsProcessed(state.iterations() * n);
  // Seconds per change, mark and back included.
  state.counters["per_change"] =
      benchmark::Counter((double)n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.SetComplexityN(n);
  host_db_set_current(nullptr);
  host_db_free(db);
  host_reset();
}
BENCHMARK(BM_MarkChangesBack)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}  // namespace

BENCHMARK_MAIN();
