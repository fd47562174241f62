// eq_cmd C over equipment items of 10, 100 and 1,000 objects (the anchor
// and lines on the item's layer) on the sample drawing AREA100 after a full
// start-up, without the project register: each run copies the item under a
// new name (new layer, anchor data, names in the codes) and the copy is
// erased again outside the timing. The counter "s_per_object" is the time per object
// copied: it should stay the same as the item grows.
//
// The sample folder is copied to $ZT_BENCH_DIR (default /tmp) as
// zt_bench_sample_equ_copy and left there.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench_sample.h"
#include "cadkit/ent.h"
#include "catalogue/line_list.h"
#include "records/globals.h"
#include "equipment/equ_data.h"
#include "equipment/equipment.h"
#include "host/control.h"
#include "host/db.h"
#include "host/input.h"
#include "host/ss.h"

namespace {

std::filesystem::path dir;
bool started = false;

bool start() {
  if (started) return true;
  started = bench_sample_start("zt_bench_sample_equ_copy", &dir);
  return started;
}

// An item of n objects on its own layer: the anchor and n - 1 lines; the
// handle of one of its lines.
std::string make_item(long n, const std::string& layer) {
  std::basic_string<zt_char> ly = zt_from_utf8(layer);
  const ads_point o = {0, 0, 0};
  struct resbuf* a = acutBuildList(RTDXF0, ZT_T("INSERT"), 8, ly.c_str(), 2, ZT_T("EQUIP"), 10, o, 0);
  ads_name anchor;
  if (!a || acdbEntMakeX(a, anchor) != RTNORM) return "";
  acutRelRb(a);
  std::basic_string<zt_char> name = zt_from_utf8("B-" + layer);
  if (equ_xdata_put(anchor, name.c_str()) != RTNORM) return "";
  std::string h;
  for (long i = 1; i < n; i++) {
    const ads_point p = {(double)i, 0, 0}, q = {(double)i, 10, 0};
    struct resbuf* l = acutBuildList(RTDXF0, ZT_T("LINE"), 8, ly.c_str(), 10, p, 11, q, 0);
    ads_name e;
    if (!l || acdbEntMakeX(l, e) != RTNORM) return "";
    acutRelRb(l);
    if (h.empty()) h = host_db_handle(e);
  }
  return equ_index_build() == RTNORM ? h : "";
}

// Erases every entity of the layer.
void erase_layer(const std::string& layer) {
  std::basic_string<zt_char> ly = zt_from_utf8(layer);
  struct resbuf* f = acutBuildList(8, ly.c_str(), 0);
  ads_name ss;
  if (f && acedSSGet(ZT_T("_X"), nullptr, nullptr, f, ss) == RTNORM) {
    int32_t n = 0;
    acedSSLength(ss, &n);
    for (int32_t i = 0; i < n; i++) {
      ads_name e;
      if (acedSSName(ss, i, e) == RTNORM) acdbEntDel(e);
    }
    acedSSFree(ss);
  }
  acutRelRb(f);
}

void BM_EquCopy(benchmark::State& st) {
  if (!start()) {
    st.SkipWithError("the sample start-up failed (is the sample folder built?)");
    return;
  }
  // Without the project register: its rows would pile up run after run,
  // and its cost does not grow with the item.
  gen_def.ext_lr_ee = 0;
  long n = st.range(0);
  std::string layer = "EE" + std::to_string(100 + n % 97);
  std::string pick = make_item(n, layer);
  if (pick.empty()) {
    st.SkipWithError("the item could not be made");
    return;
  }
  long objects = 0, run = 0;
  for (auto _ : st) {
    st.PauseTiming();
    std::string copy = "C-" + std::to_string(n) + "-" + std::to_string(run++);
    std::string ans = "pick " + pick + "\ndialog equ_new\n  set name " + copy +
                      "\n  press accept\ndialog ok_can_hlp_1\n  press accept\n"
                      "dialog pt_aca_con\n  press accept\ndialog pt_aca_con\n  set x 5000\n  press accept\n";
    std::string err;
    if (host_answers_load_text(ans, "answers", &err) != 0) {
      st.SkipWithError("the answers could not be loaded");
      return;
    }
    ads_name mark;
    if (ent_last(mark) != RTNORM) {
      st.SkipWithError("the drawing is empty");
      return;
    }
    st.ResumeTiming();
    int rc = equ_cmr_cmd(ZT_T("C"));
    st.PauseTiming();
    // The copy is everything made after the mark: erase it again.
    ads_name at = {mark[0], mark[1]}, e;
    while (ent_next_main(at, e) == RTNORM) acdbEntDel(e);
    equ_index_build();
    st.ResumeTiming();
    if (rc != RTNORM) {
      st.SkipWithError("the copy failed");
      return;
    }
    objects += n;
  }
  erase_layer(layer);
  equ_index_build();
  st.counters["s_per_object"] =
      benchmark::Counter((double)objects, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_EquCopy)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
int main(int argc, char** argv) { return bench_main_keeping_sample(argc, argv, &started); }
