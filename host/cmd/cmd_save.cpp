// "_SAVEAS" on the command line (FILEDIA 0): the file format (Enter: the
// drawing's own), the new file name and, when that file exists, the answer
// to the host's question whether to replace it ("_YES"; "_NO" asks for the
// name again). The drawing is written under the new name and becomes that
// drawing (DWGNAME and DWGPREFIX follow); the file it was opened from is not
// touched. A file held by another program is not replaced.
#include <filesystem>

#include "host/cmd/cmd_internal.h"
#include "host/control.h"
#include "host/docs.h"

namespace {
bool is_file(const std::string& p) {
  std::error_code ec;
  return !p.empty() && std::filesystem::is_regular_file(p, ec);
}

bool has_ext(const zstr& path) {
  size_t s = path.find_last_of(ZT_T("\\/:"));
  return path.find('.', s == zstr::npos ? 0 : s + 1) != zstr::npos;
}

void cmd_saveas(cmd_ctx& c) {
  if (hcmd_sysvar_int("FILEDIA", 1) != 0) c.fail("the file dialog is not available here (FILEDIA is not 0)");
  host_doc* doc = host_doc_current();
  if (!doc || host_db_of_doc(doc) != hdb_handle(c.d)) c.fail("the drawing is not an open document");
  if (!c.enter()) c.fail("file format " + c.what(c.peek()) + " is not supported");
  zstr f;
  std::string real;
  for (;;) {
    zstr file = c.text();
    if (file.empty()) c.fail("no file name");
    f = has_ext(file) ? file : file + ZT_T(".dwg");
    real = hcmd_resolve_path(f);
    if (real.empty()) c.fail("bad file name " + hdb_utf8(f));
    if (!is_file(real) || c.yes_no(false)) break;  // the host asks before it replaces a file
  }
  hcmd_refuse_held(c, real, f);
  std::string err;
  if (host_doc_save(doc, hdb_utf8(f), &err) != RTNORM) c.fail(err);
}
HCMD_REGISTER("_SAVEAS", cmd_saveas);
}  // namespace

void hcmd_refuse_held(cmd_ctx& c, const std::string& real, const zstr& shown) {
  if (!host_file_is_held(real)) return;
  hcmd_print("Cannot write " + hdb_utf8(shown) + ": the file is in use by another program.");
  c.fail("file " + hdb_utf8(shown) + " is held by another program");
}
