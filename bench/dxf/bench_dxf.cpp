// Drawing files and selections at size: a generated drawing of 100,000
// inserts, each with two attributes and extended data, opened from its
// file, selected with "_X" and a layer wildcard filter, and saved.
//
// The same file is parsed by Debian's dxflib (libdxflib-dev), a C++ reader
// of its own, into plain records (its callbacks store each entity's values),
// and the ratio of the two reads is printed at the end.
//
// The drawing is written once to $ZT_BENCH_DXF (default
// /tmp/zt_bench_100k.dxf) and left there, so that other readers can be
// timed on the same file (bench/dxf/ezdxf_read.py).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#if ZT_HAVE_DXFLIB
#include <dl_creationadapter.h>
#include <dl_dxf.h>
#endif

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

#if ZT_HAVE_DXFLIB
// One entity as dxflib's callbacks give it, kept as plain values.
struct plain_xdata {
  int code;
  std::string s;
  double r;
};
struct plain_entity {
  std::string type, layer, name, text, tag;
  double p[3] = {0, 0, 0};
  double angle = 0, height = 0;
  std::vector<plain_xdata> xdata;
};

// Stores every block, line, insert and attribute with its layer and its
// extended data.
class plain_reader : public DL_CreationAdapter {
 public:
  std::vector<plain_entity> ents;
  std::vector<std::string> layers, blocks, apps;

  void addLayer(const DL_LayerData& d) override { layers.push_back(d.name); }
  void addBlock(const DL_BlockData& d) override { blocks.push_back(d.name); }
  void addLine(const DL_LineData& d) override {
    plain_entity& e = add("LINE");
    e.p[0] = d.x1;
    e.p[1] = d.y1;
    e.p[2] = d.z1;
  }
  void addInsert(const DL_InsertData& d) override {
    plain_entity& e = add("INSERT");
    e.name = d.name;
    e.p[0] = d.ipx;
    e.p[1] = d.ipy;
    e.p[2] = d.ipz;
    e.angle = d.angle;
  }
  void addAttribute(const DL_AttributeData& d) override {
    plain_entity& e = add("ATTRIB");
    e.tag = d.tag;
    e.text = d.text;
    e.p[0] = d.ipx;
    e.p[1] = d.ipy;
    e.p[2] = d.ipz;
    e.height = d.height;
  }
  void addXDataApp(const std::string& app) override {
    apps.push_back(app);
    xd({1001, app, 0});
  }
  void addXDataString(int code, const std::string& v) override { xd({code, v, 0}); }
  void addXDataReal(int code, double v) override { xd({code, std::string(), v}); }
  void addXDataInt(int code, int v) override { xd({code, std::string(), (double)v}); }

 private:
  plain_entity& add(const char* type) {
    ents.emplace_back();
    ents.back().type = type;
    ents.back().layer = attributes.getLayer();  // the current attributes, not a copy of them
    return ents.back();
  }
  void xd(plain_xdata v) {
    if (!ents.empty()) ents.back().xdata.push_back(std::move(v));
  }
};

void BM_DxflibParse(benchmark::State& st) {
  const std::string& file = drawing_file();
  size_t inserts = 0;
  for (auto _ : st) {
    plain_reader r;
    DL_Dxf dxf;
    if (!dxf.in(file, &r)) st.SkipWithError("dxflib could not read the file");
    inserts = 0;
    for (const plain_entity& e : r.ents) inserts += e.type == "INSERT";
  }
  st.counters["inserts"] = (double)inserts;
  st.SetItemsProcessed(st.iterations() * k_inserts);
}
BENCHMARK(BM_DxflibParse)->Unit(benchmark::kMillisecond);
#endif

// Keeps the time of each run for the closing comparison.
class time_reporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration || r.aggregate_name == "median")
        ms[r.run_name.function_name] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> ms;
};
}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  time_reporter rep;
  benchmark::RunSpecifiedBenchmarks(&rep);
#if ZT_HAVE_DXFLIB
  auto a = rep.ms.find("BM_Open"), b = rep.ms.find("BM_DxflibParse");
  if (a != rep.ms.end() && b != rep.ms.end() && b->second > 0)
    std::printf("\nreading into the drawing database: %.0f ms; dxflib parsing into plain records: %.0f ms; "
                "ratio %.2f (target at most 1.5)\n",
                a->second, b->second, a->second / b->second);
#else
  std::printf("\ndxflib (libdxflib-dev) not found when this benchmark was built: the comparison with it is "
              "skipped; install it with tools/install-deps and build again\n");
#endif
  benchmark::Shutdown();
  return 0;
}
