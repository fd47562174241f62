// Fuzz target of the project-settings loader: the bytes are a project's
// P1SET.DBF, loaded with the checks, the rows in their order, the 3D
// annotation kinds and the readers of the line-number format, the tag
// attributes and the isometric annotation kinds.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "entry/prj_set.h"
#include "host/control.h"
#include "host/win_control.h"
#include "records/globals.h"
#include "records/msg_table.h"
#include "records/set_row.h"

namespace {

std::string work_dir() {
  const char* dir = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  return std::string(dir) + "/fuzz_prj_set_" + std::to_string(getpid());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  host_reset();
  std::string dir = work_dir();
  static bool made = false;
  if (!made) made = access(dir.c_str(), W_OK) == 0 || mkdir(dir.c_str(), 0700) == 0;
  host_fs_map_drive('F', dir);
  FILE* fp = std::fopen((dir + "/P1SET.DBF").c_str(), "wb");
  if (!fp) return 0;
  std::fwrite(data, 1, size, fp);
  std::fclose(fp);
  zt_strcpy_s(path_zt, ZT_PATH_ZT_CAP, ZT_T("F:\\ZT"));
  zt_strcpy_s(path_prj, ZT_PATH_CAP, ZT_T("F:\\P1"));
  zt_strcpy_s(gen_def.version, 7, ZT_T("2024.0"));
  spec_fields_init();
  load_prj_set(ZT_T("F:\\P1SET.DBF"));
  msg_table_free();
  return 0;
}
