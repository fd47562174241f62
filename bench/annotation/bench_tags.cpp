// Automatic tags at size: a plan drawing with N view entities, three per
// model object, each pointing to its owner through its H item; the user
// selects them all and one tag is placed per owner. The counter
// "s_per_obj" is the processor time per selected object: it must stay
// flat from N = 100 to 10,000 (the owner check may not grow with the
// number of tags already placed).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "annotation/ann_cmd.h"
#include "bench_sample.h"
#include "base/list.h"
#include "cadkit/xdata.h"
#include "host/control.h"
#include "host/db.h"
#include "host/docs.h"
#include "host/win_control.h"
#include "host/input.h"
#include "records/ann3d.h"
#include "records/globals.h"

namespace {

void make(struct resbuf* rb, ads_name e) {
  acdbEntMakeX(rb, e);
  acutRelRb(rb);
}

void groups(const ads_name e, list_cell* spec) {
  xdata_set(e, spec);
  list_free(spec);
}

// N view entities of N / 3 owners; the selection answer names them all.
std::string plan(int n) {
  std::string sel = "select";
  ads_name owner = {0, 0};
  ads_point h3d = {1, 2, 3};
  for (int i = 0; i < n; i++) {
    ads_point a = {i * 10.0, 0, 0}, b = {i * 10.0 + 5, 0, 0};
    if (i % 3 == 0) {
      make(acutBuildList(RTDXF0, ZT_T("LINE"), 8, ZT_T("CLR1"), 10, a, 11, b, 0), owner);
      list_cell* s = build_list(1001, app_zt, 0);
      s = list_append_sub(build_list(1000, ZT_T("H3D"), 1000, ZT_T("1F"), 1010, h3d, 0), s);
      s = list_append_sub(build_list(1000, ZT_T("XREF"), 1000, ZT_T("AREA100"), 0), s);
      s = list_append_sub(build_list(1000, ZT_T("VIEW"), 1000, ZT_T("PLAN-1"), 0), s);
      s = list_append_sub(build_list(1000, ZT_T("LCC"), 1000, ZT_T("L-1"), 0), s);
      s = list_append_sub(build_list(1000, ZT_T("TAG"), 1000, ZT_T("TAG"), 1000, ZT_T("V-1"), 0), s);
      groups(owner, s);
    }
    ads_name e;
    make(acutBuildList(RTDXF0, ZT_T("LINE"), 8, ZT_T("P_VIEW"), 10, a, 11, b, 0), e);
    list_cell* s = build_list(1001, app_zt, 0);
    std::string h = host_db_handle(owner);
    std::basic_string<zt_char> hz = zt_from_utf8(h);
    s = list_append_sub(build_list(1000, ZT_T("H"), 1005, hz.c_str(), 0), s);
    groups(e, s);
    sel += " " + host_db_handle(e);
  }
  return sel + "\n";
}

// The host's font folder with the font of the annotation style.
void fonts() {
  std::string dir = bench_dir().string();
  dir += "/zt_bench_anno_host";
  std::string cmd = "mkdir -p " + dir + "/fonts && touch " + dir + "/fonts/txt.shx";
  if (std::system(cmd.c_str()) != 0) return;
  host_fs_map_drive('C', dir);
  zt_strcpy_s(cad_def.host_dir, ZT_HOST_DIR_CAP, ZT_T("C:\\"));
}

void setup() {
  host_reset();
  fonts();
  std::string err;
  host_doc_open("C:\\PLE\\PLAN.dwg", &err);
  zt_strcpy_s(app_zt, ZT_APP_NAME_CAP, ZT_T("3R-EZ"));
  acdbRegApp(app_zt);
  for (int i = 1; i <= ANN3D_KINDS; i++) ann3d_tab[i] = ann_kind{};
  zt_strcpy_s(ann3d_tab[10].code, 11, ZT_T("TAG"));
  ann3d_tab[10].pos = 1;
  ann3d_tab[10].dx = 3;
  ann3d_tab[10].dy = 4;
  ann3d_set = ann3d_set_rec{};
  zt_strcpy_s(ann3d_set.ts, 33, ZT_T("Standard"));
  ann3d_set.th = 2.5;
  ann3d_set.tw = 1;
  zt_strcpy_s(ann3d_set.ly, 33, ZT_T("ANNO"));
  zt_strcpy_s(ann3d_set.ll, 33, ZT_T("LEAD"));
  ann3d_set.ly_n = 2;
  ann3d_set.ll_n = 1;
  gen_def.pl_lay_mod = 0;
  tag_att_set = tag_att_rec{};
  zt_strcpy_s(tag_att_set.one, TAG_ATT_NAME_CAP, ZT_T("TAG"));
}

void BM_TagsAuto(benchmark::State& st) {
  const int n = (int)st.range(0);
  double cpu = 0;
  int tags = 0;
  for (auto _ : st) {
    st.PauseTiming();
    setup();
    std::string sel = plan(n);
    std::string err;
    host_answers_load_text(sel, "bench", &err);
    st.ResumeTiming();
    std::clock_t c0 = std::clock();
    if (ann_tags_auto() != RTNORM) st.SkipWithError("the tags were not placed");
    cpu += (double)(std::clock() - c0) / CLOCKS_PER_SEC;
    st.PauseTiming();
    tags = bench_count(0, ZT_T("TEXT"));
    host_doc_close_all();
    host_reset();
    st.ResumeTiming();
  }
  st.counters["objects"] = n;
  st.counters["tags"] = tags;
  st.counters["s_per_obj"] = cpu / (double)st.iterations() / n;
}
BENCHMARK(BM_TagsAuto)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
