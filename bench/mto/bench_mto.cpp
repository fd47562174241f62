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

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/list.h"
#include "bench_sample.h"
#include "cadkit/xdata.h"
#include "catalogue/cmp_rec.h"
#include "host/cmd.h"
#include "host/db.h"
#include "host/control.h"
#include "host/docs.h"
#include "host/win_control.h"
#include "host/lisp.h"
#include "cadkit/ent.h"
#include "host/ss.h"
#include "isomto/mto.h"
#include "records/code_str.h"
#include "records/globals.h"

namespace {

std::basic_string<zt_char> lcc_of(const zt_char* cod, int spool, int coda) {
  cmp_p r{};
  cmp_init(&r);
  zt_strcpy_s(r.line, 40, ZT_T("24001-CW-150-B1A"));
  zt_strcpy_s(r.cod, 8, cod);
  zt_strcpy_s(r.pcla, 12, ZT_T("B1A"));
  zt_snprintf(r.spool, 5, ZT_T("S%02d"), spool);
  zt_snprintf(r.coda, 21, ZT_T("C-%05d"), coda);
  zt_strcpy_s(r.rat, 7, ZT_T("PN16"));
  zt_strcpy_s(r.std, 55, ZT_T("DIN"));
  zt_char out[LCC_CMP_LEN + 1] = ZT_T("");
  lcc_pack(out, LCC_CMP_LEN + 1, &r);
  return out;
}

std::basic_string<zt_char> dn_of(const zt_char* end, const zt_char* cls) {
  zt_char out[DN_LEN + 1] = ZT_T("");
  dn_pack(ZT_T("150"), end, cls, ZT_T(""), ZT_T(""), 0, out, DN_LEN + 1);
  return out;
}

// One sheet entity: a line with its code, two connections and a length.
bool sheet_ent(int i) {
  bool pipe = i % 2 == 0;
  const ads_point a = {i * 10.0, 0, 0}, b = {i * 10.0 + 8, 0, 0};
  struct resbuf* rb = acutBuildList(RTDXF0, ZT_T("LINE"), 8, pipe ? ZT_T("ISO_PIPE") : ZT_T("ISO_CMP"), 10, a, 11, b, 0);
  ads_name e;
  int rc = acdbEntMakeX(rb, e);
  acutRelRb(rb);
  if (rc != RTNORM) return false;
  std::basic_string<zt_char> lcc = lcc_of(pipe ? ZT_T("PIP") : ZT_T("FLG"), i % 3, i % 100 == 0 ? i : 0);
  std::basic_string<zt_char> d1 = dn_of(pipe ? ZT_T("BW") : ZT_T("RF"), pipe ? ZT_T("0B1A") : ZT_T("1B1A"));
  std::basic_string<zt_char> d2 = dn_of(ZT_T("BW"), ZT_T("0B1A"));
  const ads_point z = {0, 0, 0};
  list_cell* spec = build_list(1001, app_zt, 0);
  spec = list_append_sub(build_list(1000, ZT_T("LCC"), 1000, lcc.c_str(), 1010, z, 0), spec);
  spec = list_append_sub(build_list(1000, ZT_T("D1"), 1000, d1.c_str(), 1010, z, 1011, a, 1040, 1.0, 0), spec);
  spec = list_append_sub(build_list(1000, ZT_T("D2"), 1000, d2.c_str(), 1010, z, 1011, b, 1040, 0.0, 0), spec);
  if (pipe) spec = list_append_sub(build_list(1000, ZT_T("PARAM"), 1040, 1000.0 + i, 0), spec);
  rc = xdata_set(e, spec);
  list_free(spec);
  return rc == RTNORM;
}

bool fail(const char* what) {
  std::fprintf(stderr, "setup: %s\n", what);
  return false;
}

bool setup(int n) {
  std::filesystem::path dir;
  if (!bench_sample_start("zt_bench_mto", &dir)) return fail("start");
  std::string err;
  if (!host_doc_open("D:\\PROJECTS\\P2417\\ISOE\\J24001.dwg", &err)) return fail(err.c_str());
  host_lisp_result r{};
  host_lisp_eval("(zt_ini \"C:\\\\Program Files\\\\CAD\\\\\")", &r);
  // The list's text style with its font in the host's font folder.
  std::filesystem::create_directories(dir / "CADHOST" / "fonts");
  std::ofstream(dir / "CADHOST" / "fonts" / "txt.shx") << "font";
  host_fs_map_drive('C', (dir / "CADHOST").string());
  zt_strcpy_s(cad_def.host_dir, ZT_HOST_DIR_CAP, ZT_T("C:\\"));
  if (acedCommandS(RTSTR, ZT_T("_-STYLE"), RTSTR, iso_def.set[0].mto_ts, RTSTR, ZT_T("txt"), RTREAL, 0.0, RTREAL, 1.0,
                   RTREAL, 0.0, RTSTR, ZT_T("_N"), RTSTR, ZT_T("_N"), RTSTR, ZT_T("_N"), RTNONE) != RTNORM)
    return fail("style");
  ads_name e;
  while (acdbEntNext(nullptr, e) == RTNORM) acdbEntDel(e);
  for (int i = 0; i < n; i++)
    if (!sheet_ent(i)) return fail("entity");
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
    host_journal_clear();
    host_transcript_clear();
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
