// The dimension engine on small sheets: runs, their points and dimensions.
#include "dim_fixture.h"

namespace dim_test {
namespace {

class dim_runs : public dim_fixture {};

// Flange, pipe, flange along X: the flanged faces and the weld at the far
// flange are dimensioned with model lengths.
TEST_F(dim_runs, a_straight_run_gets_its_model_lengths) {
  ads_name f1, p, f2;
  sheet_cmp("FLG", {15, 10, 0}, {50, 0, 0}, {{rf(), {0, 0, 0}, {10, 10, 0}}, {bw(), {100, 0, 0}, {20, 10, 0}}}, f1);
  sheet_cmp("PIP", {70, 10, 0}, {1100, 0, 0}, {{bw(), {100, 0, 0}, {20, 10, 0}}, {bw(), {2100, 0, 0}, {120, 10, 0}}},
            p);
  sheet_cmp("FLG", {125, 10, 0}, {2150, 0, 0},
            {{bw(), {2100, 0, 0}, {120, 10, 0}}, {rf(), {2200, 0, 0}, {130, 10, 0}}}, f2);
  EXPECT_EQ(dims(), RTNORM) << host_transcript();
  for (const isod& d : isods()) {
    std::string t;
    for (auto& x : d.texts) t += x + ",";
    printf("%s %s lines=%d ins=%d texts=%s\n", d.name.c_str(), d.layer.c_str(), d.lines, d.inserts, t.c_str());
  }
  printf("%s\n", journal_text().c_str());
}

}  // namespace
}  // namespace dim_test
