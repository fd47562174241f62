// Speed of the table engine. The loading of whole tables is measured in
// fresh processes against shapelib's reader and a plain read of the file
// (dbf_bench_proc.cpp). In this process, on a generated catalogue-like table
// of 100,000 rows and 12 fields: loading it with two conditions, sorting on
// two fields, and building a key index and locating 10,000 keys through it.
// Each reports rows (or keys) per second.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/dbf_file.h"
#include "base/dbf_sort.h"
#include "base/dbft.h"
#include "bench/dbf/dbf_bench.h"
#include "host/control.h"
#include "tabletool.h"

namespace {

const int k_rows = 100000;
const int k_lookups = 10000;

std::string& table_file() {
  static std::string p;
  return p;
}

std::basic_string<zt_char> table_path() { return zt_from_utf8(table_file()); }

// The catalogue: codes, two description languages, standard, diameter,
// ratings and ends, material, weight; values from a fixed pseudo-random
// sequence so that every run reads the same file.
void make_table() {
  tt_table t;
  t.fields = {{"COD", 'C', 6, 0},   {"DES_G", 'C', 40, 0}, {"DES_E", 'C', 40, 0}, {"STD", 'C', 10, 0},
              {"DIAM", 'N', 8, 2},  {"D1A", 'C', 6, 0},    {"RAT", 'C', 5, 0},    {"SCH", 'C', 6, 0},
              {"E1", 'C', 4, 0},    {"E2", 'C', 4, 0},     {"MAT", 'C', 6, 0},    {"WEIGHT", 'N', 10, 3}};
  const char* stds[] = {"EN", "ASME", "DIN", "JIS"};
  const char* mats[] = {"P235", "1.4571"};
  const char* rats[] = {"PN6", "PN10", "PN16", "PN25", "PN40", "150", "300", "600"};
  unsigned long seed = 12345;
  auto next = [&seed](unsigned long n) {
    seed = seed * 1103515245UL + 12345UL;
    return (seed >> 8) % n;
  };
  for (int i = 0; i < k_rows; i++) {
    char cod[8], des_g[48], des_e[48], diam[16], d1a[8], sch[8], weight[16];
    std::snprintf(cod, sizeof cod, "C%05lu", next(5000));
    std::snprintf(des_g, sizeof des_g, "Rohr nahtlos Typ %lu", next(100));
    std::snprintf(des_e, sizeof des_e, "Seamless pipe type %lu", next(100));
    const char* std_ = stds[next(4)];
    std::snprintf(diam, sizeof diam, "%.2f", 10.0 + (double)next(200000) / 100.0);
    std::snprintf(d1a, sizeof d1a, "D%lu", next(90));
    const char* rat = rats[next(8)];
    std::snprintf(sch, sizeof sch, "S%lu", next(80));
    const char* e2 = next(2) ? "FL" : "BW";
    const char* mat = mats[next(2)];
    std::snprintf(weight, sizeof weight, "%.3f", (double)next(1000000) / 1000.0);
    tt_record r;
    r.cells = {cod, des_g, des_e, std_, diam, d1a, rat, sch, "BW", e2, mat, weight};
    t.records.push_back(r);
  }
  std::vector<unsigned char> b = tt_build(t);
  std::ofstream out(table_file(), std::ios::binary | std::ios::trunc);
  out.write((const char*)b.data(), (std::streamsize)b.size());
}

void set_rows(benchmark::State& state, double rows_per_iteration, const char* what) {
  state.counters[what] = benchmark::Counter(rows_per_iteration, benchmark::Counter::kIsIterationInvariantRate);
}

dbft* load_all() {
  std::basic_string<zt_char> p = table_path();
  dbf_file f;
  dbf_file_init(&f);
  if (dbf_open(p.c_str(), &f, ZT_T("rb")) != 0) return nullptr;
  dbft* t = dbft_new();
  int rc = dbft_load(&f, t);
  dbf_close(&f);
  if (rc != RTNORM) t = dbft_free(t);
  return t;
}

// The two-condition load: standard EN and material P235 (one row in eight).
dbft* load_two_conditions() {
  std::basic_string<zt_char> p = table_path();
  dbf_file f;
  dbf_file_init(&f);
  if (dbf_open(p.c_str(), &f, ZT_T("rb")) != 0) return nullptr;
  txt_node* names = txt_append(ZT_T("MAT"), txt_append(ZT_T("STD"), nullptr));
  txt_node* values = txt_append(ZT_T("P235"), txt_append(ZT_T("EN "), nullptr));
  dbft* t = dbft_new();
  int rc = dbft_load_conds(&f, t, names, values, 0, nullptr, nullptr, nullptr);
  txt_free(names);
  txt_free(values);
  dbf_close(&f);
  if (rc != RTNORM) t = dbft_free(t);
  return t;
}

void bm_load_two_conditions(benchmark::State& state) {
  long taken = 0;
  for (auto _ : state) {
    dbft* t = load_two_conditions();
    if (!t) {
      state.SkipWithError("load failed");
      break;
    }
    taken = t->nrec;
    dbft_free(t);
  }
  set_rows(state, k_rows, "rows/s");
  state.counters["rows taken"] = (double)taken;
}

// Sorting the two-condition result (within the 20,000-row limit of text
// sorts) on diameter within code: two stable sorts, the minor field first.
void bm_sort_two_fields(benchmark::State& state) {
  long rows = 0;
  for (auto _ : state) {
    state.PauseTiming();
    dbft* t = load_two_conditions();
    state.ResumeTiming();
    if (!t || dbft_sort(ZT_T("DIAM"), t) != RTNORM || dbft_sort(ZT_T("COD"), t) != RTNORM) {
      state.SkipWithError("sort failed");
      dbft_free(t);
      break;
    }
    rows = t->nrec;
    state.PauseTiming();
    dbft_free(t);
    state.ResumeTiming();
  }
  set_rows(state, (double)rows, "rows/s");
}

struct index_fixture {
  dbft* t = nullptr;
  list_cell* keys = nullptr;
  dbft_key* index = nullptr;
  std::vector<std::basic_string<zt_char>> lookups;
  index_fixture() {
    t = load_all();
    if (!t) return;
    keys = list_append_sub(build_list(RTSTR, ZT_T("COD"), RTSHORT, 6, 0), nullptr);
    keys = list_append_sub(build_list(RTSTR, ZT_T("DIAM"), RTSHORT, 8, 0), keys);
    keys = list_append_sub(build_list(RTSTR, ZT_T("RAT"), RTSHORT, 5, 0), keys);
    index = dbft_index(t, keys);
    // Every tenth row's key: keys that are there.
    for (long i = 0; i < k_lookups; i++) lookups.push_back(index[(i * 7919) % k_rows].key);
  }
  ~index_fixture() {
    dbft_index_free(index);
    list_free(keys);
    dbft_free(t);
  }
};

void bm_index_build(benchmark::State& state) {
  dbft* t = load_all();
  list_cell* keys = list_append_sub(build_list(RTSTR, ZT_T("COD"), RTSHORT, 6, 0), nullptr);
  keys = list_append_sub(build_list(RTSTR, ZT_T("DIAM"), RTSHORT, 8, 0), keys);
  keys = list_append_sub(build_list(RTSTR, ZT_T("RAT"), RTSHORT, 5, 0), keys);
  for (auto _ : state) {
    dbft_key* index = t ? dbft_index(t, keys) : nullptr;
    if (!index) {
      state.SkipWithError("index failed");
      break;
    }
    dbft_index_free(index);
  }
  list_free(keys);
  dbft_free(t);
  set_rows(state, k_rows, "rows/s");
}

void bm_index_find(benchmark::State& state) {
  index_fixture fx;
  if (!fx.index) {
    state.SkipWithError("index failed");
    return;
  }
  long found = 0;
  for (auto _ : state) {
    found = 0;
    for (const auto& k : fx.lookups)
      if (dbft_index_find(k.c_str(), fx.t, fx.index, nullptr, 1)) found++;
    if (found != k_lookups) {
      state.SkipWithError("a key was not found");
      break;
    }
  }
  set_rows(state, k_lookups, "keys/s");
}

}  // namespace

BENCHMARK(bm_load_two_conditions)->Unit(benchmark::kMillisecond);
BENCHMARK(bm_sort_two_fields)->Unit(benchmark::kMillisecond);
BENCHMARK(bm_index_build)->Unit(benchmark::kMillisecond);
BENCHMARK(bm_index_find)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--child") return bench_child(argc, argv);
  benchmark::Initialize(&argc, argv);
  table_file() = (std::filesystem::temp_directory_path() / ("zt_bench_dbf_" + std::to_string(getpid()) + ".dbf")).string();
  make_table();
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  bool whole = proc_register(self.c_str());
  benchmark::RunSpecifiedBenchmarks();
  if (whole) proc_summary();
  proc_cleanup();
  std::remove(table_file().c_str());
  benchmark::Shutdown();
  return 0;
}
