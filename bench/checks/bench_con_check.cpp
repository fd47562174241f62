// The connection check at size: lines of 500, 5,000 and 30,000 components
// written by the line generator (tools/linegen) with joint marks that agree,
// opened as a drawing after the sample project was started (its catalogue
// gives the codes their order, class and IMP). Each iteration does what
// CON_CHECK does for the chosen line: the drawing point tables of the
// line's two layers, then the line's component table, the doubled-insert
// scan, the connection list, the walk, the sets, the joint marks of every
// joint and the view (answered). The counter "s_per_cmp" is the time per
// component: it must not grow faster than log n from one size to the next.
// A line of more than 30,000 components is beyond the typed tables' sort
// (the check prints "records to be sorted > 30000" and stops): 30,000 is
// the largest line the check takes.
//
// The sample is copied to $ZT_BENCH_DIR (default /tmp) as zt_bench_con, the
// drawings written there as zt_bench_con_<n>.dxf; both are left there.
#include <benchmark/benchmark.h>

#include <string>

#include "base/dbf_typed.h"
#include "bench_sample.h"
#include "catalogue/connect.h"
#include "checks/con_check.h"
#include "host/control.h"
#include "host/docs.h"
#include "host/input.h"
#include "host/win_control.h"
#include "linegen.h"

namespace {

bool setup(int n) {
  const std::string name = "zt_bench_con_" + std::to_string(n);
  std::string err;
  if (linegen_write_marked(n, (bench_dir() / (name + ".dxf")).string(), &err) != 0) return false;
  std::filesystem::path dir;
  if (!bench_sample_start("zt_bench_con", &dir)) return false;
  host_fs_map_drive('Z', bench_dir().string());
  return host_doc_open("Z:\\" + name + ".dwg", &err) != nullptr;
}

void BM_ConCheck(benchmark::State& st) {
  const int n = (int)st.range(0);
  if (!setup(n)) {
    st.SkipWithError("the sample or the generated drawing cannot be opened");
    bench_sample_stop();
    return;
  }
  con_choice c{};
  zt_strcpy_s(c.line_color, CON_COLOR_CAP, ZT_T("2"));
  zt_strcpy_s(c.cnt_color, CON_COLOR_CAP, ZT_T("4"));
  zt_strcpy_s(c.line, CON_LINE_CAP, ZT_T("10-W-001"));
  zt_strcpy_s(c.c_ly, CON_LAYER_CAP, ZT_T("CLR1"));
  zt_strcpy_s(c.x_ly, CON_LAYER_CAP, ZT_T("XLR1"));
  std::string err;
  for (auto _ : st) {
    st.PauseTiming();
    host_answers_load_text("dialog zoom_pan\n press accept\n", "bench", &err);
    host_journal_clear();
    host_transcript_clear();
    st.ResumeTiming();
    dbf* tcnpt = dbf_new();
    dbf* tpipe = dbf_new();
    const char* failed = nullptr;
    if (zt_cnpt_all(tcnpt, tpipe, 1, c.c_ly, c.x_ly) != RTNORM) failed = "no connection points";
    else if (zt_con(&c, tcnpt, tpipe) != RTNORM) failed = "the check failed";
    dbf_free(tcnpt);
    dbf_free(tpipe);
    // A whole walk shows one view and offers no joint: every answer used.
    if (!failed && host_answers_left() != 0) failed = "the view was not shown";
    for (const std::string& l : host_journal_of("dialog"))
      if (!failed && l.rfind("zoom_imp open", 0) == 0) failed = "a joint was offered for a fix";
    if (failed) {
      // What the check printed last says why.
      const std::string& t = host_transcript();
      st.SkipWithError((std::string(failed) + ": " + t.substr(t.size() > 300 ? t.size() - 300 : 0)).c_str());
      break;
    }
  }
  st.counters["components"] = n;
  st.counters["s_per_cmp"] =
      benchmark::Counter((double)n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  bench_sample_stop();
}
BENCHMARK(BM_ConCheck)->Arg(500)->Arg(5000)->Arg(30000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
