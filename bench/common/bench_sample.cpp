#include "bench_sample.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "cadkit/xdata.h"
#include "catalogue/cmp_rec.h"
#include "entry/entry_point.h"
#include "host/cmd.h"
#include "host/control.h"
#include "host/db.h"
#include "host/docs.h"
#include "host/win_control.h"
#include "host/lisp.h"
#include "host/dcl.h"
#include "records/cat_tab.h"
#include "records/code_str.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/msg_table.h"

namespace {

// zt_ini in the current drawing, with the host's folder as the sample
// scripts give it.
void plugin_start() {
  host_lisp_result r{};
  host_lisp_eval("(zt_ini \"C:\\\\Program Files\\\\CAD\\\\\")", &r);
}

}  // namespace

std::filesystem::path bench_dir() {
  const char* b = std::getenv("ZT_BENCH_DIR");
  return std::filesystem::path(b && *b ? b : "/tmp");
}

bool bench_sample_start(const char* name, std::filesystem::path* dir) {
  *dir = bench_dir() / name;
  std::error_code ec;
  std::filesystem::remove_all(*dir, ec);
  std::filesystem::copy(ZT_BENCH_SAMPLE_DIR, *dir, std::filesystem::copy_options::recursive, ec);
  if (ec) return false;
  host_reset();
  host_fs_map_drive('D', dir->string());
  std::string err;
  if (host_reg_load((*dir / "registry.txt").string(), &err) != 0) return false;
  if (host_app_attach("zt_plugin", ZT_ENTRY_POINT) != 0) return false;
  if (!host_doc_open("D:\\PROJECTS\\P2417\\AREA100.dwg", &err)) return false;
  plugin_start();
  return true;
}

void bench_sample_stop() {
  host_doc_close_all();
  host_app_unload_all();
  ldwg_free_all();
  cat_tabs_free();
  msg_table_free();
  if (dcl_id >= 0) ads_unload_dialog(dcl_id);
  dcl_id = -1;
  host_reset();
}

int bench_main_keeping_sample(int argc, char** argv, const bool* started) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (*started) bench_sample_stop();
  return 0;
}

bool bench_gen_copy(const std::filesystem::path& gen, const std::filesystem::path& dst) {
  std::ifstream in(gen, std::ios::binary);
  std::ofstream out(dst, std::ios::binary);
  if (!in || !out) return false;
  std::string l;
  while (std::getline(in, l)) {
    size_t at = l.find("VAL001");
    if (at != std::string::npos && l.size() > 8) l.replace(at, 3, "PIP");
    out << l << "\n";
  }
  return static_cast<bool>(out);
}

bool bench_fail(const char* what) {
  std::fprintf(stderr, "setup: %s\n", what);
  return false;
}

bool bench_sheet_start(const char* name) {
  std::filesystem::path dir;
  if (!bench_sample_start(name, &dir)) return bench_fail("start");
  std::string err;
  if (!host_doc_open("D:\\PROJECTS\\P2417\\ISOE\\J24001.dwg", &err)) return bench_fail(err.c_str());
  plugin_start();
  std::filesystem::create_directories(dir / "CADHOST" / "fonts");
  std::ofstream(dir / "CADHOST" / "fonts" / "txt.shx") << "font";
  host_fs_map_drive('C', (dir / "CADHOST").string());
  zt_strcpy_s(cad_def.host_dir, ZT_HOST_DIR_CAP, ZT_T("C:\\"));
  ads_name e;
  while (acdbEntNext(nullptr, e) == RTNORM) acdbEntDel(e);
  return true;
}

bool bench_text_style(const zt_char* style) {
  if (acedCommandS(RTSTR, ZT_T("_-STYLE"), RTSTR, style, RTSTR, ZT_T("txt"), RTREAL, 0.0, RTREAL, 1.0, RTREAL, 0.0,
                   RTSTR, ZT_T("_N"), RTSTR, ZT_T("_N"), RTSTR, ZT_T("_N"), RTNONE) != RTNORM)
    return bench_fail("style");
  return true;
}

void bench_host_clear() {
  host_journal_clear();
  host_transcript_clear();
}

cmp_p bench_cmp(const zt_char* line, const zt_char* cod) {
  cmp_p r{};
  cmp_init(&r);
  zt_strcpy_s(r.line, 40, line);
  zt_strcpy_s(r.cod, 8, cod);
  zt_strcpy_s(r.pcla, 12, ZT_T("B1A"));
  return r;
}

std::basic_string<zt_char> bench_lcc(const cmp_p& r) {
  zt_char out[LCC_CMP_LEN + 1] = ZT_T("");
  if (lcc_pack(out, LCC_CMP_LEN + 1, &r) != RTNORM) return {};
  return out;
}

std::basic_string<zt_char> bench_dn(const zt_char* end, const zt_char* cls) {
  zt_char out[DN_LEN + 1] = ZT_T("");
  dn_pack(ZT_T("150"), end, cls, ZT_T(""), ZT_T(""), 0, out, DN_LEN + 1);
  return out;
}

bool bench_make(struct resbuf* def, list_cell* spec, ads_namep made) {
  ads_name e;
  int rc = acdbEntMakeX(def, e);
  acutRelRb(def);
  if (rc == RTNORM) rc = xdata_set(e, spec);
  list_free(spec);
  if (rc == RTNORM && made) made[0] = e[0], made[1] = e[1];
  return rc == RTNORM;
}

int bench_count(int code, const zt_char* value) {
  int k = 0;
  ads_name e;
  if (acdbEntNext(nullptr, e) != RTNORM) return 0;
  do {
    struct resbuf* d = acdbEntGet(e);
    for (struct resbuf* r = d; r; r = r->rbnext)
      if (r->restype == code && r->resval.rstring && zt_strcmp(r->resval.rstring, value) == 0) k++;
    acutRelRb(d);
  } while (acdbEntNext(e, e) == RTNORM);
  return k;
}

const char* bench_gen_start(const char* name, const std::filesystem::path& gen, const std::string& dwg,
                            void (*prepare)(const std::filesystem::path& dir)) {
  std::filesystem::path dir;
  if (!bench_sample_start(name, &dir)) return "the sample cannot be started";
  // A copy that fails leaves no drawing to open, which the open reports.
  bench_gen_copy(gen, dir / "PROJECTS" / "P2417" / (dwg + ".dxf"));
  if (prepare) prepare(dir);
  std::string err;
  if (!host_doc_open("D:\\PROJECTS\\P2417\\" + dwg + ".dwg", &err)) return "the generated drawing cannot be opened";
  plugin_start();
  if (!ldwg_curr || !ldwg_curr->zt_ok) return "the generated drawing is not set up";
  return nullptr;
}
