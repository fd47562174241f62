// Scratch folders of the tests and the Windows paths of files in them, the
// same on Linux (where drive C: is the root folder) and on a Windows build
// (where the paths are the files themselves).
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#if defined(_WIN32)
#include <process.h>
#include <random>
#endif

// A new empty folder for one test program ("" when none could be made).
inline std::string zt_test_temp_dir(const char* tag) {
#if defined(_WIN32)
  std::filesystem::path base = std::filesystem::temp_directory_path();
  std::random_device rd;
  for (int i = 0; i < 100; ++i) {
    std::filesystem::path p =
        base / ("zt_" + std::string(tag) + "_" + std::to_string(_getpid()) + "_" + std::to_string(rd() % 1000000));
    std::error_code ec;
    if (std::filesystem::create_directory(p, ec)) return p.generic_string();
  }
  return std::string();
#else
  std::string tmpl = "/tmp/zt_" + std::string(tag) + "_XXXXXX";
  return mkdtemp(tmpl.data()) ? tmpl : std::string();
#endif
}

// The Windows path the system would be given for a file of a scratch folder.
inline std::string zt_test_win_path(const std::string& real) {
#if defined(_WIN32)
  std::string w = real;
#else
  std::string w = "C:" + real;
#endif
  for (char& c : w)
    if (c == '/') c = '\\';
  return w;
}
