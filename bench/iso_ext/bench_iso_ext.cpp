// ISO_EXT at size: drawings of 10, 100 and 1,000 generated lines of 20
// components each (tools/linegen) in the sample project's folder, set up
// by zt_ini as model drawings of the project; each iteration runs the
// whole command with its dialog answered (all lines, isometric sheets, no
// boxes, no material list, no log): every line's components, connectivity
// and route, its sheet drawn, fitted into the frame with header and north
// symbol, and written to the project's ISOE folder. The counter
// "s_per_line" is the time per line: the drawing-wide connection tables
// are built once per command, so it must stay flat from one size to the
// next. The host's purge of unreferenced blocks after each line looks for
// uses of its candidates among live inserts only (the index by block name
// and the live block definitions), over the live block records only (the
// purged ones of earlier lines are passed by); the sheet's selections by layer pattern
// ("ISO*,...") are answered through the index by layer, its patterns
// matched once per layer name, as are the layer command's patterns
// ("_OFF" "ISO*") over the layer table (one layer per generated line); the
// last entity and the one after it pass over the erased sheets of the
// earlier lines in one step.
//
// The copies are made in $ZT_BENCH_DIR (default /tmp) as
// zt_bench_iso_ext_<n> and left there.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench_sample.h"
#include "host/control.h"
#include "host/input.h"
#include "host/win_control.h"
#include "isometric/isometric.h"
#include "linegen.h"
#include "records/globals.h"

namespace {

const char* const k_answers =
    "dialog iso_ext\n  set rb_sel rb3\n  set rr_iso_spl rr_iso1\n  set int_tog 0\n  set mto_tog 0\n"
    "  set log_tog 0\n  press accept\n"
    "dialog ok_help_1\n  press accept\n"
    "dialog ok_1\n  press accept\n";

void BM_IsoExt(benchmark::State& st) {
  const int lines = (int)st.range(0);
  const std::string name = "zt_bench_iso_ext_" + std::to_string(lines);
  const std::string dwg = "GEN" + std::to_string(lines);
  // The lines first: the generator writes its own drawing, before the
  // sample's drawings are open; it is then copied into the project folder.
  std::string err;
  host_reset();
  const std::filesystem::path gen = bench_dir() / (name + ".dxf");
  if (linegen_write_lines(lines * 20, 20, gen.string(), &err) != 0) {
    st.SkipWithError("the generated drawing cannot be written");
    return;
  }
  // The valves' symbol: the sample's stand-in symbol under their name; the
  // host's folder in the file search.
  auto symbols = [](const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::copy_file(dir / "KALMIRO/VORNEX-PIPING/ISO/ISO_DIN/DUM_ISO.dxf",
                               dir / "KALMIRO/VORNEX-PIPING/ISO/ISO_DIN/VALBW.dxf",
                               std::filesystem::copy_options::overwrite_existing, ec);
    host_fs_set_search_path({"D:\\HOST"});
  };
  if (const char* why = bench_gen_start(name.c_str(), gen, dwg, symbols)) {
    st.SkipWithError(why);
    bench_sample_stop();
    return;
  }
  // One sheet per line; the sample's PIP_AXIS 0 (pipes of other lines are
  // not looked into; its note is answered).
  iso_def.frm_ct = 0;
  long done = 0;
  for (auto _ : st) {
    st.PauseTiming();
    if (host_answers_load_text(k_answers, "answers", &err) != 0) {
      st.SkipWithError("the answers cannot be loaded");
      break;
    }
    bench_host_clear();
    st.ResumeTiming();
    iso_gen();
    st.PauseTiming();
    if (host_answers_left() != 0) st.SkipWithError("the dialog was not answered as meant");
    // "Lines done: <n>" (message 1333) ends the command's report.
    const std::string& t = host_transcript();
    size_t at = t.rfind("Lines done: ");
    done = at == std::string::npos ? 0 : std::atol(t.c_str() + at + 12);
    st.ResumeTiming();
  }
  st.counters["lines_done"] = (double)done;
  st.counters["s_per_line"] =
      benchmark::Counter((double)lines, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  bench_sample_stop();
}
BENCHMARK(BM_IsoExt)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
