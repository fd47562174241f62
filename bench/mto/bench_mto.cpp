// The items of a material list at size: generated isometric sheets of 100,
// 1,000 and 10,000 sheet entities (pipes and flanges of three spools, a
// hundredth of them with an item code of their own, every flange with its
// gasket and stud bolts), listed by mto_collect with the isometric form of
// the sample, spools summed apart (MTO_SS 2), no list file and no tags.
// Each iteration reads the entities, makes the implied items, keys, sorts
// and totals them and draws the rows; the rows drawn are erased between
// iterations. The counter "s_per_entity" is the time per sheet entity: the
// keying, sorting and totals must not make it grow faster than log n.
//
// The sample is copied to $ZT_BENCH_DIR (default /tmp) as zt_bench_mto.
#include <benchmark/benchmark.h>

#include <string>

#include "base/list.h"
#include "bench_sample.h"
#include "cadkit/ent.h"
#include "isomto/mto.h"
#include "records/globals.h"

namespace {

std::basic_string<zt_char> lcc_of(const zt_char* cod, int spool, int coda) {
  cmp_p r = bench_cmp(ZT_T("24001-CW-150-B1A"), cod);
  zt_snprintf(r.spool, 5, ZT_T("S%02d"), spool);
  zt_snprintf(r.coda, 21, ZT_T("C-%05d"), coda);
  zt_strcpy_s(r.rat, 7, ZT_T("PN16"));
  zt_strcpy_s(r.std, 55, ZT_T("DIN"));
  return bench_lcc(r);
}

// One sheet entity: a line with its code, two connections and a length.
bool sheet_ent(int i) {
  bool pipe = i % 2 == 0;
  const ads_point a = {i * 10.0, 0, 0}, b = {i * 10.0 + 8, 0, 0};
  struct resbuf* rb = acutBuildList(RTDXF0, ZT_T("LINE"), 8, pipe ? ZT_T("ISO_PIPE") : ZT_T("ISO_CMP"), 10, a, 11, b, 0);
  std::basic_string<zt_char> lcc = lcc_of(pipe ? ZT_T("PIP") : ZT_T("FLG"), i % 3, i % 100 == 0 ? i : 0);
  std::basic_string<zt_char> d1 = bench_dn(pipe ? ZT_T("BW") : ZT_T("RF"), pipe ? ZT_T("0B1A") : ZT_T("1B1A"));
  std::basic_string<zt_char> d2 = bench_dn(ZT_T("BW"), ZT_T("0B1A"));
  const ads_point z = {0, 0, 0};
  list_cell* spec = build_list(1001, app_zt, 0);
  spec = list_append_sub(build_list(1000, ZT_T("LCC"), 1000, lcc.c_str(), 1010, z, 0), spec);
  spec = list_append_sub(build_list(1000, ZT_T("D1"), 1000, d1.c_str(), 1010, z, 1011, a, 1040, 1.0, 0), spec);
  spec = list_append_sub(build_list(1000, ZT_T("D2"), 1000, d2.c_str(), 1010, z, 1011, b, 1040, 0.0, 0), spec);
  if (pipe) spec = list_append_sub(build_list(1000, ZT_T("PARAM"), 1040, 1000.0 + i, 0), spec);
  return bench_make(rb, spec);
}

bool setup(int n) {
  // The list's text style with its font in the host's font folder.
  if (!bench_sheet_start("zt_bench_mto") || !bench_text_style(iso_def.set[0].mto_ts)) return false;
  for (int i = 0; i < n; i++)
    if (!sheet_ent(i)) return bench_fail("entity");
  iso_set_rec& s = iso_def.set[0];
  s.mto_ss = 2;
  s.mto_fi = 0;
  s.mto_tg = 0;
  s.mto_hd_n = 0;
  s.mto_ps = 0;
  return true;
}

void BM_MtoCollect(benchmark::State& st) {
  const int n = (int)st.range(0);
  if (!setup(n)) {
    st.SkipWithError("the sample or the generated sheet cannot be made");
    bench_sample_stop();
    return;
  }
  mto_form form{};
  if (mto_form_load(&form, 1) != RTNORM) {
    st.SkipWithError("the sample's form cannot be read");
    bench_sample_stop();
    return;
  }
  for (auto _ : st) {
    ads_name ss = {0, 0};
    if (mto_collect(2, &form, 0, ss, 0, nullptr, 0, 0, nullptr) != RTNORM) {
      st.SkipWithError("the list failed");
      break;
    }
    st.PauseTiming();
    del_layer_ents(ZT_T("ISO_MTO"));
    bench_host_clear();
    st.ResumeTiming();
  }
  st.counters["entities"] = n;
  st.counters["s_per_entity"] =
      benchmark::Counter((double)n * (double)st.iterations(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  bench_sample_stop();
}
BENCHMARK(BM_MtoCollect)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
