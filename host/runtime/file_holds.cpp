// Files held by another program: a set of local paths, compared after the
// folders leading to them are resolved, so that a path and the file layer's
// resolution of a Windows path name the same file.
#include <filesystem>
#include <set>
#include <string>

#include "host/control.h"
#include "host/runtime/file_faults.h"

namespace {
std::set<std::string>& held() {
  static std::set<std::string> s;
  return s;
}

std::string key_of(const std::string& path) {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::weakly_canonical(std::filesystem::path(path), ec);
  return ec ? std::filesystem::path(path).lexically_normal().string() : p.string();
}

void reset_holds() { held().clear(); }

struct holds_reset_reg {
  holds_reset_reg() { host_on_reset(reset_holds); }
} holds_reset_reg_instance;
}  // namespace

void host_file_hold(const std::string& path, bool hold) {
  if (path.empty()) return;
  std::string k = key_of(path);
  host_journal("file", std::string(hold ? "held " : "released ") + k);
  if (hold) held().insert(k);
  else held().erase(k);
}

bool host_file_is_held(const std::string& path) {
  if (held().empty() || path.empty()) return false;
  return held().count(key_of(path)) != 0;
}
