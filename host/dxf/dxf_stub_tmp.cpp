// Drawing files are not built yet: every call says so.
#include "host/dxf.h"
static int not_built(std::string* err) {
  if (err) *err = "drawing files are not available in this build";
  return -1;
}
int host_dxf_read(host_db*, const std::string&, std::string* err) { return not_built(err); }
int host_dxf_read_text(host_db*, const std::string&, std::string* err) { return not_built(err); }
int host_dxf_write(host_db*, const std::string&, std::string* err) { return not_built(err); }
int host_dxf_write_text(host_db*, std::string*, std::string* err) { return not_built(err); }
