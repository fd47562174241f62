// A scratch folder mapped to drive D: for the tests of the file layer.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "host/control.h"
#include "host/win_control.h"
#include "journal_util.h"

class scratch_drive : public ::testing::Test {
 protected:
  std::string root;  // the folder behind D:

  void SetUp() override {
    host_reset();
    char tmpl[] = "/tmp/zt_win_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root = tmpl;
    host_fs_map_drive('D', root);
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::permissions(root, std::filesystem::perms::all, ec);
    for (auto& e : std::filesystem::recursive_directory_iterator(root, ec))
      std::filesystem::permissions(e.path(), std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(root, ec);
    host_reset();
  }
  // Writes bytes to a file below the scratch folder (folders made as needed).
  void put(const std::string& rel, const std::string& bytes) {
    std::filesystem::path p = std::filesystem::path(root) / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }
  std::string get(const std::string& rel) {
    std::ifstream in(std::filesystem::path(root) / rel, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  bool exists(const std::string& rel) { return std::filesystem::exists(std::filesystem::path(root) / rel); }
};
