// The Windows paths of drawings and the files behind them. The file layer
// (host/win_control.h) does the mapping when it is built; until then a small
// mapping of our own stands in: drive Z: is the root of the local file system.
#include <filesystem>
#include <string>

#include "app_internal.h"

#if __has_include("host/win_control.h")
#include "host/win_control.h"
#define ZT_HAVE_FILE_LAYER 1
#else
#define ZT_HAVE_FILE_LAYER 0
#endif

namespace {

bool ends_with_icase(const std::string& s, const std::string& tail) {
  if (s.size() < tail.size()) return false;
  return ascii_upper(s.substr(s.size() - tail.size())) == ascii_upper(tail);
}

// A drawing's Windows path ends with ".dwg"; the file layer stores it as
// ".dxf" here, so a local ".dxf" name stands for the ".dwg" of that name.
std::string dxf_to_dwg(const std::string& win) {
  if (ends_with_icase(win, ".dxf")) {
    bool upper = win[win.size() - 3] == 'D';
    return win.substr(0, win.size() - 4) + (upper ? ".DWG" : ".dwg");
  }
  return win;
}

bool has_extension(const std::string& win) {
  size_t slash = win.find_last_of("\\/");
  size_t dot = win.find_last_of('.');
  return dot != std::string::npos && (slash == std::string::npos || dot > slash);
}

bool looks_windows(const std::string& p) {
  if (p.size() >= 2 && p[1] == ':' && ((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z'))) return true;
  return p.find('\\') != std::string::npos;
}

std::string local_to_win(const std::string& real) {
#if ZT_HAVE_FILE_LAYER
  return host_fs_to_win(real);
#else
  std::string w = "Z:" + real;
  for (char& c : w)
    if (c == '/') c = '\\';
  return w;
#endif
}

std::string win_to_local(const std::string& win) {
#if ZT_HAVE_FILE_LAYER
  return host_fs_resolve(win);
#else
  std::string r = win;
  if (r.size() >= 2 && r[1] == ':') r = r.substr(2);
  for (char& c : r)
    if (c == '\\') c = '/';
  if (ends_with_icase(r, ".dwg")) r = r.substr(0, r.size() - 4) + ".dxf";
  return r;
#endif
}

}  // namespace

std::string doc_path_to_win(const std::string& path) {
  std::string win;
  if (looks_windows(path)) {
    win = path;
  } else {
    std::error_code ec;
    std::filesystem::path abs = std::filesystem::absolute(path, ec);
    std::string real = ec ? path : abs.lexically_normal().string();
    win = dxf_to_dwg(local_to_win(real));
  }
  if (!has_extension(win)) win += ".dwg";
  return win;
}

std::string doc_win_to_file(const std::string& win_path) { return win_to_local(win_path); }

void doc_folder_changed(const std::string& win_folder) {
#if ZT_HAVE_FILE_LAYER
  host_fs_set_drawing_folder(win_folder);
#else
  (void)win_folder;
#endif
}
