// The PCF file of one line at size: a generated line (tools/linegen) of
// 500, 5,000 and 50,000 components in the sample project's folder, set up
// by zt_ini as a model drawing of the project; each iteration writes the
// line's file with pcf_write_line: its component table, connectivity and
// route tree, the walk with a record per component, and the materials.
// The counter "s_per_component" is the time per component: it may grow
// with the logarithm of the line's size (the sorted and indexed lookups of
// the connectivity), not faster.
//
// The copies are made in $ZT_BENCH_DIR (default /tmp) as
// zt_bench_pcf_<n> and left there.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "base/dbf_typed.h"
#include "base/dbft.h"
#include "base/list.h"
#include "bench_sample.h"
#include "catalogue/connect.h"
#include "exports/pcf.h"
#include "host/control.h"
#include "linegen.h"
#include "records/globals.h"

namespace {

dbft* table(const zt_char* const* fields, int nf, const zt_char* const* rows, int nr) {
  dbft* t = dbft_new();
  txt_node* names = nullptr;
  for (int i = 0; i < nf; i++) names = txt_append(fields[i], names);
  dbft_define_list(t, names);
  txt_free(names);
  for (int r = 0; r < nr; r++) {
    dbft_append_blank(t);
    for (int i = 0; i < nf; i++) dbft_replace(fields[i], rows[r * nf + i], t);
  }
  return t;
}

void BM_PcfWriteLine(benchmark::State& st) {
  const int n = (int)st.range(0);
  const std::string name = "zt_bench_pcf_" + std::to_string(n);
  const std::string dwg = "PCF" + std::to_string(n);
  std::string err;
  host_reset();
  const std::filesystem::path gen = bench_dir() / (name + ".dxf");
  if (linegen_write(n, gen.string(), &err) != 0) {
    st.SkipWithError("the generated drawing cannot be written");
    return;
  }
  // The files' folder PCF\DWG of the project.
  auto pcf_folder = [](const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir / "PROJECTS" / "P2417" / "PCF" / "DWG");
  };
  if (const char* why = bench_gen_start(name.c_str(), gen, dwg, pcf_folder)) {
    st.SkipWithError(why);
    bench_sample_stop();
    return;
  }
  gen_def.int_code = 1;
  zt_strcpy_s(gen_def.int_code_c, 301, ZT_T("COD"));
  pcf_set set{};
  for (zt_char* u : {set.bore, set.coords, set.bolt_dia, set.bolt_len}) zt_strcpy_s(u, PCF_UNIT_CAP, ZT_T("MM"));
  zt_strcpy_s(set.weight, PCF_UNIT_CAP, ZT_T("KGS"));
  set.item_mode = 1;
  zt_strcpy_s(set.tpl, PCF_TPL_CAP, ZT_T("COD_DES+\" DN\"+DD1"));
  set.des_width = 50;
  const zt_char* cf[] = {ZT_T("COD"), ZT_T("E1"), ZT_T("E2"), ZT_T("SKEY"), ZT_T("PCF_ID")};
  const zt_char* cr[] = {ZT_T("PIP   "), ZT_T("    "), ZT_T("    "), ZT_T("#   "), ZT_T("PIPE"),
                         ZT_T("ELB   "), ZT_T("    "), ZT_T("    "), ZT_T("ELBW"), ZT_T("ELBOW"),
                         ZT_T("TEE   "), ZT_T("    "), ZT_T("    "), ZT_T("TEBW"), ZT_T("TEE")};
  const zt_char* ef[] = {ZT_T("END"), ZT_T("PCF_END")};
  const zt_char* er[] = {ZT_T("BW  "), ZT_T("BW")};
  dbft* codmap = table(cf, 5, cr, 3);
  dbft* endmap = table(ef, 2, er, 1);
  dbf* tcnpt = dbf_new();
  dbf* tpipe = dbf_new();
  list_cell* codes = nullptr;
  list_cell* request = nullptr;
  if (zt_cnpt_all(tcnpt, tpipe, 0, nullptr, nullptr) != RTNORM || pcf_line_fields(&codes, &request) != RTNORM) {
    st.SkipWithError("the connection points cannot be read");
  } else {
    pcf_line_args a{ZT_T("10-W-001"), ZT_T("CLR1"), ZT_T("XLR1"), 0,       codes,  request, tcnpt, tpipe,
                    codmap,           endmap,       &set,         ZT_T("D:\\PROJECTS\\P2417\\PCF\\DWG"), 0, nullptr, 0};
    for (auto _ : st) {
      if (pcf_write_line(&a) != RTNORM) {
        st.SkipWithError("the line's file was not written");
        break;
      }
    }
  }
  st.counters["s_per_component"] =
      benchmark::Counter((double)n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  list_free(codes);
  list_free(request);
  dbf_free(tcnpt);
  dbf_free(tpipe);
  dbft_free(codmap);
  dbft_free(endmap);
  bench_sample_stop();
}
BENCHMARK(BM_PcfWriteLine)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
