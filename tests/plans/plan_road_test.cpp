// The plan road of the sample run, as a person runs it: the host program
// runs tools/plan-road.lsp with its answers in a fresh copy of the plan
// drawing PLE\PL200: PL_EXT adds the view "PLAN 1" with its box, layout
// and viewport, and the view insert's stored record is printed.
#include <gtest/gtest.h>

#include <string>

#include "sample_copy.h"

namespace {

class plan_road : public sample_copy {
 protected:
  plan_road() : sample_copy("plan_road") {}
};

TEST_F(plan_road, the_view_plan_1_is_added_with_its_layout_and_viewport) {
#ifdef _WIN32
  GTEST_SKIP() << "the sample's plan drawings (PLE\\PL2...) are not built by the Windows drawing tool";
#endif
  zt_run_result r = run_script("plan-road.lsp", "plan-road.answers", "D:\\PROJECTS\\P2417\\PLE\\PL200.dwg");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out.find("answers:"), std::string::npos) << "every answer used as meant\n" << r.out;
  for (const char* want :
       {"(8 . \"VIEW_LY_PLAN_1\") (2 . \"VIEW_BL\") (10 0.000000000000 -500.000000000000 0.000000000000) "
        "(41 . 4500.000000000000) (42 . 1000.000000000000) (43 . 2400.000000000000)",
        "(1000 . \"VIEW\") (1000 . \"PLAN_1\")", "(1000 . \"FL\") (1000 . \"1110100000025    300   01\")",
        "(1000 . \"LAYOUT\") (1000 . \"Layout1\")", "(1000 . \"LAYER_PIP1\") (1000 . \"PLAN_1PL_P1\")",
        "(1000 . \"LAYER_EXT\") (1000 . \"PLAN_1PL_R\")"})
    EXPECT_NE(r.out.find(want), std::string::npos) << want << "\n" << r.out;
  // The viewport handle is the layout's viewport's.
  size_t at = r.out.find("(1000 . \"VPORT_H\") (1000 . \"");
  ASSERT_NE(at, std::string::npos) << r.out;
  EXPECT_NE(r.out.substr(at + 27, 3), "-\")");
}

}  // namespace
