// The equipment script engine over a generated body of 1,000, 10,000 and
// 100,000 lines (comments, conditions with the line they drop, component-
// data keys with nozzle references, definitions and a drawn line every
// hundred lines) on the sample drawing AREA100 after a full start-up. The
// counter "s_per_line" is the time per script line: it should stay the
// same as the body grows.
//
// The sample folder is copied to $ZT_BENCH_DIR (default /tmp) as
// zt_bench_sample_edl and left there, with the generated scripts.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench_sample.h"
#include "catalogue/pdl/pdl_ctx.h"
#include "entry/entry_point.h"
#include "equipment/edl.h"
#include "host/control.h"
#include "host/db.h"
#include "host/docs.h"
#include "host/lisp.h"
#include "host/input.h"
#include "host/win_control.h"
#include "host/ss.h"

namespace {

std::filesystem::path dir;
bool started = false;

bool start() {
  if (started) return true;
  started = bench_sample_start("zt_bench_sample_edl", &dir);
  return started;
}

// A body of n lines in a file of its own.
std::filesystem::path body(long n) {
  std::filesystem::path p = dir / ("BENCH" + std::to_string(n) + ".EDL");
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << "START_EQU\n";
  static const char* const cycle[] = {"* a comment", "IF=P1-100", "LINE PT1 PT2", "D1=DIA_1",
                                      "E1=END_1",    "GAP1=GAP_1", "LEN=P1",      "SC1=1,1,P1",
                                      "PT3=P1,0,0",  "IF=P1+1"};
  for (long i = 0; i < n; i++) {
    if (i % 100 == 99) out << "LINE PT1 PT2\n";
    else out << cycle[i % 10] << "\n";
  }
  out << "STOP_EQU\n";
  return p;
}

void BM_EdlBody(benchmark::State& st) {
  if (!start()) {
    st.SkipWithError("the sample start-up failed (is the sample folder built?)");
    return;
  }
  long n = st.range(0);
  std::filesystem::path p = body(n);
  equ_par par{};
  zt_strcpy_s(par.dia[1], EQU_NOZ_TEXT_CAP, ZT_T("150   "));
  zt_strcpy_s(par.end[1], EQU_NOZ_TEXT_CAP, ZT_T("RF"));
  pdl_ctx ctx{};
  pdl_ctx_init(&ctx);
  pdl_var_add(&ctx, ZT_T("P1"), 50, ZT_T(""));
  ctx.pt[2][0] = 1000;
  long lines = 0;
  for (auto _ : st) {
    FILE* f = std::fopen(p.string().c_str(), "rb");
    if (!f) {
      st.SkipWithError("cannot open the generated script");
      return;
    }
    ads_name ss = {0, 0};
    int32_t drawn = 0;
    int rc = edl_run(&par, &ctx, f, ZT_T(""), 0, &drawn, 1, ZT_T("EE1"), ss);
    std::fclose(f);
    st.PauseTiming();
    // The lines drawn are erased so that every run starts on the same drawing.
    int32_t len = 0;
    if ((ss[0] || ss[1]) && acedSSLength(ss, &len) == RTNORM)
      for (int32_t i = 0; i < len; i++) {
        ads_name e;
        if (acedSSName(ss, i, e) == RTNORM) acdbEntDel(e);
      }
    if (ss[0] || ss[1]) acedSSFree(ss);
    st.ResumeTiming();
    if (rc != RTNORM) {
      st.SkipWithError("the generated body failed");
      return;
    }
    lines += n;
  }
  st.counters["s_per_line"] = benchmark::Counter((double)lines, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_EdlBody)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
int main(int argc, char** argv) { return bench_main_keeping_sample(argc, argv, &started); }
