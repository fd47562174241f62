// The fixture of the tests that run the build's programs as a person runs
// them on the sample: a fresh copy of the built sample folder in
// test-work/<name> (kept when the test fails, for a look), mapped as drive
// D: with the sample's registry file. The test program defines
// ZT_TEST_BINARY_DIR and ctest sets ZT_SOURCE_DIR.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "zthost_run.h"

class sample_copy : public ::testing::Test {
 protected:
  explicit sample_copy(const char* name) : name_(name) {}
  void SetUp() override {
    bin = zt_test_binary_dir(ZT_TEST_BINARY_DIR);
    const char* s = std::getenv("ZT_SOURCE_DIR");
    ASSERT_TRUE(s && *s);
    src = s;
    dir = bin / "test-work" / name_;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir.parent_path());
    std::filesystem::copy(bin / "sample", dir, std::filesystem::copy_options::recursive);
  }
  void TearDown() override {
    if (!HasFailure()) std::filesystem::remove_all(dir);
  }
  // The drive and registry options of zthost and the tools for the copy.
  std::vector<std::string> common() const {
    return {"--drive", "D=" + zt_arg_path(dir), "--registry", zt_arg_path(dir / "registry.txt")};
  }
  // zthost on the copy's model drawing AREA100 with a script of tools/ and
  // its answers file.
  zt_run_result run_script(const std::string& script, const std::string& answers) const {
    std::vector<std::string> args = common();
    for (const std::string& a : {std::string("--answers"), zt_arg_path(src / "tools" / answers), std::string("-s"),
                                 zt_arg_path(src / "tools" / script), std::string("D:\\PROJECTS\\P2417\\AREA100.dwg")})
      args.push_back(a);
    return zt_run(zt_program(bin / "bin", "zthost"), args);
  }
  std::filesystem::path bin, src, dir;

 private:
  std::string name_;
};
