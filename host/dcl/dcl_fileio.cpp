// Dialog files and slides are found through the host's file layer, which
// maps Windows paths to files here.
#include <cstdio>

#include "dcl_internal.h"
#include "host/files.h"

bool dcl_read_file(const std::string& win_path, std::string* bytes) {
  zt_string p = zt_from_utf8(win_path);
  FILE* fp = zt_fopen(p.c_str(), ZT_T("rb"));
  if (!fp) return false;
  char buf[4096];
  size_t n;
  bytes->clear();
  while ((n = std::fread(buf, 1, sizeof buf, fp)) > 0) bytes->append(buf, n);
  bool ok = !std::ferror(fp);
  std::fclose(fp);
  return ok;
}

bool dcl_file_exists(const zt_string& path) { return zt_file_exists(path.c_str()) != 0; }
