// Loading the system settings table ZT_SET.DBF into gen_def.
#include "records/sys_set.h"

#include "base/dbft.h"
#include "base/str.h"
#include "records/globals.h"
#include "records/set_row.h"

const short zt_version_words[3] = {20, 24, 0};

void version_code(zt_char (&out)[ZT_VERSION_CODE_CAP]) {
  zt_snprintf(out, ZT_VERSION_CODE_CAP, ZT_T("%02d%02d"), (int)zt_version_words[0], (int)zt_version_words[1]);
}

namespace {

const size_t k_text_cap = 600;

// The maker's built-in addresses, used when a row holds 17 characters or
// fewer.
const zt_char* const k_url_html = ZT_T("https://www.kalmiro.com/");
const zt_char* const k_url_down = ZT_T("https://www.kalmiro.com/download/");
const zt_char* const k_url_tutor = ZT_T("https://www.kalmiro.com/tutorial/");
const zt_char* const k_url_video = ZT_T("https://www.kalmiro.com/video/");
const size_t k_url_min = 17;

void alert_print(const zt_char* text) {
  acedAlert(text);
  acutPrintf(ZT_T("\n%s"), text);
}

struct loader {
  dbft* t;
  const zt_char* path;
  zt_char bad[k_text_cap];

  // Reads a row; a missing row alerts and prints the bad-format text (the
  // row reader has printed its own lines).
  int get(const zt_char* code, zt_char* c, double* r, int32_t* n, bool quiet = false) {
    if (set_code_get(t, code, c, r, n, path) == RTNORM) return RTNORM;
    if (!quiet) alert_print(bad);
    return RTERROR;
  }

  int url(const zt_char* code, zt_char* out, const zt_char* builtin, int32_t* n_out) {
    zt_char c[SET_VALUE_C_CAP];
    double r;
    int32_t n;
    if (get(code, c, &r, &n) != RTNORM) return RTERROR;
    zt_strcpy_s(out, ZT_URL_CAP, zt_strlen(c) <= k_url_min ? builtin : c);
    if (n_out) *n_out = n;
    return RTNORM;
  }
};

int read_rows(loader& L) {
  zt_char c[SET_VALUE_C_CAP], code[ZT_VERSION_CODE_CAP];
  double r;
  int32_t n;
  if (L.get(ZT_T("VERSION"), c, &r, &n) != RTNORM) return RTERROR;
  version_code(code);
  if (zt_strncmp(c, code, 4) != 0 || zt_strlen(c) < 4) {
    zt_char text[k_text_cap];
    zt_snprintf(text, k_text_cap, ZT_T("**ERROR: system setup file from incompatible version: %s"), L.path);
    alert_print(text);
    return RTERROR;
  }
  if (zt_strlen(c) > 6) c[6] = 0;
  zt_strcpy_s(gen_def.version, 7, c);
  gen_def.fl_web_check = n != 0 ? 1 : 0;

  if (L.get(ZT_T("CURR_LANG"), c, &r, &n) != RTNORM) return RTERROR;
  gen_def.lang[0] = c[0] ? zt_toupper(c[0]) : ZT_T('E');
  gen_def.lang[1] = 0;

  if (L.get(ZT_T("ZWCAD_FNTP"), c, &r, &n) != RTNORM) return RTERROR;
  zt_strcpy_s(gen_def.zwcad_fntp, sizeof gen_def.zwcad_fntp / sizeof gen_def.zwcad_fntp[0], c);

  if (L.url(ZT_T("URL_HTML"), gen_def.url_html, k_url_html, &gen_def.url_html_n) != RTNORM) return RTERROR;
  if (L.url(ZT_T("URL_DOWN"), gen_def.url_down, k_url_down, &gen_def.url_down_n) != RTNORM) return RTERROR;
  if (L.url(ZT_T("URL_TUTOR"), gen_def.url_tutor, k_url_tutor, nullptr) != RTNORM) return RTERROR;
  if (L.url(ZT_T("URL_VIDEO"), gen_def.url_video, k_url_video, nullptr) != RTNORM) return RTERROR;

  if (L.get(ZT_T("PRJ_NAME"), c, &r, &n, true) != RTNORM) return RTERROR;
  gen_def.fl_prj_name = (n < 0 || n > 1) ? 0 : (short)n;
  return RTNORM;
}

}  // namespace

int load_system_setup() {
  zt_char path[k_text_cap], text[k_text_cap];
  zt_snprintf(path, k_text_cap, ZT_T("%s\\ZT_SET.DBF"), path_zt);
  dbf_file f;
  dbf_file_init(&f);
  if (dbf_open(path, &f, ZT_T("rb")) != DBF_OPEN_OK) {
    zt_snprintf(text, k_text_cap, ZT_T("**ERROR: missing System Setup file: %s"), path);
    alert_print(text);
    return RTERROR;
  }
  loader L;
  L.path = path;
  zt_snprintf(L.bad, k_text_cap, ZT_T("**ERROR: System Setup file bad format: %s"), path);
  L.t = dbft_new();
  int rc = L.t ? dbft_load(&f, L.t) : RTERROR;
  dbf_close(&f);
  if (rc != RTNORM) {
    dbft_free(L.t);
    alert_print(L.bad);
    return RTERROR;
  }
  if (L.t->nrec != SET_ROW_COUNT) {
    zt_snprintf(text, k_text_cap, ZT_T("**ERROR: system setup file from incompatible version: %s"), path);
    acutPrintf(ZT_T("\n%s n_rec=%d"), text, (int)L.t->nrec);
    acedAlert(text);
    acedAlert(ZT_T("**ERROR: reinstall the system or latest patch"));
    dbft_free(L.t);
    return RTERROR;
  }
  rc = read_rows(L);
  dbft_free(L.t);
  return rc;
}
