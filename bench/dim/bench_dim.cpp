// The dimensions of an isometric sheet at size: generated sheets of 100,
// 1,000 and 10,000 components on long straight runs (flange, pipe, valve
// with flanged ends, pipe, flange ..., a corner after every 200
// components), dimensioned by iso_dim_sheet over the whole sheet. Each
// iteration reads the entities, rebuilds the connectivity and the route,
// builds the point lists and draws the dimensions; what was drawn is erased
// between iterations. The counter "s_per_point" is the time per dimension
// point: building the point lists must not make it grow with the run's
// length.
//
// The sample is copied to $ZT_BENCH_DIR (default /tmp) as zt_bench_dim.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/list.h"
#include "bench_sample.h"
#include "cadkit/ent.h"
#include "host/control.h"
#include "host/db.h"
#include "isomto/dim_sheet.h"
#include "records/globals.h"

namespace {

// Where the generator stands: the model and sheet point and the direction
// of the current run (X or Y, alternating at each corner).
struct walker {
  double m[3] = {0, 0, 0}, s[3] = {0, 0, 0};
  int dir = 0;
  void step(double len, double* m_out, double* s_out) {
    m[dir] += len;
    s[dir] += len / 20;
    for (int k = 0; k < 3; k++) m_out[k] = m[k], s_out[k] = s[k];
  }
};

bool make(const zt_char* cod, const zt_char* e1, const zt_char* e2, const double* m1, const double* s1,
          const double* m2, const double* s2) {
  bool pipe = zt_strcmp(cod, ZT_T("PIP")) == 0;
  bool face = zt_strcmp(cod, ZT_T("FLG")) == 0 || zt_strcmp(cod, ZT_T("VGA")) == 0;
  ads_point mc = {(m1[0] + m2[0]) / 2, (m1[1] + m2[1]) / 2, 0}, sc = {(s1[0] + s2[0]) / 2, (s1[1] + s2[1]) / 2, 0};
  const ads_point a = {s1[0], s1[1], 0}, b = {s2[0], s2[1], 0};
  struct resbuf* rb = pipe ? acutBuildList(RTDXF0, ZT_T("LINE"), 8, ZT_T("ISO"), 10, a, 11, b, 0)
                           : acutBuildList(RTDXF0, ZT_T("POINT"), 8, ZT_T("ISO"), 10, sc, 0);
  std::basic_string<zt_char> lcc = bench_lcc(bench_cmp(ZT_T("24001-CW-150-B1A"), cod));
  std::basic_string<zt_char> d1 = bench_dn(e1, ZT_T("B1A")), d2 = bench_dn(e2, ZT_T("B1A"));
  const ads_point p1 = {m1[0], m1[1], 0}, p2 = {m2[0], m2[1], 0};
  list_cell* spec = build_list(1001, app_zt, 0);
  spec = list_append_sub(build_list(1000, ZT_T("LCC"), 1000, lcc.c_str(), 1010, mc, 0), spec);
  list_cell* g1 = face ? build_list(1000, ZT_T("D1"), 1000, d1.c_str(), 1010, p1, 1011, a, 1010, mc, 1011, sc, 0)
                       : build_list(1000, ZT_T("D1"), 1000, d1.c_str(), 1010, p1, 1011, a, 0);
  list_cell* g2 = face ? build_list(1000, ZT_T("D2"), 1000, d2.c_str(), 1010, p2, 1011, b, 1010, mc, 1011, sc, 0)
                       : build_list(1000, ZT_T("D2"), 1000, d2.c_str(), 1010, p2, 1011, b, 0);
  spec = list_append_sub(g1, spec);
  spec = list_append_sub(g2, spec);
  return bench_make(rb, spec);
}

// n components: runs of flange, pipe, valve, pipe, flange ... with an
// elbow after every 200 components.
bool sheet(int n) {
  walker w;
  double m1[3], s1[3], m2[3], s2[3];
  w.step(0, m1, s1);
  for (int i = 0; i < n; i++) {
    const zt_char* cod;
    double len;
    const zt_char *e1 = ZT_T("BW"), *e2 = ZT_T("BW");
    if (i % 200 == 199) {
      cod = ZT_T("ELB"), len = 200;
    } else {
      switch (i % 4) {
        case 0: cod = ZT_T("FLG"), len = 100, e1 = ZT_T("RF"); break;
        case 2: cod = ZT_T("VGA"), len = 300, e1 = e2 = ZT_T("RF"); break;
        default: cod = ZT_T("PIP"), len = 1000; break;
      }
    }
    if (i % 200 == 199) {
      w.step(len / 2, m2, s2);
      w.dir = 1 - w.dir;
      w.step(len / 2, m2, s2);
    } else {
      w.step(len, m2, s2);
    }
    if (!make(cod, e1, e2, m1, s1, m2, s2)) return false;
    for (int k = 0; k < 3; k++) m1[k] = m2[k], s1[k] = s2[k];
  }
  return true;
}

bool setup(int n) {
  return bench_sheet_start("zt_bench_dim") && bench_text_style(iso_def.dim_ts) && (sheet(n) || bench_fail("entity"));
}

void BM_IsoDimSheet(benchmark::State& st) {
  const int n = (int)st.range(0);
  if (!setup(n)) {
    st.SkipWithError("the sample or the generated sheet cannot be made");
    bench_sample_stop();
    return;
  }
  long points = 0;
  for (auto _ : st) {
    ads_name ss = {0, 0};
    if (iso_dim_sheet(2, 0, ss, 0, 0) != RTNORM) {
      // The host's last lines say which step failed.
      const std::vector<std::string>& j = host_journal_lines();
      for (size_t k = j.size() > 12 ? j.size() - 12 : 0; k < j.size(); k++) std::fprintf(stderr, "%s\n", j[k].c_str());
      st.SkipWithError("the dimensions failed");
      break;
    }
    st.PauseTiming();
    // Each dimension is one ISOD insert; its points are one more per run.
    long inserts = 0;
    ads_name x;
    for (bool more = acdbEntNext(nullptr, x) == RTNORM; more; more = acdbEntNext(x, x) == RTNORM) {
      struct resbuf* d = acdbEntGet(x);
      for (struct resbuf* r = d; r; r = r->rbnext)
        if (r->restype == 2 && r->resval.rstring && zt_strncmp(r->resval.rstring, ZT_T("ISOD"), 4) == 0) inserts++;
      acutRelRb(d);
    }
    points = inserts + 1;
    del_layer_ents(iso_def.dim_ly);
    bench_host_clear();
    st.ResumeTiming();
  }
  st.counters["components"] = n;
  st.counters["points"] = (double)points;
  st.counters["s_per_point"] = benchmark::Counter((double)points * (double)st.iterations(),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  bench_sample_stop();
}
BENCHMARK(BM_IsoDimSheet)->Arg(100)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
