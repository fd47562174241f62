// 2D support drawings at size: N structures SHOE1 on SUPPORT_STR in the
// sample's AREA100, each linked to 30 pipes; each iteration draws every
// structure (the run's "rb2") into SUPP\OUT, whose files are removed
// before each iteration. The counter "s_per_structure" is the time per
// structure: it must stay flat from one size to the next.
//
// The sample is copied to $ZT_BENCH_DIR (default /tmp) as zt_bench_supp_2d
// and left there.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "base/list.h"
#include "bench_sample.h"
#include "cadkit/xdata.h"
#include "catalogue/cmp_rec.h"
#include "equipment/supp.h"
#include "catalogue/pdl/dim_table.h"
#include "host/control.h"
#include "host/db.h"
#include "host/dcl.h"
#include "host/docs.h"
#include "host/input.h"
#include "records/cmp_p.h"
#include "records/code_str.h"
#include "records/cat_tab.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/msg_table.h"

namespace {

std::filesystem::path g_dir;

int make(struct resbuf* rb, ads_name e) {
  int rc = acdbEntMakeX(rb, e);
  acutRelRb(rb);
  return rc;
}

bool block(const zt_char* name) {
  struct resbuf* r = acdbTblSearch(ZT_T("BLOCK"), name, 0);
  if (r) {
    acutRelRb(r);
    return true;
  }
  const ads_point o = {0, 0, 0}, b = {10, 0, 0};
  struct resbuf* parts[] = {acutBuildList(RTDXF0, ZT_T("BLOCK"), 2, name, 8, ZT_T("0"), 10, o, 70, 0, 0),
                            acutBuildList(RTDXF0, ZT_T("LINE"), 8, ZT_T("0"), 10, o, 11, b, 0),
                            acutBuildList(RTDXF0, ZT_T("ENDBLK"), 0)};
  bool ok = true;
  for (struct resbuf* p : parts) {
    ok = ok && acdbEntMake(p) == RTNORM;
    acutRelRb(p);
  }
  return ok;
}

// A pipe whose first connection lies at the point; its handle.
bool pipe(const ads_point at, const zt_char* lcc, const zt_char* d1, zt_char* handle) {
  ads_name e;
  if (make(acutBuildList(RTDXF0, ZT_T("INSERT"), 8, ZT_T("CLR1"), 2, ZT_T("CMP"), 10, at, 0), e) != RTNORM) return false;
  list_cell* s = build_list(1001, app_zt, 0);
  s = list_append_sub(build_list(1000, ZT_T("LCC"), 1000, lcc, 0), s);
  s = list_append_sub(build_list(1000, ZT_T("D1"), 1000, d1, 1011, at, 0), s);
  int rc = xdata_set(e, s);
  list_free(s);
  zt_strcpy_s(handle, 40, host_db_handle(e).empty() ? ZT_T("") : zt_from_utf8(host_db_handle(e)).c_str());
  return rc == RTNORM;
}

bool setup(int n) {
  if (!bench_sample_start("zt_bench_supp_2d", &g_dir)) return false;
  gen_def.sup_2d_lx = gen_def.sup_2d_dx = 0;
  if (!block(ZT_T("CMP")) || !block(ZT_T("SHOE1"))) return false;
  cmp_p r{};
  cmp_init(&r);
  zt_strcpy_s(r.line, 40, ZT_T("24001-CW-150-B1A"));
  zt_strcpy_s(r.cod, 8, ZT_T("PIP"));
  zt_strcpy_s(r.pcla, 12, ZT_T("B1A"));
  zt_strcpy_s(r.std, 55, ZT_T("DIN"));
  zt_char lcc[LCC_CMP_LEN + 1], d1[DN_LEN + 1];
  if (lcc_pack(lcc, LCC_CMP_LEN + 1, &r) != RTNORM) return false;
  if (dn_pack(ZT_T("150"), ZT_T("BW"), ZT_T("1B1A"), ZT_T(""), ZT_T(""), 0, d1, DN_LEN + 1) != RTNORM) return false;
  acdbRegApp(app_zt);
  for (int i = 0; i < n; i++) {
    zt_char chain[SUPP_CHAIN_CAP] = {0};
    for (int k = 0; k < SUPP_LINKS_MAX; k++) {
      const ads_point at = {i * 5000.0 + k * 10, 0, 500 + k * 10.0};
      zt_char h[40];
      if (!pipe(at, lcc, d1, h)) return false;
      if (k) zt_strcat_s(chain, SUPP_CHAIN_CAP, ZT_T("-"));
      zt_strcat_s(chain, SUPP_CHAIN_CAP, h);
    }
    const ads_point at = {i * 5000.0, 0, 0};
    ads_name s;
    if (make(acutBuildList(RTDXF0, ZT_T("INSERT"), 8, ZT_T("SUPPORT_STR"), 2, ZT_T("SHOE1"), 10, at, 0), s) != RTNORM)
      return false;
    zt_char ref[40];
    zt_snprintf(ref, 40, ZT_T("S-%04d"), i);
    list_cell* x = build_list(1001, app_zt, 0);
    x = list_append_sub(build_list(1000, ZT_T("STRREF"), 1000, ref, 0), x);
    x = list_append_sub(build_list(1000, ZT_T("STRSUP"), 1000, chain, 0), x);
    int rc = xdata_set(s, x);
    list_free(x);
    if (rc != RTNORM) return false;
  }
  return true;
}

// Releases what the set-up made.
void teardown() {
  host_doc_close_all();
  host_app_unload_all();
  ldwg_free_all();
  cat_tabs_free();
  msg_table_free();
  dim_cache_free_all();
  if (dcl_id >= 0) ads_unload_dialog(dcl_id);
  dcl_id = -1;
}

void clear_out() {
  std::error_code ec;
  std::filesystem::path out = g_dir / "PROJECTS" / "P2417" / "SUPP" / "OUT";
  std::filesystem::remove_all(out, ec);
  std::filesystem::create_directories(out, ec);
}

void bm_supp_2d(benchmark::State& state) {
  const int n = (int)state.range(0);
  if (!setup(n)) {
    teardown();
    state.SkipWithError("set-up failed");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    clear_out();
    std::string err;
    host_answers_load_text("dialog supp_2d\n  set rb_col rb2\n  press accept\ndialog ok_help_2\n  press accept\n",
                           "answers", &err);
    state.ResumeTiming();
    if (supp_2d_run() != RTNORM) {
      teardown();
      state.SkipWithError("run failed");
      return;
    }
  }
  teardown();
  state.counters["s_per_structure"] =
      benchmark::Counter((double)n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(bm_supp_2d)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
