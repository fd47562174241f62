// The symbolic drawers at size: n components, each a pipe of two
// cylinders with two flanges and a 90-degree elbow, drawn as symbols in a
// plan view (axis code 3) and in an elevation (axis code 1), opaque, into
// the sample's plan drawing PL110, as the view walk draws one component
// after the other in its own UCS. Counters: the host commands sent per
// component ("cmds_per_cmp") and the time per component ("s_per_cmp"),
// which stay flat as n grows. The drawn entities are erased between
// iterations, outside the timing.
//
// The sample is copied to $ZT_BENCH_DIR (default /tmp) as zt_bench_sym_prim.
#include <benchmark/benchmark.h>

#include <string>

#include "base/rb.h"
#include "bench_plan.h"
#include "bench_sample.h"
#include "cadkit/ucs.h"
#include "host/cmd.h"
#include "host/control.h"
#include "host/docs.h"
#include "host/lisp.h"
#include "host/ss.h"
#include "plans/sym.h"
#include "records/cmp_p.h"
#include "records/globals.h"

namespace {

using namespace bench_plan;

bool setup() {
  std::filesystem::path dir;
  if (!bench_sample_start("zt_bench_sym_prim", &dir)) return false;
  std::string err;
  if (!host_doc_open("D:\\PROJECTS\\P2417\\PLE\\PL110.dwg", &err)) return fail("bench_sym_prim", "PL110: " + err);
  host_lisp_result r{};
  host_lisp_eval("(zt_ini \"C:\\\\Program Files\\\\CAD\\\\\")", &r);
  return ucs_world() == RTNORM && ucs_save(ZT_T("PL_PROJ")) == RTNORM;
}

// The primitives of one component: two cylinders and two flanges.
void prims(prim_rec* p) {
  const ads_point up = {0, 0, 1};
  for (int i = 0; i < 2; i++) {
    const ads_point at = {i * 300.0, 0, 0}, f = {i * 300.0 + 280, 0, 0};
    struct resbuf* d = build_rb_list(41, 280.0, 42, 0.05, 43, 1.0, 0);
    prim_cyl_read(d, 0, at, up, 0, 0, 1, 0, p);
    rb_release(d);
    d = build_rb_list(41, 20.0, 42, 0.08, 43, 1.0, 0);
    prim_flg_read(d, 0, f, up, 0, p);
    rb_release(d);
  }
}

void BM_SymPrims(benchmark::State& st) {
  const int n = (int)st.range(0), axis = (int)st.range(1);
  if (!setup()) {
    st.SkipWithError("the sample or the plan drawing cannot be made");
    bench_sample_stop();
    return;
  }
  prim_rec pr{};
  prim_rec_init(&pr, ZT_T("M1"));
  prims(&pr);
  prim_rec elbow_pr{};
  prim_rec_init(&elbow_pr, ZT_T("M1"));
  cmp_p c{};
  cmp_init(&c);
  zt_strcpy_s(c.cod_key, 5, ZT_T("90A"));
  c.dia_n = 1;
  c.ang = 90;
  c.rad[1] = c.rad[2] = 50;
  obj_par o{};
  const ads_point view_dir = {0, 0, 1};
  double cmds = 0;
  for (auto _ : st) {
    st.PauseTiming();
    host_journal_clear();
    ads_name out = {0, 0};
    st.ResumeTiming();
    int rc = RTNORM;
    for (int i = 0; i < n && rc == RTNORM; i++) {
      const ads_point at = {(i % 50) * 600.0, (i / 50) * 300.0, 500};
      for (int k = 0; k < 3; k++) o.ins_pt[k] = at[k];
      c.pt[1][0] = at[0] + 300, c.pt[1][1] = at[1], c.pt[1][2] = at[2];
      c.pt[2][0] = at[0], c.pt[2][1] = at[1] + 300, c.pt[2][2] = at[2];
      rc = ucs_world();
      if (rc == RTNORM) rc = ucs_origin(at);
      if (rc == RTNORM) rc = ucs_save(ZT_T("PL_UCS_EN"));
      if (rc == RTNORM) rc = prim_sym_draw(axis, &c, &pr, nullptr, view_dir, out, 0, 1, &o);
      if (rc == RTNORM) rc = elbow_sym_draw(axis, &c, &elbow_pr, &o, out, 1);
    }
    st.PauseTiming();
    if (rc != RTNORM) {
      st.SkipWithError("a component could not be drawn");
      st.ResumeTiming();
      break;
    }
    cmds += (double)host_journal_of("cmd").size();
    acedCommandS(RTSTR, ZT_T("_ERASE"), RTPICKS, out, RTSTR, ZT_T(""), RTNONE);
    acedSSFree(out);
    st.ResumeTiming();
  }
  prim_rec_free(&pr);
  prim_rec_free(&elbow_pr);
  const double it = st.iterations() ? (double)st.iterations() : 1;
  st.counters["components"] = n;
  st.counters["cmds_per_cmp"] = cmds / it / n;
  st.counters["s_per_cmp"] =
      benchmark::Counter((double)n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  bench_sample_stop();
}
// Plan (3) and elevation (1).
BENCHMARK(BM_SymPrims)
    ->Args({500, 3})
    ->Args({2000, 3})
    ->Args({500, 1})
    ->Args({2000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
