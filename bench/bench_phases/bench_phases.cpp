// Phase scheduling at size: the sample project's AREA100 with 1,000, 10,000
// and 50,000 line definitions and a date table of as many rows (two line
// phases each); each iteration runs DATE_SCH in forecast mode, which finds
// every line's row and colours its component layer. The counter
// "s_per_line" is the time per line: it must not grow faster than log n
// from one size to the next.
//
// The sample is copied to $ZT_BENCH_DIR (default /tmp) as
// zt_bench_phases and left there.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "annotation/annotation.h"
#include "bench_sample.h"
#include "base/list.h"
#include "cadkit/xdata.h"
#include "catalogue/line_list.h"
#include "entry/entry_point.h"
#include "host/control.h"
#include "host/db.h"
#include "host/dcl.h"
#include "host/docs.h"
#include "host/input.h"
#include "host/lisp.h"
#include "host/win_control.h"
#include "records/cat_tab.h"
#include "records/ldwg.h"
#include "records/msg_table.h"
#include "records/code_str.h"
#include "records/globals.h"
#include "records/line_ap.h"
#include "tabletool.h"

namespace {

void write_table(const std::filesystem::path& p, const std::string& src) {
  tt_table t;
  std::string err;
  if (!tt_parse(src, t, err)) return;
  std::vector<unsigned char> b = tt_build(t);
  std::ofstream(p, std::ios::binary | std::ios::trunc).write((const char*)b.data(), (std::streamsize)b.size());
}

std::string line_name(int i) {
  char b[40];
  std::snprintf(b, sizeof b, "B%07d-CW-150-B1A", i);
  return b;
}

// AREA100 of a fresh copy of the sample, with n line definitions on LR<i>
// and the phase and date tables for them.
bool setup(int n) {
  std::filesystem::path dir;
  if (!bench_sample_start("zt_bench_phases", &dir)) return false;
  std::filesystem::path dbf = dir / "PROJECTS" / "P2417" / "DBF";
  write_table(dbf / "P2417DAT.DBF",
              "field FL C 1\nfield COLOR_1 C 3\nfield COLOR_2 C 3\nfield PHASE C 30\nrows\n"
              "L | 1 | 11 | A\nL | 3 | 13 | B\nE | 5 | 15 | C\n");
  std::string dle = "field LINE C 35\nfield FILE C 25\nfield PH_01_1 N 8 0\nfield PH_01_2 N 8 0\n"
                    "field PH_02_1 N 8 0\nfield PH_02_2 N 8 0\nrows\n"
                    "24001-CW-150-B1A | AREA100 | 20240101 | 0 | 0 | 0\n"
                    "24002-CR-150-B1A | AREA100 | 20240101 | 0 | 0 | 0\n"
                    "P-2401A | AREA100 | 20240101 | 0 | 0 | 0\n";
  // The rows in another order than the lines, as a project's table would be.
  for (int i = n - 1; i >= 0; i--)
    dle += line_name(i) + " | AREA100 | " + (i % 2 ? "20240101" : "20250101") + " | 0 | 20240201 | 0\n";
  write_table(dbf / "P2417DLE.DBF", dle);
  struct resbuf* blk = acdbTblSearch(ZT_T("BLOCK"), ZT_T("LINE"), 0);
  if (!blk) return false;
  acutRelRb(blk);
  for (int i = 0; i < n; i++) {
    line_ap_rec l{};
    std::basic_string<zt_char> nm = zt_from_utf8(line_name(i));
    zt_strcpy_s(l.line, 40, nm.c_str());
    zt_strcpy_s(l.pcla, 12, ZT_T("B1A"));
    zt_char code[LCC_LINE_LEN + 1], layer[20];
    lcc_line_pack(code, LCC_LINE_LEN + 1, &l);
    zt_snprintf(layer, 20, ZT_T("LR%d"), 100 + i);
    const ads_point o = {0, 0, 0};
    struct resbuf* d = acutBuildList(RTDXF0, ZT_T("INSERT"), 8, layer, 2, ZT_T("LINE"), 10, o, 0);
    ads_name e;
    int rc = acdbEntMakeX(d, e);
    acutRelRb(d);
    if (rc != RTNORM) {
      std::fprintf(stderr, "entmake %d failed\n", i);
      return false;
    }
    list_cell* spec = build_list(1001, app_zt, 0);
    spec = list_append_sub(build_list(1000, ZT_T("LCC"), 1000, code, 0), spec);
    rc = xdata_set(e, spec);
    list_free(spec);
    if (rc != RTNORM) {
      std::fprintf(stderr, "xdata %d failed\n", i);
      return false;
    }
  }
  return line_list_refresh() == RTNORM;
}

void BM_DateSchedule(benchmark::State& st) {
  int n = (int)st.range(0);
  if (!setup(n)) {
    bench_sample_stop();
    st.SkipWithError("the sample could not be set up");
    return;
  }
  std::string err;
  for (auto _ : st) {
    host_answers_load_text("dialog date_win\n set ed_year 2024\n set ed_month 6\n set ed_day 1\n press forec\n"
                           "dialog ok_can_hlp_1\n press accept\n",
                           "bench", &err);
    host_journal_clear();
    date_sch_cmd();
  }
  st.counters["s_per_line"] =
      benchmark::Counter((double)st.iterations() * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  bench_sample_stop();
}

}  // namespace

BENCHMARK(BM_DateSchedule)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
