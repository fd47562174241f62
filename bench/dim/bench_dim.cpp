// The dimensions of an isometric sheet at size: generated sheets of 100,
// 1,000 and 10,000 components on long straight runs (flange, pipe, valve
// with flanged ends, pipe, flange ..., a corner after every 200
// components), dimensioned by iso_dim_sheet over the whole sheet. Each
// iteration reads the entities, rebuilds the connectivity and the route,
// builds the point lists and draws the dimensions; what was drawn is erased
// between iterations. The counter "s_per_point" is the time per dimension
// point: building the point lists must not make it grow with the run's
// length.
//
// The sample is copied to $ZT_BENCH_DIR (default /tmp) as zt_bench_dim.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/list.h"
#include "bench_sample.h"
#include "cadkit/ent.h"
#include "cadkit/xdata.h"
#include "catalogue/cmp_rec.h"
#include "host/cmd.h"
#include "host/control.h"
#include "host/db.h"
#include "host/docs.h"
#include "host/lisp.h"
#include "host/ss.h"
#include "host/win_control.h"
#include "isomto/dim_sheet.h"
#include "records/code_str.h"
#include "records/globals.h"

namespace {

std::basic_string<zt_char> lcc_of(const zt_char* cod) {
  cmp_p r{};
  cmp_init(&r);
  zt_strcpy_s(r.line, 40, ZT_T("24001-CW-150-B1A"));
  zt_strcpy_s(r.cod, 8, cod);
  zt_strcpy_s(r.pcla, 12, ZT_T("B1A"));
  zt_char out[LCC_CMP_LEN + 1] = ZT_T("");
  lcc_pack(out, LCC_CMP_LEN + 1, &r);
  return out;
}

std::basic_string<zt_char> dn_of(const zt_char* end) {
  zt_char out[DN_LEN + 1] = ZT_T("");
  dn_pack(ZT_T("150"), end, ZT_T("B1A"), ZT_T(""), ZT_T(""), 0, out, DN_LEN + 1);
  return out;
}

// Where the generator stands: the model and sheet point and the direction
// of the current run (X or Y, alternating at each corner).
struct walker {
  double m[3] = {0, 0, 0}, s[3] = {0, 0, 0};
  int dir = 0;
  void step(double len, double* m_out, double* s_out) {
    m[dir] += len;
    s[dir] += len / 20;
    for (int k = 0; k < 3; k++) m_out[k] = m[k], s_out[k] = s[k];
  }
};

bool make(const zt_char* cod, const zt_char* e1, const zt_char* e2, const double* m1, const double* s1,
          const double* m2, const double* s2) {
  bool pipe = zt_strcmp(cod, ZT_T("PIP")) == 0;
  bool face = zt_strcmp(cod, ZT_T("FLG")) == 0 || zt_strcmp(cod, ZT_T("VGA")) == 0;
  ads_point mc = {(m1[0] + m2[0]) / 2, (m1[1] + m2[1]) / 2, 0}, sc = {(s1[0] + s2[0]) / 2, (s1[1] + s2[1]) / 2, 0};
  const ads_point a = {s1[0], s1[1], 0}, b = {s2[0], s2[1], 0};
  struct resbuf* rb = pipe ? acutBuildList(RTDXF0, ZT_T("LINE"), 8, ZT_T("ISO"), 10, a, 11, b, 0)
                           : acutBuildList(RTDXF0, ZT_T("POINT"), 8, ZT_T("ISO"), 10, sc, 0);
  ads_name e;
  int rc = acdbEntMakeX(rb, e);
  acutRelRb(rb);
  if (rc != RTNORM) return false;
  std::basic_string<zt_char> lcc = lcc_of(cod), d1 = dn_of(e1), d2 = dn_of(e2);
  const ads_point p1 = {m1[0], m1[1], 0}, p2 = {m2[0], m2[1], 0};
  list_cell* spec = build_list(1001, app_zt, 0);
  spec = list_append_sub(build_list(1000, ZT_T("LCC"), 1000, lcc.c_str(), 1010, mc, 0), spec);
  list_cell* g1 = face ? build_list(1000, ZT_T("D1"), 1000, d1.c_str(), 1010, p1, 1011, a, 1010, mc, 1011, sc, 0)
                       : build_list(1000, ZT_T("D1"), 1000, d1.c_str(), 1010, p1, 1011, a, 0);
  list_cell* g2 = face ? build_list(1000, ZT_T("D2"), 1000, d2.c_str(), 1010, p2, 1011, b, 1010, mc, 1011, sc, 0)
                       : build_list(1000, ZT_T("D2"), 1000, d2.c_str(), 1010, p2, 1011, b, 0);
  spec = list_append_sub(g1, spec);
  spec = list_append_sub(g2, spec);
  rc = xdata_set(e, spec);
  list_free(spec);
  return rc == RTNORM;
}

// n components: runs of flange, pipe, valve, pipe, flange ... with an
// elbow after every 200 components.
bool sheet(int n) {
  walker w;
  double m1[3], s1[3], m2[3], s2[3];
  w.step(0, m1, s1);
  for (int i = 0; i < n; i++) {
    const zt_char* cod;
    double len;
    const zt_char *e1 = ZT_T("BW"), *e2 = ZT_T("BW");
    if (i % 200 == 199) {
      cod = ZT_T("ELB"), len = 200;
    } else {
      switch (i % 4) {
        case 0: cod = ZT_T("FLG"), len = 100, e1 = ZT_T("RF"); break;
        case 2: cod = ZT_T("VGA"), len = 300, e1 = e2 = ZT_T("RF"); break;
        default: cod = ZT_T("PIP"), len = 1000; break;
      }
    }
    if (i % 200 == 199) {
      w.step(len / 2, m2, s2);
      w.dir = 1 - w.dir;
      w.step(len / 2, m2, s2);
    } else {
      w.step(len, m2, s2);
    }
    if (!make(cod, e1, e2, m1, s1, m2, s2)) return false;
    for (int k = 0; k < 3; k++) m1[k] = m2[k], s1[k] = s2[k];
  }
  return true;
}

bool fail(const char* what) {
  std::fprintf(stderr, "setup: %s\n", what);
  return false;
}

bool setup(int n) {
  std::filesystem::path dir;
  if (!bench_sample_start("zt_bench_dim", &dir)) return fail("start");
  std::string err;
  if (!host_doc_open("D:\\PROJECTS\\P2417\\ISOE\\J24001.dwg", &err)) return fail(err.c_str());
  host_lisp_result r{};
  host_lisp_eval("(zt_ini \"C:\\\\Program Files\\\\CAD\\\\\")", &r);
  std::filesystem::create_directories(dir / "CADHOST" / "fonts");
  std::ofstream(dir / "CADHOST" / "fonts" / "txt.shx") << "font";
  host_fs_map_drive('C', (dir / "CADHOST").string());
  zt_strcpy_s(cad_def.host_dir, ZT_HOST_DIR_CAP, ZT_T("C:\\"));
  if (acedCommandS(RTSTR, ZT_T("_-STYLE"), RTSTR, iso_def.dim_ts, RTSTR, ZT_T("txt"), RTREAL, 0.0, RTREAL, 1.0, RTREAL,
                   0.0, RTSTR, ZT_T("_N"), RTSTR, ZT_T("_N"), RTSTR, ZT_T("_N"), RTNONE) != RTNORM)
    return fail("style");
  ads_name e;
  while (acdbEntNext(nullptr, e) == RTNORM) acdbEntDel(e);
  return sheet(n) || fail("entity");
}

void BM_IsoDimSheet(benchmark::State& st) {
  const int n = (int)st.range(0);
  if (!setup(n)) {
    st.SkipWithError("the sample or the generated sheet cannot be made");
    bench_sample_stop();
    return;
  }
  long points = 0;
  for (auto _ : st) {
    ads_name ss = {0, 0};
    if (iso_dim_sheet(2, 0, ss, 0, 0) != RTNORM) {
      // The host's last lines say which step failed.
      const std::vector<std::string>& j = host_journal_lines();
      for (size_t k = j.size() > 12 ? j.size() - 12 : 0; k < j.size(); k++) std::fprintf(stderr, "%s\n", j[k].c_str());
      st.SkipWithError("the dimensions failed");
      break;
    }
    st.PauseTiming();
    // Each dimension is one ISOD insert; its points are one more per run.
    long inserts = 0;
    ads_name x;
    for (bool more = acdbEntNext(nullptr, x) == RTNORM; more; more = acdbEntNext(x, x) == RTNORM) {
      struct resbuf* d = acdbEntGet(x);
      for (struct resbuf* r = d; r; r = r->rbnext)
        if (r->restype == 2 && r->resval.rstring && zt_strncmp(r->resval.rstring, ZT_T("ISOD"), 4) == 0) inserts++;
      acutRelRb(d);
    }
    points = inserts + 1;
    del_layer_ents(iso_def.dim_ly);
    host_journal_clear();
    host_transcript_clear();
    st.ResumeTiming();
  }
  st.counters["components"] = n;
  st.counters["points"] = (double)points;
  st.counters["s_per_point"] = benchmark::Counter((double)points * (double)st.iterations(),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  bench_sample_stop();
}
BENCHMARK(BM_IsoDimSheet)->Arg(100)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
