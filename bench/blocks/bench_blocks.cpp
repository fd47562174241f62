// Component blocks at size: N small blocks of 20 entities each (lines,
// circles, arcs and a face with extended data, as a component's script
// draws them in a turned UCS) are defined with "_-BLOCK", inserted with
// "_-INSERT" and exploded with "_EXPLODE", through the command processor.
// The counters give the time per block of each step; the complexity fit
// over N = 1,000 .. 10,000 shows that the cost grows linearly.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/cmd.h"
#include "host/control.h"
#include "host/db.h"

namespace {
const int k_entities = 20;

// The process's processor time, so that the counters do not depend on how
// busy the machine is.
struct cpu_clock {
  typedef std::chrono::duration<double> duration;
  typedef std::chrono::time_point<cpu_clock, duration> time_point;
  static time_point now() { return time_point(duration((double)std::clock() / CLOCKS_PER_SEC)); }
};

resbuf* token_list(const std::vector<resbuf*>& toks) {
  for (size_t i = 0; i + 1 < toks.size(); i++) toks[i]->rbnext = toks[i + 1];
  return toks.empty() ? nullptr : toks[0];
}
resbuf* str(const zt_char* s) {
  resbuf* r = acutNewRb(RTSTR);
  r->resval.rstring = acad_strdup(s);
  return r;
}
resbuf* pt(double x, double y, double z = 0) {
  resbuf* r = acutNewRb(RT3DPOINT);
  r->resval.rpoint[0] = x, r->resval.rpoint[1] = y, r->resval.rpoint[2] = z;
  return r;
}
resbuf* real(double v) {
  resbuf* r = acutNewRb(RTREAL);
  r->resval.rreal = v;
  return r;
}
resbuf* ent(const ads_name e) {
  resbuf* r = acutNewRb(RTENAME);
  r->resval.rlname[0] = e[0], r->resval.rlname[1] = e[1];
  return r;
}
void run(const std::vector<resbuf*>& toks) {
  resbuf* l = token_list(toks);
  if (acedCmdS(l) != RTNORM) std::abort();
  acutRelRb(l);
}
void make(resbuf* rb) {
  if (acdbEntMake(rb) != RTNORM) std::abort();
  acutRelRb(rb);
}

// The 20 entities of one block, drawn at the UCS origin.
void draw_block_entities(std::vector<std::vector<intptr_t>>* names) {
  names->clear();
  ads_point o = {0, 0, 0};
  for (int k = 0; k < k_entities; k++) {
    double a = k * 0.3;
    ads_point p = {a, 1, 0}, q = {a + 1, 2, 0.5};
    switch (k % 4) {
      case 0:
        make(acutBuildList(RTDXF0, ZT_T("LINE"), 10, p, 11, q, -3, 1001, ZT_T("3R-EZ"), 1011, q, 0));
        break;
      case 1:
        make(acutBuildList(RTDXF0, ZT_T("CIRCLE"), 10, p, 40, 0.5, 0));
        break;
      case 2:
        make(acutBuildList(RTDXF0, ZT_T("ARC"), 10, p, 40, 0.5, 50, 0.0, 51, 1.5, 0));
        break;
      default:
        make(acutBuildList(RTDXF0, ZT_T("3DFACE"), 10, o, 11, p, 12, q, 0));
        break;
    }
    ads_name e;
    acdbEntLast(e);
    names->push_back({e[0], e[1]});
  }
}

void BM_BlocksDefineInsertExplode(benchmark::State& state) {
  const int n = (int)state.range(0);
  double define_s = 0, insert_s = 0, explode_s = 0;
  for (auto _ : state) {
    state.PauseTiming();
    host_reset();
    host_db* db = host_db_new();
    host_db_set_current(db);
    acdbRegApp(ZT_T("3R-EZ"));
    // A turned UCS, as component scripts draw in.
    run({str(ZT_T("_UCS")), str(ZT_T("_Z")), real(30)});
    std::vector<std::vector<intptr_t>> names;
    std::vector<std::string> blocks;
    state.ResumeTiming();
    using clk = cpu_clock;
    for (int i = 0; i < n; i++) {
      state.PauseTiming();
      draw_block_entities(&names);
      std::string b = "CMP" + std::to_string(i);
      blocks.push_back(b);
      std::vector<resbuf*> t = {str(ZT_T("_-BLOCK")), str(zt_from_utf8(b).c_str()), pt(0, 0, 0)};
      for (auto& nm : names) {
        ads_name e = {nm[0], nm[1]};
        t.push_back(ent(e));
      }
      t.push_back(str(ZT_T("")));
      state.ResumeTiming();
      auto t0 = clk::now();
      run(t);
      define_s += std::chrono::duration<double>(clk::now() - t0).count();
    }
    std::vector<std::vector<intptr_t>> inserts;
    auto t1 = clk::now();
    for (int i = 0; i < n; i++) {
      run({str(ZT_T("_-INSERT")), str(zt_from_utf8(blocks[i]).c_str()), pt(i % 100 * 10.0, i / 100 * 10.0), real(1),
           real(1), real(15)});
      ads_name e;
      acdbEntLast(e);
      inserts.push_back({e[0], e[1]});
    }
    insert_s += std::chrono::duration<double>(clk::now() - t1).count();
    auto t2 = clk::now();
    for (const auto& nm : inserts) {
      ads_name e = {nm[0], nm[1]};
      run({str(ZT_T("_EXPLODE")), ent(e)});
    }
    explode_s += std::chrono::duration<double>(clk::now() - t2).count();
    state.PauseTiming();
    if (host_db_handles(db).size() != (size_t)n * k_entities) std::abort();
    host_db_set_current(nullptr);
    host_db_free(db);
    state.ResumeTiming();
  }
  double per = 1e6 / ((double)n * (double)state.iterations());
  state.counters["define_us_per_block"] = define_s * per;
  state.counters["insert_us_per_block"] = insert_s * per;
  state.counters["explode_us_per_block"] = explode_s * per;
  state.SetComplexityN(n);
}
BENCHMARK(BM_BlocksDefineInsertExplode)
    ->Arg(1000)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
}  // namespace

BENCHMARK_MAIN();
