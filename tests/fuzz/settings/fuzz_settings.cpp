// Fuzz target of the settings readers and the two start-up loaders. The
// first byte chooses what the rest is:
//   0  settings rows, one a line, "CODE|VALUE_C|VALUE_R|VALUE_N", read by the
//      row reader and the line-number, tag-attribute and annotation readers;
//   1  the bytes of ZT_SET.DBF, loaded as the system settings;
//   2  the bytes of ZT_MSG_G.DBF, loaded as a message table of 3 messages.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/dbft.h"
#include "host/control.h"
#include "host/win_control.h"
#include "records/globals.h"
#include "records/msg_table.h"
#include "records/set_row.h"
#include "records/sys_set.h"

namespace {

std::string work_dir() {
  const char* dir = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  return std::string(dir) + "/fuzz_settings_" + std::to_string(getpid());
}

void rows(const uint8_t* data, size_t size) {
  dbft* t = dbft_new();
  dbft_define(t, ZT_T("CODE"), ZT_T("VALUE_C"), ZT_T("VALUE_R"), ZT_T("VALUE_N"), ZT_T(""));
  std::string line;
  auto add = [&](const std::string& l) {
    txt_node* v = nullptr;
    size_t from = 0;
    for (int i = 0; i < 4; i++) {
      size_t bar = l.find('|', from);
      std::string part = l.substr(from, bar == std::string::npos ? std::string::npos : bar - from);
      std::basic_string<zt_char> w;
      for (unsigned char c : part) w.push_back(zt_cp_to_char(c));
      v = txt_append(w.c_str(), v);
      from = bar == std::string::npos ? l.size() : bar + 1;
    }
    dbft_append_row(v, t);
  };
  for (size_t i = 0; i < size; i++) {
    if (data[i] == '\n') {
      add(line);
      line.clear();
    } else if (data[i]) {
      line.push_back((char)data[i]);
    }
  }
  if (!line.empty()) add(line);
  zt_char c[SET_VALUE_C_CAP];
  double r;
  int32_t n;
  set_code_get(t, ZT_T("FORMAT"), c, &r, &n, ZT_T("F"));
  line_frm_load(t, ZT_T("F"));
  tag_att_load(t, ZT_T("F"));
  iso_ann_set_load(t, ZT_T("ISO_A_"), ZT_T("F"));
  dbft_free(t);
}

void write_file(const std::string& path, const uint8_t* data, size_t size) {
  FILE* fp = std::fopen(path.c_str(), "wb");
  if (!fp) return;
  std::fwrite(data, 1, size, fp);
  std::fclose(fp);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  host_reset();
  std::string dir = work_dir();
  static bool made = false;
  if (!made) {
    made = access(dir.c_str(), W_OK) == 0 || mkdir(dir.c_str(), 0700) == 0;
  }
  host_fs_map_drive('F', dir);
  zt_strcpy_s(path_zt, ZT_PATH_ZT_CAP, ZT_T("F:"));
  gen_def.lang[0] = ZT_T('E');
  gen_def.lang[1] = 0;
  switch (data[0] % 3) {
    case 0:
      rows(data + 1, size - 1);
      break;
    case 1:
      write_file(dir + "/ZT_SET.DBF", data + 1, size - 1);
      load_system_setup();
      break;
    default:
      write_file(dir + "/ZT_MSG_G.DBF", data + 1, size - 1);
      load_msg_table(3);
      break;
  }
  msg_table_free();
  return 0;
}
