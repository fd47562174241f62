// The symbolic engine of PL_EXT_OLD at size: a model drawing of 2,000
// components (valves drawn from their 2D script, small pipes drawn as their
// one-line symbol and welds copied unchanged, a third each) attached to the
// sample's plan drawing PL110, and five views over the whole model
// extracted one after the other, as PL_EXT_OLD does after its dialog.
// Counters: the host commands sent per component and view ("cmds_per_cmp"),
// the time per component and view ("s_per_cmp"), and the symbol blocks
// built per iteration ("blocks_built": the script runs once per block and
// is then reused, so this stays at the number of distinct symbols). The
// output of the previous iteration is erased before the next one, outside
// the timing.
//
// The sample is copied to $ZT_BENCH_DIR (default /tmp) as zt_bench_sym,
// the model written there as PROJECTS\P2417\XREF\BS<n>.dxf; both stay.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "base/dbf_typed.h"
#include "base/dbft.h"
#include "base/list.h"
#include "bench_plan.h"
#include "bench_sample.h"
#include "cadkit/ent.h"
#include "cadkit/xref.h"
#include "host/control.h"
#include "host/docs.h"
#include "host/input.h"
#include "host/lisp.h"
#include "plans/plans.h"
#include "plans/sym.h"
#include "plans/view.h"
#include "records/cmp_p.h"
#include "records/code_str.h"
#include "records/globals.h"

namespace {

using namespace bench_plan;

// One component insert of the block with its code and connections.
bool component(const zt_char* block, const zt_char* cod, const zt_char* diam, const zt_char* end, const ads_point a,
               const ads_point b, bool face) {
  std::basic_string<zt_char> lcc = zt_from_utf8(code_lcc(cod));
  zt_char dn[DN_LEN + 1];
  dn_pack(diam, end, ZT_T("B1A"), ZT_T(""), ZT_T(""), 0, dn, DN_LEN + 1);
  const ads_point fa = {a[0] + 10, a[1], a[2]}, fb = {b[0] - 10, b[1], b[2]};
  struct resbuf* rb =
      face ? acutBuildList(RTDXF0, ZT_T("INSERT"), 8, ZT_T("CLR1"), 2, block, 10, a, -3, 1001, app_zt, 1002, ZT_T("{"),
                           1000, ZT_T("LCC"), 1000, lcc.c_str(), 1002, ZT_T("}"), 1002, ZT_T("{"), 1000, ZT_T("D1"), 1000,
                           dn, 1011, a, 1011, fa, 1002, ZT_T("}"), 1002, ZT_T("{"), 1000, ZT_T("D2"), 1000, dn, 1011, b,
                           1011, fb, 1002, ZT_T("}"), 1002, ZT_T("{"), 1000, ZT_T("PARAM"), 1040, 230.0, 1040, 150.0,
                           1002, ZT_T("}"), 0)
           : acutBuildList(RTDXF0, ZT_T("INSERT"), 8, ZT_T("CLR1"), 2, block, 10, a, -3, 1001, app_zt, 1002, ZT_T("{"),
                           1000, ZT_T("LCC"), 1000, lcc.c_str(), 1002, ZT_T("}"), 1002, ZT_T("{"), 1000, ZT_T("D1"), 1000,
                           dn, 1011, a, 1002, ZT_T("}"), 1002, ZT_T("{"), 1000, ZT_T("D2"), 1000, dn, 1011, b, 1002,
                           ZT_T("}"), 1002, ZT_T("{"), 1000, ZT_T("PARAM"), 1040, 500.0, 1002, ZT_T("}"), 0);
  return make(rb);
}

// n components on a grid of 50 per row, 300 apart.
bool write_model(int n, const std::string& path) {
  std::string err;
  host_doc* d = host_doc_open(path, &err);
  if (!d) return false;
  acdbRegApp(app_zt);
  const ads_point o = {0, 0, 0}, x = {1, 0, 0};
  bool ok = true;
  for (const zt_char* b : {ZT_T("VALVE"), ZT_T("PIPE25"), ZT_T("WELD")})
    ok = ok && make(acutBuildList(RTDXF0, ZT_T("BLOCK"), 2, b, 8, ZT_T("0"), 10, o, 70, 0, 0)) &&
         make(acutBuildList(RTDXF0, ZT_T("LINE"), 8, ZT_T("0"), 10, o, 11, x, 0)) &&
         make(acutBuildList(RTDXF0, ZT_T("ENDBLK"), 0));
  for (int i = 0; ok && i < n; i++) {
    const ads_point a = {(i % 50) * 600.0, (i / 50) * 300.0, 500}, b = {a[0] + 230, a[1], a[2]};
    switch (i % 3) {
      case 0: ok = component(ZT_T("VALVE"), ZT_T("VGA"), ZT_T("80"), ZT_T("RF"), a, b, true); break;
      case 1: ok = component(ZT_T("PIPE25"), ZT_T("PIP"), ZT_T("25"), ZT_T("BW"), a, b, false); break;
      default: ok = component(ZT_T("WELD"), ZT_T("WEL"), ZT_T("80"), ZT_T("BW"), a, b, false); break;
    }
  }
  ok = ok && host_doc_save(d, "", &err) == RTNORM;
  host_doc_close(d);
  return ok;
}

bool setup(int n, int views) {
  std::filesystem::path dir;
  if (!bench_sample_start("zt_bench_sym", &dir)) return false;
  const std::string model = "D:\\PROJECTS\\P2417\\XREF\\BS" + std::to_string(n) + ".dwg";
  std::filesystem::create_directories(dir / "PROJECTS" / "P2417" / "XREF");
  if (!write_model(n, model)) return fail("bench_sym", "model");
  std::string err;
  if (!host_doc_open("D:\\PROJECTS\\P2417\\PLE\\PL110.dwg", &err)) return fail("bench_sym", "PL110: " + err);
  host_lisp_result r{};
  host_lisp_eval("(zt_ini \"C:\\\\Program Files\\\\CAD\\\\\")", &r);
  pl_ext_engine = 0;
  const ads_point o = {0, 0, 0};
  std::basic_string<zt_char> m = zt_from_utf8(model);
  if (xref_attach(m.c_str(), o, 1, 1, 1, 0) != RTNORM) return fail("bench_sym", "attach");
  if (void_block_def() != RTNORM) return fail("bench_sym", "void block");
  // Pipes, drawn from their scripts, with axis lines; pipes below 100 one-line.
  for (int i = 1; i <= views; i++)
    if (!add_view("SV" + std::to_string(i), n, 0, ZT_T("100100110000   100   3000"))) return fail("bench_sym", "view");
  return true;
}

int journal_lines(const char* kind, const std::string& begin) {
  int c = 0;
  for (const std::string& l : host_journal_of(kind)) c += l.rfind(begin, 0) == 0;
  return c;
}

void BM_SymViews(benchmark::State& st) {
  const int n = (int)st.range(0), views = (int)st.range(1);
  if (!setup(n, views)) {
    st.SkipWithError("the sample, the model or the plan drawing cannot be made");
    bench_sample_stop();
    return;
  }
  std::string err, answers;
  // Per view: the question before it is drawn.
  for (int i = 0; i < views; i++) answers += "dialog ok_can_hlp_1\n press accept\n";
  double cmds = 0, blocks = 0;
  for (auto _ : st) {
    st.PauseTiming();
    del_layer_ents(ZT_T("SV*PL_*"));
    dbft* txref = dbft_new();
    dbft* tsym = dbft_new();
    dbf* views_t = dbf_new();
    list_cell* apps = build_list(RTSTR, app_zt, RTSTR, app_luv, 0);
    int count = 0;
    bool ready = txref_fill(txref) == RTNORM && sym_dwg_check(tsym) == RTNORM &&
                 view_table_define(views_t) == RTNORM && view_collect_old(views_t, &count) == RTNORM;
    host_answers_load_text(answers, "bench", &err);
    host_journal_clear();
    host_transcript_clear();
    st.ResumeTiming();
    pl_engine_args a{txref, 2, ZT_T(""), views_t, apps, 0, 0, nullptr, tsym};
    int rc = ready ? sym_extract_views(&a) : RTERROR;
    st.PauseTiming();
    list_free(apps);
    dbf_free(views_t);
    dbft_free(tsym);
    dbft_free(txref);
    if (rc != RTNORM) {
      const std::string& tr = host_transcript();
      st.SkipWithError(("the extraction failed: " + tr.substr(tr.size() > 300 ? tr.size() - 300 : 0)).c_str());
      st.ResumeTiming();
      break;
    }
    cmds += journal_lines("cmd", "");
    blocks += journal_lines("cmd", "_-BLOCK ");
    st.ResumeTiming();
  }
  const double it = st.iterations() ? (double)st.iterations() : 1;
  st.counters["components"] = n;
  st.counters["views"] = views;
  st.counters["cmds_per_cmp"] = cmds / it / n / views;
  st.counters["blocks_built"] = blocks / it;
  st.counters["s_per_cmp"] =
      benchmark::Counter((double)n * views, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  bench_sample_stop();
}
BENCHMARK(BM_SymViews)->Args({2000, 5})->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
