// The block tool of the sample run (tools/run-sample): the blocks of the
// sample components built in a fresh copy of the model drawing AREA100,
// listed with their connection points (relative to the block) and saved; a
// component the tool cannot build is listed with the numbered messages of
// its refusal.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "zthost_run.h"

namespace {

TEST(sample_blocks, lists_the_blocks_of_the_sample_components) {
  std::filesystem::path bin = zt_test_binary_dir(ZT_TEST_BINARY_DIR);
  const char* src = std::getenv("ZT_SOURCE_DIR");
  ASSERT_TRUE(src && *src);
  std::string tool = zt_program(bin / "bin", "build-blocks");
  ASSERT_TRUE(std::filesystem::exists(tool)) << tool;
  std::filesystem::path dir = bin / "test-work" / "sample_blocks";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir.parent_path());
  std::filesystem::copy(bin / "sample", dir, std::filesystem::copy_options::recursive);
  std::vector<std::string> args = {"--drive", "D=" + zt_arg_path(dir), "--registry", zt_arg_path(dir / "registry.txt"),
                                   "D:\\PROJECTS\\P2417\\AREA100.dwg"};
  for (const char* c : {"PIP:150::2500", "ELB:150", "E45:80", "FLG:150", "GAS:150", "VGA:80", "TEE:150", "RCO:150:100"})
    args.push_back(c);
  zt_run_result r = zt_run(tool, args);
  EXPECT_EQ(r.status, 0) << r.out;
  std::string want = zt_read_file(std::filesystem::path(src) / "tests" / "entry" / "data" / "sample_blocks.expected");
  ASSERT_FALSE(want.empty());
  EXPECT_EQ(r.out, want);
  // The saved drawing holds the blocks.
  std::string dxf = zt_read_file(dir / "PROJECTS" / "P2417" / "AREA100.dxf");
  EXPECT_NE(dxf.find("TEE$143.0143.0-150150PN16BWBW"), std::string::npos);
  // A refusal names its messages and shows the texts of its boxes as they
  // were shown; when every code is refused the run ends with 1 and the
  // drawing is left as it was.
  args.resize(5);
  args.push_back("NOC:50");
  args.push_back("RCO:150:80");
  r = zt_run(tool, args);
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.out.find("NOC:50: refused\n  refused: [22] "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\n  box: t2=D:\\KALMIRO\\VORNEX-PIPING\\STD\\DIN\\RCO1BW.DBF\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\nno block was built: D:\\PROJECTS\\P2417\\AREA100.dwg is not saved\n"), std::string::npos)
      << r.out;
  EXPECT_EQ(r.out.find("saved D:"), std::string::npos) << r.out;
  EXPECT_EQ(zt_read_file(dir / "PROJECTS" / "P2417" / "AREA100.dxf"), dxf);
  if (!HasFailure()) std::filesystem::remove_all(dir);
}

}  // namespace
