// Fuzz target of the online version check: the first byte chooses the
// switches (comparison, test folder with its traces, request mode), the
// rest is what the server sends as the version file. The check answers
// RTNORM or RTERROR, closes every internet handle, and the news page it
// names lies under the web address with a name of letters, digits and
// percent-encoded bytes only.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "entry/zt_web.h"
#include "host/control.h"
#include "host/win_control.h"
#include "records/globals.h"

namespace {

const char* k_down = "https://down.example/";
const char* k_news = "https://news.example/";

std::string work_file() {
  const char* dir = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  return std::string(dir) + "/fuzz_zt_web_" + std::to_string(getpid());
}

bool page_name_ok(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '%';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  host_reset();
  const uint8_t sw = data[0];
  std::string file = work_file();
  FILE* fp = std::fopen(file.c_str(), "wb");
  if (!fp) return 0;
  std::fwrite(data + 1, 1, size - 1, fp);
  std::fclose(fp);

  gen_def = gen_def_rec{};
  zt_strcpy_s(gen_def.version, 7, (sw & 8) ? ZT_T("V.0") : ZT_T("2024.0"));
  zt_strcpy_s(gen_def.lang, 2, ZT_T("E"));
  zt_strcpy_s(gen_def.url_down, ZT_URL_CAP, zt_from_utf8(k_down).c_str());
  zt_strcpy_s(gen_def.url_html, ZT_URL_CAP, zt_from_utf8(k_news).c_str());
  gen_def.fl_web_check = (sw & 1) ? 0 : 1;
  gen_def.url_down_n = (sw & 2) ? 1 : 0;
  gen_def.url_html_n = (sw & 4) ? 1 : 0;
  zt_strcpy_s(cad_def.agent, ZT_BANNER_CAP, ZT_T("fuzz"));
  const std::string url = std::string(k_down) + ((sw & 2) ? "web_ver/test/" : "web_ver/") + "VORNEX-Piping_version.txt";
  host_inet_map_file(url, file);

  int rc = zt_web();
  if (rc != RTNORM && rc != RTERROR) __builtin_trap();
  if (host_inet_open_handles() != 0) __builtin_trap();
  // The news page, printed with the test switch.
  const std::string& t = host_transcript();
  const std::string head = std::string("\n***-zt_web-url_file=") + k_news + "zte_";
  size_t at = t.find(head);
  if (at != std::string::npos) {
    size_t end = t.find(".htm-", at + head.size());
    if (end == std::string::npos) __builtin_trap();
    for (size_t i = at + head.size(); i < end; i++)
      if (!page_name_ok(t[i])) __builtin_trap();
  }
  return 0;
}
