#include "bench_sample.h"

#include <cstdlib>
#include <fstream>
#include <string>

#include "entry/entry_point.h"
#include "host/control.h"
#include "host/docs.h"
#include "host/win_control.h"
#include "host/lisp.h"
#include "host/dcl.h"
#include "records/cat_tab.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/msg_table.h"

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
  host_lisp_result r{};
  host_lisp_eval("(zt_ini \"C:\\\\Program Files\\\\CAD\\\\\")", &r);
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
