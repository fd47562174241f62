// The isometric annotation at size: generated sheets of 100, 1,000 and
// 10,000 components (a run of pipes of one line, every tenth a component
// outside the sheet's list touching the run, three spools), annotated by
// iso_ann_gen over the whole sheet with the line, the components outside
// the list with their elevations, and the spools switched on; the second
// argument switches the free-place search on for every kind. Each iteration
// reads the sheet, fills the row tables, places the components outside the
// list and draws every annotation; what was drawn is erased between
// iterations. "s_per_annotation" is the time per annotation drawn; the
// run with free placement minus the one without is the free-place search,
// whose crossing selections must not make it grow with the sheet's size.
//
// The sample is copied to $ZT_BENCH_DIR (default /tmp) as zt_bench_ann.
#include <benchmark/benchmark.h>

#include <string>

#include "base/list.h"
#include "bench_sample.h"
#include "cadkit/ent.h"
#include "isomto/iso_ann.h"
#include "isomto/mto_sheet.h"
#include "records/globals.h"

namespace {

std::basic_string<zt_char> lcc_of(const zt_char* cod, const zt_char* line, int spool) {
  cmp_p r = bench_cmp(line, cod);
  zt_snprintf(r.spool, 5, ZT_T("S%02d"), spool);
  return bench_lcc(r);
}

// Component i: a pipe of the run from (20 i, 0) to (20 i + 20, 0), or every
// tenth a reducer outside the list whose second connection touches the
// run's point there.
bool sheet_ent(int i, int n) {
  bool outside = i % 10 == 9;
  double x = 20.0 * i;
  ads_point a = {x, 0, 0}, b = {x + 20, 0, 0};
  if (outside) a[1] = -30, b[0] = x, b[1] = 0;
  struct resbuf* rb =
      acutBuildList(RTDXF0, ZT_T("LINE"), 8, outside ? ZT_T("ISO_MTO_NO") : ZT_T("ISO"), 10, a, 11, b, 0);
  std::basic_string<zt_char> lcc = lcc_of(outside ? ZT_T("RCO") : ZT_T("PIP"),
                                          outside ? ZT_T("24009-CR-100-B1A") : ZT_T("24001-CW-150-B1A"), i * 3 / n);
  std::basic_string<zt_char> d = bench_dn(ZT_T("BW"), ZT_T("0B1A"));
  const ads_point m = {x, 0, 1000.0 + i};
  list_cell* spec = build_list(1001, app_zt, 0);
  spec = list_append_sub(build_list(1000, ZT_T("LCC"), 1000, lcc.c_str(), 1010, m, 0), spec);
  spec = list_append_sub(build_list(1000, ZT_T("D1"), 1000, d.c_str(), 1010, m, 1011, a, 0), spec);
  spec = list_append_sub(build_list(1000, ZT_T("D2"), 1000, d.c_str(), 1010, m, 1011, b, 0), spec);
  return bench_make(rb, spec);
}

bool setup(int n, bool free_place) {
  // The annotation's text style with its font in the host's font folder.
  if (!bench_sheet_start("zt_bench_ann") || !bench_text_style(iso_def.ann_ts)) return false;
  for (int i = 0; i < n; i++)
    if (!sheet_ent(i, n)) return bench_fail("entity");
  for (int k = 1; k <= ISO_ANN_KINDS; k++) {
    ann_kind& a = iso_ann_tab[k];
    a.pos = 1;
    a.leader = 1;
    a.ucs = 1;
    a.elev = 0;
    a.apos = free_place ? 1 : 0;
    a.text[0] = 0;
    a.num[0] = a.num[1] = a.num[2] = 0;
  }
  iso_ann_tab[ISO_ANN_LIN].num[0] = 1;
  iso_ann_tab[ISO_ANN_LIC].num[0] = 1;
  iso_ann_tab[ISO_ANN_LIC].num[2] = 1;
  iso_ann_tab[ISO_ANN_SPL].num[0] = 1;
  gen_def.fl_spool = 1;
  return true;
}

void BM_IsoAnnGen(benchmark::State& st) {
  const int n = (int)st.range(0);
  const bool free_place = st.range(1) != 0;
  if (!setup(n, free_place)) {
    st.SkipWithError("the sample or the generated sheet cannot be made");
    bench_sample_stop();
    return;
  }
  int annotations = 0;
  for (auto _ : st) {
    ads_name ss = {0, 0};
    if (iso_ann_gen(2, 0, ss, 0) != RTNORM) {
      st.SkipWithError("the annotation failed");
      break;
    }
    st.PauseTiming();
    annotations = bench_count(8, iso_def.ann_ly);
    del_layer_ents(iso_def.ann_ly);
    del_layer_ents(iso_def.ann_ll);
    bench_host_clear();
    st.ResumeTiming();
  }
  st.counters["components"] = n;
  st.counters["annotations"] = annotations;
  st.counters["s_per_annotation"] = benchmark::Counter((double)annotations * (double)st.iterations(),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  bench_sample_stop();
}

BENCHMARK(BM_IsoAnnGen)
    ->ArgsProduct({{100, 1000, 10000}, {0, 1}})
    ->ArgNames({"components", "free_place"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
