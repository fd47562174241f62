// Drawing files and selections at size: a generated drawing of 100,000
// inserts, each with two attributes and extended data, opened from its
// file, selected with "_X" and a layer wildcard filter, and saved.
//
// The drawing is written once to $ZT_BENCH_DXF (default
// /tmp/zt_bench_100k.dxf) and left there, so that other readers can be
// timed on the same file (bench/dxf/ezdxf_read.py).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/control.h"
#include "host/db.h"
#include "host/dxf.h"
#include "host/ss.h"

namespace {
const int k_inserts = 100000;

std::string bench_file() {
  const char* p = std::getenv("ZT_BENCH_DXF");
  return p && *p ? p : "/tmp/zt_bench_100k.dxf";
}

void make(resbuf* rb) {
  if (acdbEntMake(rb) != RTNORM) std::abort();
  acutRelRb(rb);
}

// Builds the drawing once and writes it to the bench file.
const std::string& drawing_file() {
  static std::string file;
  if (!file.empty()) return file;
  host_db* db = host_db_new();
  host_db_set_current(db);
  acdbRegApp(ZT_T("3R-EZ"));
  ads_point o = {0, 0, 0}, a = {1, 0, 0}, b = {0, 1, 0};
  make(acutBuildList(RTDXF0, ZT_T("BLOCK"), 2, ZT_T("CMP"), 70, 2, 10, o, 0));
  make(acutBuildList(RTDXF0, ZT_T("LINE"), 10, o, 11, a, 0));
  make(acutBuildList(RTDXF0, ZT_T("ATTDEF"), 10, a, 40, 1.0, 1, ZT_T("P"), 3, ZT_T("Tag?"), 2, ZT_T("TAG"), 70, 0, 0));
  make(acutBuildList(RTDXF0, ZT_T("ATTDEF"), 10, b, 40, 1.0, 1, ZT_T("1"), 3, ZT_T("No?"), 2, ZT_T("NO"), 70, 0, 0));
  make(acutBuildList(RTDXF0, ZT_T("ENDBLK"), 0));
  zt_char layer[32], tag[32], lcc[64];
  for (int i = 0; i < k_inserts; i++) {
    zt_snprintf(layer, 32, i % 2 ? ZT_T("CLR%d") : ZT_T("LR%d"), i % 97);
    zt_snprintf(tag, 32, ZT_T("P-%d"), i);
    zt_snprintf(lcc, 64, ZT_T("LINE-%06d 150 A1 BW"), i);
    ads_point p = {(double)(i % 1000), (double)(i / 1000), 0};
    make(acutBuildList(RTDXF0, ZT_T("INSERT"), 8, layer, 2, ZT_T("CMP"), 10, p, 50, 0.25, 66, 1, -3, 1001,
                       ZT_T("3R-EZ"), 1002, ZT_T("{"), 1000, ZT_T("LCC"), 1000, lcc, 1002, ZT_T("}"), 1002, ZT_T("{"),
                       1000, ZT_T("D1"), 1000, ZT_T("150 BW"), 1011, p, 1002, ZT_T("}"), 0));
    make(acutBuildList(RTDXF0, ZT_T("ATTRIB"), 8, layer, 10, p, 40, 1.0, 1, tag, 2, ZT_T("TAG"), 0));
    make(acutBuildList(RTDXF0, ZT_T("ATTRIB"), 8, layer, 10, p, 40, 1.0, 1, ZT_T("1"), 2, ZT_T("NO"), 0));
    make(acutBuildList(RTDXF0, ZT_T("SEQEND"), 0));
  }
  std::string err;
  file = bench_file();
  if (host_dxf_write(db, file, &err) != 0) {
    std::fprintf(stderr, "%s\n", err.c_str());
    std::abort();
  }
  host_db_set_current(nullptr);
  host_db_free(db);
  return file;
}

void BM_Open(benchmark::State& st) {
  const std::string& file = drawing_file();
  for (auto _ : st) {
    host_db* db = host_db_new();
    std::string err;
    if (host_dxf_read(db, file, &err) != 0) st.SkipWithError(err.c_str());
    host_db_free(db);
  }
  st.SetItemsProcessed(st.iterations() * k_inserts);
}
BENCHMARK(BM_Open)->Unit(benchmark::kMillisecond);

void BM_SelectLayerWildcard(benchmark::State& st) {
  host_db* db = host_db_new();
  std::string err;
  if (host_dxf_read(db, drawing_file(), &err) != 0) st.SkipWithError(err.c_str());
  host_db_set_current(db);
  resbuf* filter = acutBuildList(RTDXF0, ZT_T("INSERT"), 8, ZT_T("LR*"), 0);
  int32_t n = 0;
  for (auto _ : st) {
    ads_name ss;
    if (acedSSGet(ZT_T("_X"), nullptr, nullptr, filter, ss) != RTNORM) st.SkipWithError("nothing selected");
    acedSSLength(ss, &n);
    acedSSFree(ss);
  }
  st.counters["selected"] = n;
  acutRelRb(filter);
  host_db_set_current(nullptr);
  host_db_free(db);
}
BENCHMARK(BM_SelectLayerWildcard)->Unit(benchmark::kMillisecond);

void BM_Save(benchmark::State& st) {
  host_db* db = host_db_new();
  std::string err;
  if (host_dxf_read(db, drawing_file(), &err) != 0) st.SkipWithError(err.c_str());
  std::string out = drawing_file() + ".saved.dxf";
  for (auto _ : st)
    if (host_dxf_write(db, out, &err) != 0) st.SkipWithError(err.c_str());
  std::remove(out.c_str());
  host_db_free(db);
  st.SetItemsProcessed(st.iterations() * k_inserts);
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
