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

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/list.h"
#include "bench_sample.h"
#include "cadkit/ent.h"
#include "cadkit/xdata.h"
#include "catalogue/cmp_rec.h"
#include "host/cmd.h"
#include "host/control.h"
#include "host/db.h"
#include "host/docs.h"
#include "host/lisp.h"
#include "host/ss.h"
#include "host/win_control.h"
#include "isomto/iso_ann.h"
#include "isomto/mto_sheet.h"
#include "records/code_str.h"
#include "records/globals.h"

namespace {

std::basic_string<zt_char> lcc_of(const zt_char* cod, const zt_char* line, int spool) {
  cmp_p r{};
  cmp_init(&r);
  zt_strcpy_s(r.line, 40, line);
  zt_strcpy_s(r.cod, 8, cod);
  zt_strcpy_s(r.pcla, 12, ZT_T("B1A"));
  zt_snprintf(r.spool, 5, ZT_T("S%02d"), spool);
  zt_char out[LCC_CMP_LEN + 1] = ZT_T("");
  lcc_pack(out, LCC_CMP_LEN + 1, &r);
  return out;
}

std::basic_string<zt_char> dn_of() {
  zt_char out[DN_LEN + 1] = ZT_T("");
  dn_pack(ZT_T("150"), ZT_T("BW"), ZT_T("0B1A"), ZT_T(""), ZT_T(""), 0, out, DN_LEN + 1);
  return out;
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
  ads_name e;
  int rc = acdbEntMakeX(rb, e);
  acutRelRb(rb);
  if (rc != RTNORM) return false;
  std::basic_string<zt_char> lcc = lcc_of(outside ? ZT_T("RCO") : ZT_T("PIP"),
                                          outside ? ZT_T("24009-CR-100-B1A") : ZT_T("24001-CW-150-B1A"), i * 3 / n);
  std::basic_string<zt_char> d = dn_of();
  const ads_point m = {x, 0, 1000.0 + i};
  list_cell* spec = build_list(1001, app_zt, 0);
  spec = list_append_sub(build_list(1000, ZT_T("LCC"), 1000, lcc.c_str(), 1010, m, 0), spec);
  spec = list_append_sub(build_list(1000, ZT_T("D1"), 1000, d.c_str(), 1010, m, 1011, a, 0), spec);
  spec = list_append_sub(build_list(1000, ZT_T("D2"), 1000, d.c_str(), 1010, m, 1011, b, 0), spec);
  rc = xdata_set(e, spec);
  list_free(spec);
  return rc == RTNORM;
}

bool fail(const char* what) {
  std::fprintf(stderr, "setup: %s\n", what);
  return false;
}

bool setup(int n, bool free_place) {
  std::filesystem::path dir;
  if (!bench_sample_start("zt_bench_ann", &dir)) return fail("start");
  std::string err;
  if (!host_doc_open("D:\\PROJECTS\\P2417\\ISOE\\J24001.dwg", &err)) return fail(err.c_str());
  host_lisp_result r{};
  host_lisp_eval("(zt_ini \"C:\\\\Program Files\\\\CAD\\\\\")", &r);
  // The annotation's text style with its font in the host's font folder.
  std::filesystem::create_directories(dir / "CADHOST" / "fonts");
  std::ofstream(dir / "CADHOST" / "fonts" / "txt.shx") << "font";
  host_fs_map_drive('C', (dir / "CADHOST").string());
  zt_strcpy_s(cad_def.host_dir, ZT_HOST_DIR_CAP, ZT_T("C:\\"));
  if (acedCommandS(RTSTR, ZT_T("_-STYLE"), RTSTR, iso_def.ann_ts, RTSTR, ZT_T("txt"), RTREAL, 0.0, RTREAL, 1.0, RTREAL,
                   0.0, RTSTR, ZT_T("_N"), RTSTR, ZT_T("_N"), RTSTR, ZT_T("_N"), RTNONE) != RTNORM)
    return fail("style");
  ads_name e;
  while (acdbEntNext(nullptr, e) == RTNORM) acdbEntDel(e);
  for (int i = 0; i < n; i++)
    if (!sheet_ent(i, n)) return fail("entity");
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

int drawn() {
  int k = 0;
  ads_name e;
  if (acdbEntNext(nullptr, e) != RTNORM) return 0;
  do {
    struct resbuf* d = acdbEntGet(e);
    for (struct resbuf* r = d; r; r = r->rbnext)
      if (r->restype == 8 && r->resval.rstring && zt_strcmp(r->resval.rstring, iso_def.ann_ly) == 0) k++;
    acutRelRb(d);
  } while (acdbEntNext(e, e) == RTNORM);
  return k;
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
    annotations = drawn();
    del_layer_ents(iso_def.ann_ly);
    del_layer_ents(iso_def.ann_ll);
    host_journal_clear();
    host_transcript_clear();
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
