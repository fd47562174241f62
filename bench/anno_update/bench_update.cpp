// The annotation update at size: the sample's plan drawing PL110 with N
// line annotations and N void inserts of as many objects (every tenth one
// moved), all selected; each iteration runs the update, which finds the
// first annotation row of each void insert's key by a search of the sorted
// table. The counter "s_per_ann" is the time per annotation: it must not
// grow faster than log n from one size to the next.
//
// The sample is copied to $ZT_BENCH_DIR (default /tmp) as
// zt_bench_anno_update and left there.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "annotation/annotation.h"
#include "bench_sample.h"
#include "base/list.h"
#include "cadkit/xdata.h"
#include "entry/entry_point.h"
#include "host/control.h"
#include "host/db.h"
#include "host/dcl.h"
#include "host/docs.h"
#include "host/input.h"
#include "host/lisp.h"
#include "host/win_control.h"
#include "records/cat_tab.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/msg_table.h"

namespace {

typedef std::basic_string<zt_char> zstr;

void link(const ads_name e, const zt_char* h, const ads_point hp, const zt_char* type, const ads_point conn) {
  list_cell* s = build_list(1001, app_zt, 0);
  s = list_append_sub(build_list(1000, ZT_T("H3D"), 1000, h, 1010, hp, 0), s);
  s = list_append_sub(build_list(1000, ZT_T("XREF"), 1000, ZT_T("AREA100"), 0), s);
  s = list_append_sub(build_list(1000, ZT_T("VIEW"), 1000, ZT_T("V1"), 0), s);
  if (type) s = list_append_sub(build_list(1000, ZT_T("CODE"), 1000, type, 1010, conn, 0), s);
  else s = list_append_sub(build_list(1000, ZT_T("LCC"), 1000, ZT_T("24001-CW-150-B1A"), 0), s);
  xdata_set(e, s);
  list_free(s);
}

// PL110 of a fresh copy of the sample with n annotations and their void
// inserts, made in another order than the annotations; the answers that
// confirm the update and select every annotation.
bool setup(int n, std::string* answers) {
  std::filesystem::path dir;
  if (!bench_sample_start("zt_bench_anno_update", &dir)) return false;
  std::string err;
  if (!host_doc_open("D:\\PROJECTS\\P2417\\PLE\\PL110.dwg", &err)) return false;
  host_lisp_result r{};
  host_lisp_eval("(zt_ini \"C:\\\\Program Files\\\\CAD\\\\\")", &r);
  if (!ldwg_curr || ldwg_curr->kind != 1) return false;
  *answers = "dialog ok_can_hlp_1\n  press accept\nselect";
  for (int i = 0; i < n; i++) {
    zt_char h[20];
    zt_snprintf(h, 20, ZT_T("B%d"), i);
    ads_point hp = {i * 10.0, 0, 1200}, p = {i * 10.0, 50, 0}, conn = {i * 10.0, 0, 1200};
    ads_name e;
    struct resbuf* d = acutBuildList(RTDXF0, ZT_T("TEXT"), 8, ZT_T("CLR1_ANNO_3D"), 10, p, 40, 3.5, 1,
                                     ZT_T("LINE 24001-CW-150-B1A"), 0);
    int rc = acdbEntMakeX(d, e);
    acutRelRb(d);
    if (rc != RTNORM) return false;
    link(e, h, hp, ZT_T("3D_LIN"), conn);
    *answers += " " + host_db_handle(e);
  }
  for (int i = n - 1; i >= 0; i--) {
    zt_char h[20];
    zt_snprintf(h, 20, ZT_T("B%d"), i);
    ads_point hp = {i * 10.0 + (i % 10 == 0 ? 5.0 : 0.0), 0, 1200}, p = {i * 10.0, 0, 0};
    ads_name e;
    struct resbuf* d = acutBuildList(RTDXF0, ZT_T("INSERT"), 8, ZT_T("CLR1"), 2, ZT_T("VOID"), 10, p, 0);
    int rc = acdbEntMakeX(d, e);
    acutRelRb(d);
    if (rc != RTNORM) return false;
    link(e, h, hp, nullptr, hp);
  }
  *answers += "\n";
  return true;
}

void BM_AnnoUpdate(benchmark::State& st) {
  const int n = (int)st.range(0);
  double cpu = 0;
  for (auto _ : st) {
    st.PauseTiming();
    std::string answers;
    if (!setup(n, &answers)) {
      st.SkipWithError("the plan drawing could not be set up");
      bench_sample_stop();
      break;
    }
    std::string err;
    host_answers_load_text(answers, "bench", &err);
    st.ResumeTiming();
    std::clock_t c0 = std::clock();
    if (anno_update() != RTNORM) st.SkipWithError("the update failed");
    cpu += (double)(std::clock() - c0) / CLOCKS_PER_SEC;
    st.PauseTiming();
    bench_sample_stop();
    st.ResumeTiming();
  }
  st.counters["annotations"] = n;
  st.counters["s_per_ann"] = cpu / (double)st.iterations() / n;
}
BENCHMARK(BM_AnnoUpdate)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
