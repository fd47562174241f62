// The solid-profile engine at size: a model drawing of n pipes (component
// inserts of a block holding one CYL primitive) attached to the sample's
// plan drawing PL110, and one view over the whole model extracted (or ten
// views over it, one after the other). Each iteration runs the engine as
// PL_EXT does after its dialog: the walk of the attached drawing, the
// solids, SOLPROF in the layout's viewport and the matching. The time marks
// of the engine (console switch time_debug) give the counters per phase
// (s_walk: the walk up to the solids, s_solids, s_solprof, s_match, each
// per iteration), and "s_per_profile" is the time per matched profile
// entity. The output of the previous iteration is erased before the next
// one, outside the timing.
//
// The sample is copied to $ZT_BENCH_DIR (default /tmp) as zt_bench_prof,
// the model written there as PROJECTS\P2417\XREF\BP<n>.dxf; both stay.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "base/dbf_typed.h"
#include "base/dbft.h"
#include "base/list.h"
#include "bench_plan.h"
#include "bench_sample.h"
#include "cadkit/ent.h"
#include "cadkit/hcmd.h"
#include "cadkit/xref.h"
#include "catalogue/cmp_rec.h"
#include "host/cmd.h"
#include "host/control.h"
#include "host/db.h"
#include "host/docs.h"
#include "host/input.h"
#include "host/lisp.h"
#include "host/ss.h"
#include "plans/plans.h"
#include "plans/prof.h"
#include "plans/view.h"
#include "records/cmp_p.h"
#include "records/code_str.h"
#include "records/globals.h"

namespace {

using namespace bench_plan;

// n pipes of 500 along X on a grid of 50 per row, 300 apart.
bool write_model(int n, const std::string& path) {
  std::string err;
  host_doc* d = host_doc_open(path, &err);
  if (!d) return false;
  acdbRegApp(app_zt);
  const ads_point o = {0, 0, 0}, lo = {0, -1000, -1000}, hi = {1, 1000, 1000};
  bool ok = make(acutBuildList(RTDXF0, ZT_T("BLOCK"), 2, ZT_T("CYL"), 8, ZT_T("0"), 10, o, 70, 0, 0)) &&
            make(acutBuildList(RTDXF0, ZT_T("LINE"), 8, ZT_T("0"), 10, lo, 11, hi, 0)) &&
            make(acutBuildList(RTDXF0, ZT_T("ENDBLK"), 0)) &&
            make(acutBuildList(RTDXF0, ZT_T("BLOCK"), 2, ZT_T("PIPE1"), 8, ZT_T("0"), 10, o, 70, 0, 0)) &&
            make(acutBuildList(RTDXF0, ZT_T("INSERT"), 8, ZT_T("0"), 2, ZT_T("CYL"), 10, o, 41, 500.0, 42, 0.05, 43,
                               0.05, 0)) &&
            make(acutBuildList(RTDXF0, ZT_T("ENDBLK"), 0));
  std::basic_string<zt_char> lcc = zt_from_utf8(code_lcc(ZT_T("PIP")));
  zt_char dn[DN_LEN + 1];
  dn_pack(ZT_T("80"), ZT_T("BW"), ZT_T("B1A"), ZT_T(""), ZT_T(""), 0, dn, DN_LEN + 1);
  for (int i = 0; ok && i < n; i++) {
    const ads_point a = {(i % 50) * 600.0, (i / 50) * 300.0, 500}, b = {a[0] + 500, a[1], a[2]};
    struct resbuf* rb = acutBuildList(RTDXF0, ZT_T("INSERT"), 8, ZT_T("CLR1"), 2, ZT_T("PIPE1"), 10, a, -3, 1001,
                                      app_zt, 1002, ZT_T("{"), 1000, ZT_T("LCC"), 1000, lcc.c_str(), 1002, ZT_T("}"),
                                      1002, ZT_T("{"), 1000, ZT_T("D1"), 1000, dn, 1011, a, 1002, ZT_T("}"), 1002,
                                      ZT_T("{"), 1000, ZT_T("D2"), 1000, dn, 1011, b, 1002, ZT_T("}"), 0);
    ok = make(rb);
  }
  ok = ok && host_doc_save(d, "", &err) == RTNORM;
  host_doc_close(d);
  return ok;
}

bool setup(int n, int views) {
  std::filesystem::path dir;
  if (!bench_sample_start("zt_bench_prof", &dir)) return false;
  const std::string model = "D:\\PROJECTS\\P2417\\XREF\\BP" + std::to_string(n) + ".dwg";
  std::filesystem::create_directories(dir / "PROJECTS" / "P2417" / "XREF");
  if (!write_model(n, model)) return fail("bench_prof", "model");
  std::string err;
  if (!host_doc_open("D:\\PROJECTS\\P2417\\PLE\\PL110.dwg", &err)) return fail("bench_prof", "PL110: " + err);
  host_lisp_result r{};
  host_lisp_eval("(zt_ini \"C:\\\\Program Files\\\\CAD\\\\\")", &r);
  const ads_point o = {0, 0, 0};
  std::basic_string<zt_char> m = zt_from_utf8(model);
  if (xref_attach(m.c_str(), o, 1, 1, 1, 0) != RTNORM) return fail("bench_prof", "attach");
  if (void_block_def() != RTNORM) return fail("bench_prof", "void block");
  for (int i = 1; i <= views; i++)
    if (!add_view("BV" + std::to_string(i), n, 1, ZT_T("1111100100025    300   00"))) return fail("bench_prof", "view");
  return true;
}

// The seconds of the engine's time marks 1 to 4 of the last view.
bool marks(const std::filesystem::path& file, double t[5]) {
  std::ifstream in(file);
  std::string line;
  int got = 0;
  while (std::getline(in, line)) {
    for (int k = 1; k <= 4; k++) {
      std::string label = "**xref_pl() " + std::to_string(k) + " - ";
      size_t at = line.find(label), eq = line.rfind('=');
      if (at != std::string::npos && eq != std::string::npos) {
        t[k] = std::atof(line.c_str() + eq + 1);
        got |= 1 << k;
      }
    }
  }
  return got == 0x1e;
}

int output_count() {
  struct resbuf* f = acutBuildList(8, ZT_T("BV*PL_*"), 0);
  ads_name ss;
  int32_t n = 0;
  if (acedSSGet(ZT_T("_X"), nullptr, nullptr, f, ss) == RTNORM) {
    acedSSLength(ss, &n);
    acedSSFree(ss);
  }
  acutRelRb(f);
  return (int)n;
}

void BM_ProfViews(benchmark::State& st) {
  const int n = (int)st.range(0), views = (int)st.range(1);
  if (!setup(n, views)) {
    st.SkipWithError("the sample, the model or the plan drawing cannot be made");
    bench_sample_stop();
    return;
  }
  std::filesystem::path dir = bench_dir() / "zt_bench_prof";
  std::filesystem::path trace = dir / "PROJECTS" / "P2417" / "PLE" / "PL110_time_pl.txt";
  double walk = 0, solids = 0, solprof = 0, match = 0;
  int profiles = 0;
  std::string err, answers;
  for (int i = 0; i < views; i++) answers += "dialog ok_can_hlp_1\n press accept\n";
  for (auto _ : st) {
    st.PauseTiming();
    del_layer_ents(ZT_T("BV*PL_*"));
    dbft* txref = dbft_new();
    dbf* views_t = dbf_new();
    dbf* tvp = dbf_new();
    dbft* layouts = dbft_new();
    list_cell* apps = build_list(RTSTR, app_zt, RTSTR, app_luv, 0);
    int count = 0;
    bool ready = txref_fill(txref) == RTNORM && layout_vport_table(layouts, tvp) == RTNORM &&
                 view_table_define(views_t) == RTNORM && view_collect(views_t, &count, tvp) == RTNORM;
    host_answers_load_text(answers, "bench", &err);
    host_journal_clear();
    host_transcript_clear();
    time_debug = 1;
    st.ResumeTiming();
    pl_engine_args a{txref, 2, ZT_T(""), views_t, apps, 0, 0, tvp, nullptr};
    int rc = ready ? prof_view_extract(&a) : RTERROR;
    st.PauseTiming();
    time_debug = 0;
    list_free(apps);
    dbft_free(layouts);
    dbf_free(tvp);
    dbf_free(views_t);
    dbft_free(txref);
    double t[5] = {0, 0, 0, 0, 0};
    if (rc != RTNORM || !marks(trace, t)) {
      const std::string& tr = host_transcript();
      st.SkipWithError(("the extraction failed: " + tr.substr(tr.size() > 300 ? tr.size() - 300 : 0)).c_str());
      st.ResumeTiming();
      break;
    }
    walk += t[1];
    solids += t[2] - t[1];
    solprof += t[3] - t[2];
    match += t[4] - t[3];
    profiles = output_count();
    st.ResumeTiming();
  }
  const double it = st.iterations() ? (double)st.iterations() : 1;
  st.counters["components"] = n;
  st.counters["views"] = views;
  st.counters["profiles"] = profiles;
  // The marks are those of the last view of each iteration.
  st.counters["s_walk"] = walk / it;
  st.counters["s_solids"] = solids / it;
  st.counters["s_solprof"] = solprof / it;
  st.counters["s_match"] = match / it;
  st.counters["s_per_profile"] = benchmark::Counter((double)(profiles > 0 ? profiles : 1),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
  bench_sample_stop();
}
BENCHMARK(BM_ProfViews)->Args({100, 1})->Args({500, 1})->Args({2000, 1})->Args({100, 10})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
