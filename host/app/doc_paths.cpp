// The Windows paths of drawings and the files behind them, through the file
// layer's drive mapping.
#include <filesystem>
#include <string>

#include "app_internal.h"
#include "host/win_control.h"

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

}  // namespace

bool doc_looks_windows(const std::string& p) {
  if (p.size() >= 2 && p[1] == ':' && ((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z'))) return true;
  return p.find('\\') != std::string::npos;
}

std::string doc_path_to_win(const std::string& path) {
  std::string win;
  if (doc_looks_windows(path)) {
    win = path;
  } else {
    std::error_code ec;
    std::filesystem::path abs = std::filesystem::absolute(path, ec);
    std::string real = ec ? path : abs.lexically_normal().string();
    win = host_fs_to_win(real);
    if (win.empty()) return win;  // no drive is mapped to its folder
    win = dxf_to_dwg(win);
  }
  if (!has_extension(win)) win += ".dwg";
  return win;
}

std::string doc_win_to_file(const std::string& win_path) { return host_fs_resolve(win_path); }

void doc_folder_changed(const std::string& win_folder) { host_fs_set_drawing_folder(win_folder); }
