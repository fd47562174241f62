// The README's sample run as tools/run-sample does it: a fresh copy of the
// built sample folder mapped as drive D:, the sample's registry file, the
// script tools/run-sample.lsp in the model drawing AREA100 and the built
// plug-in. The transcript is compared whole with the expected one kept in
// tests/entry/data; it is the same on every build (under wine too): the
// script prints only Windows paths below D:, never the folder D: is mapped to.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "zthost_run.h"

namespace {

TEST(sample_run, prints_the_expected_transcript) {
  std::filesystem::path bin = zt_test_binary_dir(ZT_TEST_BINARY_DIR);
  const char* src = std::getenv("ZT_SOURCE_DIR");
  ASSERT_TRUE(src && *src);
  std::string host = zt_program(bin / "bin", "zthost");
  ASSERT_TRUE(std::filesystem::exists(host)) << host;
  std::filesystem::path dir = bin / "test-work" / "sample_run";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir.parent_path());  // test-work, missing in a fresh build
  std::filesystem::copy(bin / "sample", dir, std::filesystem::copy_options::recursive);
  zt_run_result r = zt_run(host, {"--drive", "D=" + zt_arg_path(dir), "--registry", zt_arg_path(dir / "registry.txt"),
                                  "-s", zt_arg_path(std::filesystem::path(src) / "tools" / "run-sample.lsp"),
                                  "D:\\PROJECTS\\P2417\\AREA100.dwg"});
  EXPECT_EQ(r.status, 0) << r.out;
  std::string want = zt_read_file(std::filesystem::path(src) / "tests" / "entry" / "data" / "sample_run.expected");
  ASSERT_FALSE(want.empty());
  EXPECT_EQ(r.out, want);
  if (!HasFailure()) std::filesystem::remove_all(dir);
}

// In a drawing that is not set up (no installation in the registry) the
// script shows "-" for the drawing's state instead of failing.
TEST(sample_run, a_drawing_that_is_not_set_up_shows_no_state) {
  std::filesystem::path bin = zt_test_binary_dir(ZT_TEST_BINARY_DIR);
  const char* src = std::getenv("ZT_SOURCE_DIR");
  ASSERT_TRUE(src && *src);
  std::string host = zt_program(bin / "bin", "zthost");
  ASSERT_TRUE(std::filesystem::exists(host)) << host;
  std::filesystem::path dir = bin / "test-work" / "sample_run_not_set_up";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "PROJECTS" / "P2417");
  zt_run_result r = zt_run(host, {"--new", "--drive", "D=" + zt_arg_path(dir), "-s",
                                  zt_arg_path(std::filesystem::path(src) / "tools" / "run-sample.lsp"),
                                  "D:\\PROJECTS\\P2417\\AREA100.dwg"});
  EXPECT_EQ(r.out.find("bad argument type"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\nDrawing folder: -\nDrawing kind: -"), std::string::npos) << r.out;
  if (!HasFailure()) std::filesystem::remove_all(dir);
}

}  // namespace
