// Weld-joint numbering at size: drawings of 500, 5,000 and 50,000
// components written by the line generator (tools/linegen) as lines of 500
// components each (1, 10 and 100 lines: the three joint columns hold 999
// joints of a kind per line), each line with its first-component mark and
// its tees' branches. The sample project is started first, so the end
// table of its catalogue gives the butt-weld ends their flag and the
// project settings the joint letters. Each iteration does what JOINT does
// for every line of the drawing: the drawing's connection points once, then
// each line numbered (its table, connections, the touching lines, the walk
// from the mark, the joint pairs and every owner's code rewritten). The
// counter "s_per_joint" is the time per joint written: it must not grow
// faster than log n from one size to the next.
//
// The sample is copied to $ZT_BENCH_DIR (default /tmp) as zt_bench_joint,
// the drawings written there as zt_bench_joints_<n>.dxf; both are left
// there.
#include <benchmark/benchmark.h>

#include <string>

#include "annotation/joint.h"
#include "base/dbf_typed.h"
#include "bench_sample.h"
#include "catalogue/connect.h"
#include "host/control.h"
#include "host/docs.h"
#include "host/win_control.h"
#include "linegen.h"

namespace {

const int per_line = 500;

// The generated drawing of n components written (before any drawing is
// open: the generator builds its own database), the sample started, then
// the generated drawing opened (it becomes the current drawing).
bool setup(int n) {
  const std::string name = "zt_bench_joints_" + std::to_string(n);
  std::string err;
  if (linegen_write_lines(n, per_line, (bench_dir() / (name + ".dxf")).string(), &err) != 0) return false;
  std::filesystem::path dir;
  if (!bench_sample_start("zt_bench_joint", &dir)) return false;
  host_fs_map_drive('Z', bench_dir().string());
  return host_doc_open("Z:\\" + name + ".dwg", &err) != nullptr;
}

void BM_JointNumbering(benchmark::State& st) {
  const int n = (int)st.range(0);
  if (!setup(n)) {
    st.SkipWithError("the sample or the generated drawing cannot be opened");
    bench_sample_stop();
    return;
  }
  const int lines = (n + per_line - 1) / per_line;
  int64_t joints = 0;
  for (auto _ : st) {
    dbf* tcnpt = dbf_new();
    dbf* tpipe = dbf_new();
    const char* failed = zt_cnpt_all(tcnpt, tpipe, 0, nullptr, nullptr) == RTNORM ? nullptr : "no connection points";
    joints = 0;
    for (int k = 1; k <= lines && !failed; k++) {
      zt_char c_ly[16], x_ly[16], line[16];
      zt_snprintf(c_ly, 16, ZT_T("CLR%d"), k);
      zt_snprintf(x_ly, 16, ZT_T("XLR%d"), k);
      zt_snprintf(line, 16, ZT_T("10-W-%03d"), k);
      int32_t cnt[JNT_KINDS] = {0, 0, 0, 0, 0};
      if (joint_number_line(c_ly, x_ly, line, tcnpt, tpipe, cnt) != RTNORM) failed = "a line was not numbered";
      for (int32_t c : cnt) joints += c;
    }
    dbf_free(tcnpt);
    dbf_free(tpipe);
    // Each line is a tree: one joint fewer than its components.
    if (!failed && joints != n - lines) failed = "a joint was not numbered";
    if (failed) {
      st.SkipWithError(failed);
      break;
    }
    st.PauseTiming();
    host_journal_clear();
    host_transcript_clear();
    st.ResumeTiming();
  }
  st.counters["lines"] = lines;
  st.counters["joints"] = (double)joints;
  st.counters["s_per_joint"] = benchmark::Counter((double)joints * (double)st.iterations(),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  bench_sample_stop();
}
BENCHMARK(BM_JointNumbering)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
