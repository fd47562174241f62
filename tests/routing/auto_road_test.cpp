// The automatic road on the sample project, as a person runs it: the host
// program runs tools/auto-road.lsp with tools/auto-road.answers in a fresh
// copy of the model drawing AREA100 (the return line made current, its route
// continued by LINE_R with a vertical step and a leg along Y, a gate valve on
// the first route line, then AUTO_PLC), then tools' route-walk builds the
// line's connectivity on the saved drawing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sample_copy.h"

namespace {

class auto_road : public sample_copy {
 protected:
  auto_road() : sample_copy("auto_road") {}
};

TEST_F(auto_road, line_r_and_auto_plc_fit_out_an_l_route_with_a_vertical_step) {
  // The run follows the answers file to its end (zthost exits with 1 when it
  // does not), and the summary counts what each pass placed: two elbows at
  // the two corners, a flange at each of the valve's flanged ends, a pipe
  // from the valve's flange to the first elbow and one between the elbows.
  zt_run_result r = run_script("auto-road.lsp", "auto-road.answers");
  ASSERT_EQ(r.status, 0) << r.out;
  std::vector<std::string> out = zt_out_lines(r.out);
  EXPECT_NE(zt_line_with(out, "Placed automatically - Line 24002-CR-150-B1A"), "") << r.out;
  for (const char* sum : {"ELB Elbow 90 deg, 3D:  2", "FLG Flange, weld neck:  2", "PIP Pipe, seamless:  2"})
    EXPECT_NE(zt_line_with(out, sum), "") << sum << "\n" << r.out;
  EXPECT_NE(r.out.find("== Saved: D:\\PROJECTS\\P2417\\AREA100.dwg"), std::string::npos) << r.out;
  // Every text the dialogs showed is a message of its own, none the stand-in
  // text of a message the table does not word ("Message <n>.").
  for (const std::string& l : zt_out_lines(journal())) {
    const size_t at = l.rfind("=Message ");
    if (at == std::string::npos || l.back() != '.') continue;
    const std::string n = l.substr(at + 9, l.size() - at - 10);
    EXPECT_FALSE(!n.empty() && n.find_first_not_of("0123456789") == std::string::npos) << l;
  }

  // The route on the saved drawing, from the open elbow end of the Y leg to
  // the flange before the valve. The pipes' lengths show every elbow turned
  // the right way: 2305 from the flange's weld end (1266) to the first
  // elbow's end one tangent length (229) before the corner at 3800, and 142
  // along the step of 600 less both elbows' tangents.
  r = run_route_walk("24002-CR-150-B1A");
  ASSERT_EQ(r.status, 0) << r.out;
  out = zt_out_lines(r.out);
  const std::string elb = " ELB ELB$229.090.0-150150PN16BWBW ", flg = " FLG FLG$55.0184.0-150150PN16RFBW ",
                    pip = " PIP PIP150150PN16BWBW ";
  EXPECT_NE(zt_line_with(out, "start:" + elb), "") << r.out;
  const std::string route[] = {"  1" + elb, "  2" + pip, "  3" + elb, "  4" + pip,
                               "  5" + flg, "  6 VGA VGA$210.0590.0-150150PN16RFRF ", "  7" + flg};
  for (const std::string& step : route) EXPECT_NE(zt_line_with(out, step), "") << step << "\n" << r.out;
  EXPECT_EQ(zt_line_with(out, "  8 "), "") << r.out;
  EXPECT_NE(zt_line_with(out, "  2" + pip).find(" length 142.00"), std::string::npos) << r.out;
  EXPECT_NE(zt_line_with(out, "  4" + pip).find(" length 2305.00"), std::string::npos) << r.out;
  EXPECT_NE(zt_line_with(out, "failure flag: 0"), "") << r.out;
  for (const std::string& l : out)
    if (l.rfind("  ", 0) == 0 && l.find(" layer ") != std::string::npos) {
      EXPECT_NE(l.find(" layer CLR2"), std::string::npos) << l;
    }
}

}  // namespace
