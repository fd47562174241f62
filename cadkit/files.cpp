// Safe names and the file finders.
#include "cadkit/files.h"

#include "host/files.h"
#include "records/globals.h"

namespace {
const zt_char* const k_unsafe = ZT_T(" <>:;?*|,!#'()[]{}+.=%&$~`\"\\/");

bool found(const zt_char* path) {
  zt_char where[ZT_PATH_CAP];
  return acedFindFile(path, where, ZT_PATH_CAP) == RTNORM;
}
}  // namespace

int name_sanitize(const zt_char* text, zt_char* out, size_t cap) {
  if (!text || !out || !text[0]) return RTERROR;
  size_t n = zt_strlen(text);
  if (n + 1 > cap) return RTERROR;
  for (size_t i = 0; i < n; i++) out[i] = zt_strchr(k_unsafe, text[i]) ? ZT_T('_') : text[i];
  out[n] = 0;
  return RTNORM;
}

int find_file_in(const zt_char* folder, const zt_char* file, int* err_flag) {
  if (!folder || !file) return RTERROR;
  zt_char path[2 * ZT_PATH_CAP];
  int len = zt_snprintf(path, 2 * ZT_PATH_CAP, ZT_T("%s\\%s"), folder, file);
  if (len >= 0 && len < 2 * ZT_PATH_CAP && found(path)) return RTNORM;
  if (err_flag) *err_flag = 1;
  acutPrintf(ZT_T("\n**ERROR: missing file : %s"), path);
  return RTERROR;
}

int find_dwg_file(const zt_char* folder, const zt_char* name, zt_char* path, size_t cap) {
  if (!folder || !name || !path || cap == 0) return RTERROR;
  int len = zt_snprintf(path, cap, ZT_T("%s\\%s"), folder, name);
  zt_char dwg[2 * ZT_PATH_CAP];
  zt_snprintf(dwg, 2 * ZT_PATH_CAP, ZT_T("%s\\%s.DWG"), folder, name);
  if (len >= 0 && (size_t)len < cap && found(dwg)) return RTNORM;
  acutPrintf(ZT_T("\n**ERROR: missing file : %s"), dwg);
  path[0] = 0;
  return RTERROR;
}
