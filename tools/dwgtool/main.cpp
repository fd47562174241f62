// zt_dwgtool [-d L=FOLDER]... SOURCE.lsp... DRAWING.dxf: builds a drawing file from LISP
// drawing sources (a shared library of helpers first, then the drawing's
// own source). The sources run in a new empty drawing of the host
// substitute with (entmake LIST), (regapp NAME) and the host's (command ...);
// the drawing is then written as DXF through the substitute's drawing files.
// The drawing is written only when every expression of the source ran.
// "-d L=FOLDER" maps the drive letter L to a folder, so that a source can
// attach or insert drawings built before it by their Windows paths.
//
// Sample drawings and test fixtures are made with it; it is a build tool,
// not part of the system.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "entmake_lisp.h"
#include "host/control.h"
#include "host/db.h"
#include "host/docs.h"
#include "host/dxf.h"
#include "host/lisp.h"
#include "host/win_control.h"

#if defined(_WIN32)
#include <process.h>
#define getpid _getpid
#else
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

int fail(const std::string& msg) {
  std::fprintf(stderr, "zt_dwgtool: %s\n", msg.c_str());
  return 1;
}

// A private empty folder for the drawing while it is built.
std::string scratch_dir() {
  std::error_code ec;
  fs::path base = fs::temp_directory_path(ec);
  if (ec) return std::string();
  for (int i = 0; i < 1000; i++) {
    fs::path p = base / ("zt_dwgtool_" + std::to_string((long)::getpid()) + "_" + std::to_string(i));
    if (fs::create_directory(p, ec)) return p.string();
  }
  return std::string();
}

}  // namespace

int main(int argc, char** argv) {
  int first = 1;
  std::vector<std::pair<char, std::string>> drives;
  while (first + 1 < argc && std::string(argv[first]) == "-d") {
    std::string m = argv[first + 1];
    if (m.size() < 3 || m[1] != '=' || !std::isalpha((unsigned char)m[0]) || std::toupper((unsigned char)m[0]) == 'Z')
      return fail("bad drive mapping " + m + " (L=FOLDER, a letter other than Z)");
    drives.push_back({(char)std::toupper((unsigned char)m[0]), m.substr(2)});
    first += 2;
  }
  if (argc - first < 2) {
    std::fprintf(stderr, "usage: zt_dwgtool [-d L=FOLDER]... SOURCE.lsp... DRAWING.dxf\n");
    return 2;
  }
  std::string out = argv[argc - 1];
  std::string dir = scratch_dir();
  if (dir.empty()) return fail("cannot make a scratch folder");
  host_fs_map_drive('Z', dir);
  for (const auto& m : drives) host_fs_map_drive(m.first, m.second);
  dwgtool_lisp_install();

  int status = 0;
  std::string err;
  host_doc* doc = host_doc_open("Z:\\DRAWING.dwg", &err);
  if (!doc) {
    status = fail(err);
  } else {
    for (int i = first; i < argc - 1 && status == 0; i++) {
      std::string source = argv[i];
      int failures = 0;
      if (host_lisp_run_file(source, &failures, &err) != RTNORM) {
        std::fflush(stdout);
        status = fail(failures ? source + ": " + std::to_string(failures) + " expression(s) failed" : err);
      }
    }
    if (status == 0 && host_dxf_write(host_db_of_doc(doc), out, &err) != 0) {
      status = fail("cannot write " + out + ": " + err);
    }
  }
  host_doc_close_all();
  std::error_code ec;
  fs::remove_all(dir, ec);
  return status;
}
