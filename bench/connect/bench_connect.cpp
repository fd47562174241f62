// The connectivity model and the route walk of one line at size: lines of
// 500, 5,000 and 50,000 components written by the line generator
// (tools/linegen), opened as a drawing; each iteration builds the
// connection-point table, the line's component table, its connection list
// with the points on its pipes' axes (PIP_AXIS on), the point table, the
// start component, the walk and the line's connections. The counter
// "s_per_cmp" is the time per component: it must not grow faster than
// log n from one size to the next.
//
// The drawings are written to $ZT_BENCH_DIR (default /tmp) as
// zt_bench_line_<n>.dxf and left there.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "records/code_str.h"
#include "base/dbf_typed.h"
#include "base/list.h"
#include "cadkit/ss_tab.h"
#include "records/cmp_p.h"
#include "catalogue/connect.h"
#include "records/globals.h"
#include "host/control.h"
#include "host/docs.h"
#include "host/win_control.h"
#include "linegen.h"

namespace {

std::string bench_dir() {
  const char* p = std::getenv("ZT_BENCH_DIR");
  return p && *p ? p : "/tmp";
}

// Opens the generated drawing of n components (written on first use).
host_doc* open_line(int n) {
  std::string name = "zt_bench_line_" + std::to_string(n);
  std::string file = bench_dir() + "/" + name + ".dxf";
  std::string err;
  if (linegen_write(n, file, &err) != 0) return nullptr;
  host_fs_map_drive('Z', bench_dir());
  return host_doc_open("Z:\\" + name + ".dwg", &err);
}

dbf* line_table() {
  dbf* t = dbf_new();
  list_cell* codes = build_list(RTSHORT, -1, RTSHORT, 2, RTSHORT, 10, 0);
  list_cell* req = build_list(RTSTR, app_zt, 0);
  for (const zt_char* g : {ZT_T("LCC"), ZT_T("COD"), ZT_T("PDL"), ZT_T("ORD"), ZT_T("CLS")})
    req = list_append_sub(build_list(RTSTR, g, RTSHORT, 1000, 0), req);
  for (const zt_char* g : {ZT_T("FL"), ZT_T("FCMP"), ZT_T("FACE"), ZT_T("NCP"), ZT_T("CNT"), ZT_T("IMP")})
    req = list_append_sub(build_list(RTSTR, g, RTSHORT, 1070, 0), req);
  struct resbuf* filter = acutBuildList(RTDXF0, ZT_T("INSERT"), 8, ZT_T("CLR1,XLR1"), 0);
  ssget_xdata_tab(filter, codes, req, ZT_T("_X"), nullptr, nullptr, 0, t);
  acutRelRb(filter);
  list_free(codes);
  list_free(req);
  // The working columns that the catalogue gives, from the generator's
  // four codes.
  for (list_cell* r = t->head; r; r = r->cdr) {
    t->curr = r;
    cmp_p c = {};
    lcc_unpack(dbf_field(ZT_T("LCC_1000"), t)->resval.rstring, &c);
    const zt_char* cls = c.cod[0] == ZT_T('P') ? ZT_T("PIPE  ") : c.cod[0] == ZT_T('E') ? ZT_T("ELBOW ")
                         : c.cod[0] == ZT_T('T') ? ZT_T("TEE   ") : ZT_T("VALVE ");
    list_cell* v = build_list(RTSTR, ZT_T("1"), 0);
    dbf_replace(ZT_T("ORD_1000"), v, t);
    list_free(v);
    v = build_list(RTSTR, cls, 0);
    dbf_replace(ZT_T("CLS_1000"), v, t);
    list_free(v);
    v = build_list(RTSHORT, c.cod[0] == ZT_T('T') ? 3 : 2, 0);
    dbf_replace(ZT_T("NCP_1070"), v, t);
    list_free(v);
  }
  return t;
}

void BM_LineModelAndWalk(benchmark::State& st) {
  const int n = (int)st.range(0);
  host_reset();
  host_doc* doc = open_line(n);
  if (!doc) {
    st.SkipWithError("the generated drawing cannot be opened");
    return;
  }
  zt_strcpy_s(app_zt, ZT_APP_NAME_CAP, ZT_T("3R-EZ"));
  gen_def.pip_axis = 1;
  int walked = 0;
  for (auto _ : st) {
    dbf* tcnpt = dbf_new();
    dbf* pipes = dbf_new();
    zt_cnpt_all(tcnpt, pipes, 1, ZT_T("CLR1"), ZT_T("XLR1"));
    dbf* tcmp = line_table();
    list_cell* list = cmp_cnpt_list(tcmp, 1011, 1, 1, 0, 1, tcnpt, 1, 0, 0);
    dbf* lpt = dbf_new();
    dbf_define(lpt, RT3DPOINT, ZT_T("PT"), RTENAME, ZT_T("EN"), RTSTR, ZT_T("D"), 0);
    build_lpt(list, lpt, 0);
    ads_name start;
    route_start_cmp(tcmp, start, list, lpt, 0);
    int fail = 0;
    list_cell* tree = build_lt_en(tcmp, list, lpt, &fail, 0, 1, start, 0, nullptr);
    if (!tree || fail) st.SkipWithError("the line was not walked");
    walked = list_len(list);
    dbf* tcnt = dbf_new();
    dbf* tline = dbf_new();
    int counter = 0;
    ads_name ss = {0, 0};
    build_cnt(tcnpt, lpt, ZT_T("CLR1"), ZT_T("XLR1"), ss, tline, tcnt, 0, &counter, 1, 1, pipes);
    for (dbf* t : {tcnpt, pipes, tcmp, lpt, tcnt, tline}) dbf_free(t);
    list_free(list);
    list_free(tree);
    st.PauseTiming();
    host_journal_clear();
    host_transcript_clear();
    st.ResumeTiming();
  }
  st.counters["components"] = walked;
  st.counters["s_per_cmp"] =
      benchmark::Counter((double)n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  host_doc_close_all();
  host_reset();
}
BENCHMARK(BM_LineModelAndWalk)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
