// The online version check.
#include "entry/zt_web.h"

#include "cadkit/msgbox.h"
#include "host/win.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

// The version file holds the version as the first 6 characters.
const DWORD k_ver_len = 6;
const size_t k_url_cap = 512;
const size_t k_text_cap = 600;

bool trace() { return gen_def.url_down_n == 1; }

bool is_digit(zt_char c) { return c >= ZT_T('0') && c <= ZT_T('9'); }

// The 5-character number text of a version text: its characters 1 to 4 and
// 6 (character 5 is a separator such as a point).
void number_text(const zt_char* ver, zt_char (&out)[6]) {
  size_t n = 0, len = zt_strlen(ver);
  for (size_t i = 0; i < 6 && i < len; i++)
    if (i != 4) out[n++] = ver[i];
  out[n] = 0;
}

// The whole number its leading digits write; 0 when it does not start with
// a digit.
int number_of(const zt_char* text) {
  int v = 0;
  for (const zt_char* p = text; is_digit(*p); p++) v = v * 10 + (int)(*p - ZT_T('0'));
  return v;
}

int version_number(const zt_char* ver) {
  zt_char num[6];
  number_text(ver, num);
  return number_of(num);
}

// Appends the suffix to the address: letters and digits as they stand,
// anything else percent-encoded, so that what the server sent can only name
// a page under the web address.
bool append_suffix(zt_char* url, size_t cap, const zt_char* suffix) {
  for (const zt_char* p = suffix; *p; p++) {
    zt_char c = *p;
    bool plain = is_digit(c) || (c >= ZT_T('A') && c <= ZT_T('Z')) || (c >= ZT_T('a') && c <= ZT_T('z'));
    zt_char piece[16];
    if (plain) {
      piece[0] = c;
      piece[1] = 0;
    } else {
      // The code-page byte of the character.
      zt_char one[2] = {c, 0};
      char b[4] = {0};
      if (zt_text_to_bytes(one, b, sizeof b) < 1) b[0] = '?';
      zt_snprintf(piece, 16, ZT_T("%%%02X"), (unsigned)(unsigned char)b[0]);
    }
    if (zt_strcat_s(url, cap, piece) != 0) return false;
  }
  return true;
}

// The news page of a web version: the web address, "zt", the language in
// lower case, "_", the suffix and ".htm". The suffix is the number text's
// 4th character when its 5th is "0", else the whole number text.
bool news_page(const zt_char* web_ver, zt_char* url, size_t cap) {
  zt_char num[6], suffix[6];
  number_text(web_ver, num);
  if (zt_strlen(num) == 5 && num[4] == ZT_T('0')) {
    suffix[0] = num[3];
    suffix[1] = 0;
  } else {
    zt_strcpy_s(suffix, 6, num);
  }
  zt_char lang[2];
  zt_strcpy_s(lang, 2, gen_def.lang);
  zt_strlwr(lang);
  if (zt_snprintf(url, cap, ZT_T("%szt%s_"), gen_def.url_html, lang) >= (int)cap) return false;
  return append_suffix(url, cap, suffix) && zt_strcat_s(url, cap, ZT_T(".htm")) == 0;
}

// Reads up to k_ver_len bytes; the request may deliver them in pieces.
BOOL read_head(HINTERNET req, char* buf, DWORD* got) {
  *got = 0;
  while (*got < k_ver_len) {
    DWORD n = 0;
    if (!InternetReadFile(req, buf + *got, k_ver_len - *got, &n)) return FALSE;
    if (n == 0) break;
    *got += n;
  }
  return TRUE;
}

}  // namespace

int zt_web() {
  if (trace()) acutPrintf(ZT_T("\n***-zt_web-lpszAgent)=%s-"), cad_def.agent);
  HINTERNET net = InternetOpen(cad_def.agent, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
  if (!net) return RTERROR;

  zt_char url[k_url_cap];
  const zt_char* file =
      trace() ? ZT_T("%sweb_ver/test/VORNEX-Piping_version.txt") : ZT_T("%sweb_ver/VORNEX-Piping_version.txt");
  if (zt_snprintf(url, k_url_cap, file, gen_def.url_down) >= (int)k_url_cap) {
    InternetCloseHandle(net);
    return RTERROR;
  }
  if (trace()) acutPrintf(ZT_T("\n***-zt_web-UrlFile=%s-"), url);

  DWORD flags = INTERNET_FLAG_RELOAD;
  if (gen_def.url_html_n == 1)
    flags |= INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_SECURE | INTERNET_FLAG_KEEP_CONNECTION |
             INTERNET_FLAG_NO_AUTO_REDIRECT | INTERNET_FLAG_HYPERLINK | INTERNET_FLAG_PRAGMA_NOCACHE |
             INTERNET_FLAG_CACHE_ASYNC;
  HINTERNET req = InternetOpenUrl(net, url, nullptr, 0, flags, 0);
  if (!req) {
    InternetCloseHandle(net);
    return RTERROR;
  }

  char bytes[k_ver_len + 1] = {0};
  DWORD got = 0;
  if (!read_head(req, bytes, &got)) {
    if (trace()) acutPrintf(ZT_T("\n***-zt_web-InternetReadFile() - GetLastError()=%d-"), (int)GetLastError());
    InternetCloseHandle(req);
    InternetCloseHandle(net);
    return RTERROR;
  }
  InternetCloseHandle(req);
  InternetCloseHandle(net);

  // The file was asked for and read; without the comparison switch that is
  // all.
  if (gen_def.fl_web_check == 0) return RTNORM;
  if (got < k_ver_len) return RTERROR;

  zt_char web_ver[k_ver_len + 1];
  if (zt_bytes_to_text(bytes, got, web_ver, k_ver_len + 1) < 0) return RTERROR;
  // A server that cannot find the file answers with a web page.
  const zt_char* page_head = ZT_T("<!DOCTYPE HTML PUBLIC ");
  bool page = true;
  for (DWORD i = 0; i < got; i++)
    if (web_ver[i] != page_head[i]) {
      page = false;
      break;
    }
  if (page) {
    acutPrintf(ZT_T("\n**ERROR- Online Version File not Found"));
    return RTERROR;
  }

  int web_n = version_number(web_ver);
  int curr_n = version_number(gen_def.version);
  if (trace()) {
    acutPrintf(ZT_T("\n***-zt_web-CurrVersion=%s-nCurrVer=%d-"), gen_def.version, curr_n);
    acutPrintf(ZT_T("\n***-zt_web-WebVersion_ori=%s-nWebVersion=%d-"), web_ver, web_n);
  }
  if (curr_n < web_n) {
    zt_char title[k_text_cap], line1[k_text_cap], page_url[k_url_cap];
    zt_snprintf(title, k_text_cap, ZT_T("%s %s %s"), msg_text(447), msg_text(1393), gen_def.version);
    zt_snprintf(line1, k_text_cap, ZT_T("%s %s"), msg_text(1394), web_ver);
    // A page address that does not fit leaves Browse without a target.
    if (!news_page(web_ver, page_url, k_url_cap)) page_url[0] = 0;
    ok_hlp_br(dcl_id, title, line1, msg_text(1395), ZT_T("zt_web_01"), page_url[0] ? page_url : nullptr);
    if (trace()) acutPrintf(ZT_T("\n***-zt_web-url_file=%s-"), page_url);
  }
  return RTNORM;
}
