// Component blocks built from the sample installation's scripts: each
// sample component in ten sizes (the valve in the eight its tables give
// one row for) on the sample drawing AREA100 after a full start-up. The
// counter "s_per_block" of BM_BlockBuilt is the time to build a block and
// insert it (the test mode rebuilds the block at every call); that of
// BM_BlockReused the time to insert a block the drawing has already. The
// inserts are erased again so that the drawing stays small.
//
// The sample folder is copied to $ZT_BENCH_DIR (default /tmp) as
// zt_bench_sample and left there.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_sample.h"
#include "cadkit/ent.h"
#include "catalogue/cat_lookup.h"
#include "catalogue/cmp_line.h"
#include "catalogue/cmp_rec.h"
#include "catalogue/pdl/dim_table.h"
#include "catalogue/pdl/pdl_build.h"
#include "catalogue/spec.h"
#include "entry/entry_point.h"
#include "host/control.h"
#include "host/db.h"
#include "host/docs.h"
#include "host/input.h"
#include "host/lisp.h"
#include "host/win_control.h"
#include "records/cat_tab.h"
#include "records/ldwg.h"
#include "records/msg_table.h"

namespace {

struct sample_cmp {
  const char* cod;
  std::vector<std::pair<const char*, const char*>> sizes;  // first and second diameter ("" none)
};

const std::vector<sample_cmp>& components() {
  static const std::vector<std::pair<const char*, const char*>> ten = {
      {"25", ""}, {"32", ""}, {"40", ""}, {"50", ""}, {"65", ""}, {"80", ""}, {"125", ""}, {"150", ""}, {"200", ""}, {"250", ""}};
  static const std::vector<sample_cmp> all = {
      {"PIP", ten}, {"ELB", ten}, {"E45", ten}, {"FLG", ten}, {"GAS", ten}, {"TEE", ten},
      {"VGA", {{"50", ""}, {"65", ""}, {"80", ""}, {"125", ""}, {"150", ""}, {"200", ""}, {"250", ""}, {"300", ""}}},
      {"RCO", {{"25", "20"}, {"32", "25"}, {"40", "32"}, {"50", "40"}, {"65", "50"}, {"80", "65"}, {"100", "80"},
               {"150", "125"}, {"200", "150"}, {"300", "250"}}},
  };
  return all;
}

std::string pad6(const char* d) {
  std::string s = d;
  s.resize(6, ' ');
  return s;
}

bool started = false;

// The sample drawing after a full start-up, once per process.
bool start() {
  if (started) return true;
  std::filesystem::path dir;
  started = bench_sample_start("zt_bench_sample", &dir);
  return started;
}

// Builds (or reuses) and inserts one component; the insert is erased.
bool one(const sample_cmp& s, const std::pair<const char*, const char*>& size, int16_t test) {
  cmp_p c{};
  cmp_init(&c);
  zt_strcpy_s(c.cod, 8, zt_from_utf8(s.cod).c_str());
  if (cod_lookup(&c) != RTNORM || cmp_line_from_layer(ZT_T("LR1"), &c) != RTNORM) return false;
  std::basic_string<zt_char> d1 = zt_from_utf8(pad6(size.first));
  std::basic_string<zt_char> d2 = size.second[0] ? zt_from_utf8(pad6(size.second)) : (c.dia_n == 1 ? zt_from_utf8("      ") : d1);
  zt_strcpy_s(c.diam[1], 20, d1.c_str());
  zt_strcpy_s(c.diam[2], 20, size.second[0] ? d2.c_str() : d1.c_str());
  if (spec_lookup(&c, d1.c_str(), d2.c_str(), SPEC_MODE_PRINT) != RTNORM) return false;
  c.length = 1000;
  std::string err;
  if (c.ncp > 2) host_answers_load_text("dialog popup_2h\n  press accept\n", "bench", &err);
  if (cmp_block_3d(&c, test, 0, ZT_T("L"), ZT_T("C"), ZT_T("20241007.0930")) != RTNORM) return false;
  ads_name ins;
  if (acdbEntLast(ins) == RTNORM) ent_del_live(ins);
  return true;
}

void run(benchmark::State& st, int16_t test) {
  if (!start()) {
    st.SkipWithError("the sample start-up failed (is the sample folder built?)");
    return;
  }
  // Every block exists before the reuse is timed.
  for (const sample_cmp& s : components())
    for (const auto& size : s.sizes)
      if (!one(s, size, 0)) {
        st.SkipWithError((std::string("cannot build ") + s.cod + " " + size.first).c_str());
        return;
      }
  long blocks = 0;
  for (auto _ : st) {
    for (const sample_cmp& s : components())
      for (const auto& size : s.sizes) {
        if (!one(s, size, test)) {
          st.SkipWithError("a build failed");
          return;
        }
        blocks++;
      }
  }
  host_transcript_clear();
  host_journal_clear();
  st.counters["s_per_block"] = benchmark::Counter((double)blocks, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_BlockBuilt(benchmark::State& st) { run(st, 1); }
void BM_BlockReused(benchmark::State& st) { run(st, 0); }

}  // namespace

BENCHMARK(BM_BlockBuilt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlockReused)->Unit(benchmark::kMillisecond);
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
