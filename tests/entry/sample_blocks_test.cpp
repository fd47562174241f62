// The block tool of the sample run (tools/run-sample): the blocks of the
// sample components built in a fresh copy of the model drawing AREA100,
// listed with their connection points (relative to the block) and saved; a
// component the tool cannot build is listed with the numbered messages of
// its refusal.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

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
  for (const char* c : {"PIP:150::2500", "ELB:150", "E45:80", "FLG:150", "GAS:150", "VGA:80", "TEE:150", "TER:150:100",
                        "RCO:150:100"})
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
  // drawing is left as it was. The reducer's table is taken away.
  std::filesystem::remove(dir / "KALMIRO" / "VORNEX-PIPING" / "STD" / "DIN" / "RCO1BW.DBF");
  args.resize(5);
  args.push_back("NOC:50");
  args.push_back("RCO:150:80");
  r = zt_run(tool, args);
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.out.find("NOC:50: refused\n  refused: [22] "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\n  box: t1=D:\\KALMIRO\\VORNEX-PIPING\\STD\\DIN\\RCO1BW.DBF\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\nno block was built: D:\\PROJECTS\\P2417\\AREA100.dwg is not saved\n"), std::string::npos)
      << r.out;
  EXPECT_EQ(r.out.find("saved D:"), std::string::npos) << r.out;
  EXPECT_EQ(zt_read_file(dir / "PROJECTS" / "P2417" / "AREA100.dxf"), dxf);
  if (!HasFailure()) std::filesystem::remove_all(dir);
}

// The rows of a table source of data/ (the table tool's format): the
// fields of each row after "rows", trimmed.
std::vector<std::vector<std::string>> source_rows(const std::filesystem::path& p) {
  std::vector<std::vector<std::string>> out;
  std::ifstream in(p);
  std::string l;
  bool rows = false;
  while (std::getline(in, l)) {
    if (l.rfind("rows", 0) == 0) {
      rows = true;
      continue;
    }
    if (!rows || l.empty() || l[0] == '#') continue;
    std::vector<std::string> f;
    std::stringstream ss(l);
    std::string v;
    while (std::getline(ss, v, '|')) {
      size_t b = v.find_first_not_of(' '), e = v.find_last_not_of(' ');
      f.push_back(b == std::string::npos ? std::string() : v.substr(b, e - b + 1));
    }
    out.push_back(f);
  }
  return out;
}

// Every code the sample's pipe classes offer builds its block at every
// diameter they offer it in: a one-diameter code at each diameter of the
// standard within its row's range, a reducing code at each smaller second
// diameter within the row's second range, and the branch table's codes at
// its pairs. The gate valve's DN 100 comes in two face-to-face patterns, a
// choice for the designer the tool does not make.
TEST(sample_blocks, every_code_the_classes_offer_builds_at_every_diameter) {
  std::filesystem::path bin = zt_test_binary_dir(ZT_TEST_BINARY_DIR);
  const char* src = std::getenv("ZT_SOURCE_DIR");
  ASSERT_TRUE(src && *src);
  std::filesystem::path data = std::filesystem::path(src) / "data";
  std::vector<std::string> sizes;
  for (const auto& r : source_rows(data / "install/STD/DIN/PIP.txt")) sizes.push_back(r[0]);
  std::map<std::string, std::vector<std::string>> cod;
  for (const auto& r : source_rows(data / "install/STD/COD.txt")) cod[r[0]] = r;
  auto within = [](const std::string& d, const std::string& lo, const std::string& hi) {
    return !lo.empty() && std::stoi(lo) <= std::stoi(d) && std::stoi(d) <= std::stoi(hi);
  };
  std::map<std::string, std::set<std::string>> offered;  // by class
  for (const auto& r : source_rows(data / "project/P2417/DBF/P2417SP.txt")) {
    const std::string& c = r[1];
    ASSERT_TRUE(cod.count(c)) << c;
    // Codes that are not placed as blocks of their own (PIC 0: bolts).
    if (cod[c][6] == "0") continue;
    for (const std::string& d1 : sizes) {
      if (!within(d1, r[3], r[5])) continue;
      if (cod[c][10] == "1") {
        if (c == "VGA" && d1 == "100") continue;
        offered[r[0]].insert(c + ":" + d1 + (c == "PIP" ? "::1000" : ""));
        continue;
      }
      for (const std::string& d2 : sizes)
        if (within(d2, r[6], r[7]) && std::stoi(d2) < std::stoi(d1)) offered[r[0]].insert(c + ":" + d1 + ":" + d2);
    }
  }
  for (const auto& r : source_rows(data / "project/P2417/DBF/P2417BRA.txt"))
    offered[r[0]].insert(r[3] + ":" + r[1] + (cod[r[3]][10] == "1" ? "" : ":" + r[2]));
  ASSERT_EQ(offered.size(), 2u);
  for (const auto& [pcla, set] : offered) {
    std::vector<std::string> specs(set.begin(), set.end());
    std::string tool = zt_program(bin / "bin", "build-blocks");
    std::filesystem::path dir = bin / "test-work" / ("sample_blocks_all_" + pcla);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir.parent_path());
    std::filesystem::copy(bin / "sample", dir, std::filesystem::copy_options::recursive);
    std::vector<std::string> args = {"--drive",   "D=" + zt_arg_path(dir), "--registry", zt_arg_path(dir / "registry.txt"),
                                     "--class",   pcla,                    "D:\\PROJECTS\\P2417\\AREA100.dwg"};
    args.insert(args.end(), specs.begin(), specs.end());
    zt_run_result r = zt_run(tool, args);
    EXPECT_EQ(r.status, 0) << pcla << "\n" << r.out;
    std::string out = "\n" + r.out;
    for (const std::string& sp : specs) EXPECT_NE(out.find("\n" + sp + ": block "), std::string::npos) << pcla << " " << sp;
    EXPECT_EQ(r.out.find(": refused"), std::string::npos) << pcla;
    if (!HasFailure()) std::filesystem::remove_all(dir);
  }
}

// A reducing tee on a 150 run with a 100 branch: connection 2, the branch,
// has the small diameter and stands at 90 degrees to the run; connection 3,
// the run's far end, has the run's diameter, opposite connection 1.
TEST(sample_blocks, a_reducing_tee_has_its_small_end_on_the_branch) {
  std::filesystem::path bin = zt_test_binary_dir(ZT_TEST_BINARY_DIR);
  std::filesystem::path dir = bin / "test-work" / "sample_blocks_ter";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir.parent_path());
  std::filesystem::copy(bin / "sample", dir, std::filesystem::copy_options::recursive);
  zt_run_result r = zt_run(zt_program(bin / "bin", "build-blocks"),
                           {"--drive", "D=" + zt_arg_path(dir), "--registry", zt_arg_path(dir / "registry.txt"),
                            "D:\\PROJECTS\\P2417\\AREA100.dwg", "TER:150:100"});
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("TER:150:100: block TER$143.0130.0-150100PN16BWBW\n"
                       "  connection 1: -143,0,0 DN 150 BW\n"
                       "  connection 2: 0,130,0 DN 100 BW\n"
                       "  connection 3: 143,0,0 DN 150 BW\n"),
            std::string::npos)
      << r.out;
  if (!HasFailure()) std::filesystem::remove_all(dir);
}

}  // namespace
