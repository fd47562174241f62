// Fuzz target of the dialog-file reader: any bytes are read without a
// crash; every dialog of a file that reads is opened, shown as text to a
// terminal that closes it, and ended.
#include <cstdint>
#include <cstdio>
#include <string>

#include "host/control.h"
#include "host/dcl.h"
#include "host/input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  host_reset();
  std::string text((const char*)data, size);
  int id;
  std::string err;
  if (host_dcl_load_text(text, "fuzz.dcl", &id, &err) != RTNORM) return 0;
  FILE* out = std::fopen("/dev/null", "w");
  for (const std::string& name : host_dcl_dialog_names(id)) {
    std::basic_string<zt_char> n = zt_from_utf8(name);
    ads_hdlg h;
    if (ads_new_dialog(n.c_str(), id, nullptr, &h) != RTNORM) continue;
    zt_char buf[64];
    short cx, cy;
    for (const zt_char* key : {ZT_T("accept"), ZT_T("cancel"), ZT_T("list"), ZT_T("error")}) {
      ads_set_tile(h, key, ZT_T("1"));
      ads_get_tile(h, key, buf, 64);
      ads_get_attr(h, key, ZT_T("label"), buf, 64);
      ads_dimensions_tile(h, key, &cx, &cy);
      if (ads_start_list(h, key, LIST_NEW, 0) == RTNORM) {
        ads_add_list(ZT_T("row"));
        ads_end_list();
      }
    }
    static char close_line[] = "close\n";
    FILE* in = fmemopen(close_line, sizeof close_line - 1, "r");
    host_input_terminal(in, out);
    int status;
    ads_start_dialog(h, &status);
    host_input_terminal(nullptr, nullptr);
    std::fclose(in);
  }
  if (out) std::fclose(out);
  ads_term_dialog();
  ads_unload_dialog(id);
  return 0;
}
