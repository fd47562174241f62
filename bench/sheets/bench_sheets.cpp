// The sheets of one line at size: lines of 500, 5,000 and 50,000
// components written by the line generator (tools/linegen), opened after a
// start-up of the sample (its catalogue, end types and symbol folder); each
// iteration draws every sheet of the line with cut mode 2 on the sample's
// drawing area, one sheet after the other while the continuation list
// holds a cut. The line's tables, route and pipe lengths are built and the
// drawn entities erased outside the timing. The counter "s_per_cmp" is the
// time per component: it must not grow faster than log n from one size to
// the next.
//
// The drawings are written to $ZT_BENCH_DIR (default /tmp) as
// zt_bench_line_<n>.dxf and left there.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "base/dbf_typed.h"
#include "base/list.h"
#include "bench_sample.h"
#include "cadkit/ss_tab.h"
#include "cadkit/ucs.h"
#include "catalogue/connect.h"
#include "catalogue/row_put.h"
#include "host/cmd.h"
#include "host/control.h"
#include "host/docs.h"
#include "host/ss.h"
#include "host/win_control.h"
#include "isometric/iso_sheet.h"
#include "linegen.h"
#include "records/cmp_p.h"
#include "records/code_str.h"
#include "records/globals.h"

namespace {

struct line_model {
  dbf* tcmp = nullptr;
  dbf* tcnpt = nullptr;
  dbf* pipes = nullptr;
  dbf* lpt = nullptr;
  list_cell* list = nullptr;
  list_cell* tree = nullptr;
  list_cell* lens = nullptr;
  double largest = 0;
  ~line_model() {
    for (dbf* t : {tcmp, tcnpt, pipes, lpt}) dbf_free(t);
    list_free(list);
    list_free(tree);
    list_free(lens);
  }
};

// The line's tables with the working columns of the generator's four
// codes, its route and pipe lengths; false on a failure.
bool build(line_model* m) {
  m->tcmp = dbf_new();
  list_cell *codes = nullptr, *req = nullptr;
  if (iso_line_fields(&codes, &req) != RTNORM) return false;
  struct resbuf* filter = acutBuildList(RTDXF0, ZT_T("INSERT"), 8, ZT_T("CLR1,XLR1"), 0);
  int rc = ssget_xdata_tab(filter, codes, req, ZT_T("_X"), nullptr, nullptr, 0, m->tcmp);
  acutRelRb(filter);
  list_free(codes);
  list_free(req);
  if (rc != RTNORM) return false;
  for (list_cell* r = m->tcmp->head; r; r = r->cdr) {
    m->tcmp->curr = r;
    cmp_p c = {};
    lcc_unpack(dbf_field(ZT_T("LCC_1000"), m->tcmp)->resval.rstring, &c);
    zt_char k = c.cod[0];
    const zt_char* cls = k == ZT_T('P') ? ZT_T("PIPE  ") : k == ZT_T('E') ? ZT_T("ELBOW ")
                         : k == ZT_T('T') ? ZT_T("TEE   ") : ZT_T("VALVE ");
    const zt_char* ord = k == ZT_T('P') ? ZT_T("1") : k == ZT_T('V') ? ZT_T("4") : ZT_T("2");
    if (row_put_text(m->tcmp, ZT_T("ORD_1000"), ord) != RTNORM) return false;
    if (row_put_text(m->tcmp, ZT_T("CLS_1000"), cls) != RTNORM) return false;
    if (row_put_text(m->tcmp, ZT_T("COD_1000"), c.cod) != RTNORM) return false;
    if (row_put_text(m->tcmp, ZT_T("PDL_1000"), c.cod) != RTNORM) return false;
    if (row_put_short(m->tcmp, ZT_T("NCP_1070"), k == ZT_T('T') ? 3 : 2) != RTNORM) return false;
  }
  m->tcnpt = dbf_new();
  m->pipes = dbf_new();
  if (zt_cnpt_all(m->tcnpt, m->pipes, 1, ZT_T("CLR1"), ZT_T("XLR1")) != RTNORM) return false;
  m->list = cmp_cnpt_list(m->tcmp, 1011, 1, 1, 0, 1, m->tcnpt, 1, 0, 0);
  if (!m->list) return false;
  m->lpt = dbf_new();
  dbf_define(m->lpt, RT3DPOINT, ZT_T("PT"), RTENAME, ZT_T("EN"), RTSTR, ZT_T("D"), 0);
  if (build_lpt(m->list, m->lpt, 0) != RTNORM) return false;
  ads_name start;
  if (route_start_cmp(m->tcmp, start, m->list, m->lpt, 0) != RTNORM) return false;
  int fail = 0;
  m->tree = build_lt_en(m->tcmp, m->list, m->lpt, &fail, 0, 1, start, 0, nullptr);
  if (!m->tree || fail) return false;
  m->lens = iso_pipe_lengths(m->tcmp, m->list, &m->largest);
  return m->lens != nullptr;
}

void BM_LineSheets(benchmark::State& st) {
  const int n = (int)st.range(0);
  // The line first: the generator writes its own drawing, before the
  // sample's drawings are open.
  std::string name = "zt_bench_line_" + std::to_string(n);
  std::string err;
  host_reset();
  if (linegen_write(n, (bench_dir() / (name + ".dxf")).string(), &err) != 0) {
    st.SkipWithError("the generated drawing cannot be written");
    return;
  }
  std::filesystem::path dir;
  if (!bench_sample_start("zt_bench_sheets", &dir)) {
    st.SkipWithError("the sample cannot be started");
    bench_sample_stop();
    return;
  }
  // The valves' symbol: the sample's stand-in symbol under their name.
  std::error_code ec;
  std::filesystem::copy_file(dir / "KALMIRO/VORNEX-PIPING/ISO/ISO_DIN/DUM_ISO.dxf",
                             dir / "KALMIRO/VORNEX-PIPING/ISO/ISO_DIN/VALBW.dxf",
                             std::filesystem::copy_options::overwrite_existing, ec);
  if (ec) {
    st.SkipWithError("the valves' symbol cannot be written");
    bench_sample_stop();
    return;
  }
  host_fs_map_drive('Z', bench_dir().string());
  if (!host_doc_open("Z:\\" + name + ".dwg", &err)) {
    st.SkipWithError("the generated drawing cannot be opened");
    bench_sample_stop();
    return;
  }
  iso_def.frm_ct = 2;
  double width = 390, height = 270;
  ucs_world();
  ucs_view();
  ucs_save(ZT_T("UCS_ISO_V"));
  int sheets = 0;
  for (auto _ : st) {
    st.PauseTiming();
    line_model m;
    if (!build(&m)) {
      st.SkipWithError("the line's model cannot be built");
      break;
    }
    dbf* xref = dbf_new();
    iso_xref_define(xref);
    list_cell* cont = list_new();
    ads_name all = {0, 0};
    st.ResumeTiming();
    short more = 1;
    sheets = 0;
    for (short j = 1; more && (j == 1 || cont->cdr); j++) {
      ads_name ss = {0, 0};
      ads_point lo = {1e20, 1e20, 0}, hi = {-1e20, -1e20, 0};
      const ads_point view = {0, 0, 1};
      if (iso_dwg(m.tcmp, m.list, m.tree, m.lens, xref, nullptr, 0, nullptr, j, ss, view, lo, hi, ZT_T("10-W-001"), width,
                  height, 0, &more, cont, 0, nullptr, m.largest) != RTNORM) {
        st.SkipWithError("a sheet failed");
        more = 0;
      }
      sheets++;
      if (ss[0] || ss[1]) {
        if (!all[0] && !all[1]) all[0] = ss[0], all[1] = ss[1];
        else {
          ads_name e;
          for (int32_t i = 0; acedSSName(ss, i, e) == RTNORM; i++) acedSSAdd(e, all, all);
          acedSSFree(ss);
        }
      }
    }
    st.PauseTiming();
    if (all[0] || all[1]) {
      acedCommandS(RTSTR, ZT_T("_ERASE"), RTPICKS, all, RTSTR, ZT_T(""), RTNONE);
      acedSSFree(all);
    }
    dbf_free(xref);
    iso_cont_free(cont);
    iso_dwg_release();
    host_journal_clear();
    host_transcript_clear();
    st.ResumeTiming();
  }
  st.counters["sheets"] = sheets;
  st.counters["s_per_cmp"] =
      benchmark::Counter((double)n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  bench_sample_stop();
}
BENCHMARK(BM_LineSheets)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
