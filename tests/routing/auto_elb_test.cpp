// The elbow pass: the walk along the route lines from bend to bend, the
// diameters found next to the bends, and the elbows the pass places at the
// corners.
#include <cmath>

#include "auto_fixture.h"
#include "base/dbf_typed.h"
#include "routing/auto_elb.h"

using namespace pick_test;

namespace {

class auto_elb_test : public auto_fixture {
 protected:
  void SetUp() override {
    auto_fixture::SetUp();
    // A layer of its own for the route lines of each test.
    zt_strcpy_s(route.lylr, 33, ZT_T("LR7"));
    zt_strcpy_s(route.lycm, 33, ZT_T("CLR7"));
  }
  void rline(const p3& a, const p3& b) {
    ads_name e;
    pick_fixture::line("LR7", a, b, e);
  }
  struct seen {
    std::vector<std::string> bends;
  };
  static int record(const route_bend* b, zt_char* carried, void* data) {
    char t[200];
    snprintf(t, 200, "%g,%g,%g b=%g,%g,%g %.1f d=%s g=%s", b->v[0], b->v[1], b->v[2], b->b[0], b->b[1], b->b[2],
             b->deflection, u8(b->d).c_str(), u8(b->g).c_str());
    ((seen*)data)->bends.push_back(t);
    zt_strcpy_s(carried, ROUTE_DIAM_CAP, ZT_T("150   "));
    return RTNORM;
  }
  std::vector<std::string> walk(double ang) {
    seen s;
    int lines = 0;
    EXPECT_EQ(route_walk(&route, ang, record, &s, &lines), RTNORM) << host_transcript();
    return s.bends;
  }
  line_ap_rec route{};
};

TEST_F(auto_elb_test, an_l_route_has_one_bend_and_a_straight_joint_none) {
  rline({0, 0, 0}, {1000, 0, 0});
  rline({1000, 0, 0}, {1000, 800, 0});
  rline({1000, 800, 0}, {1000, 1500, 0});  // straight on: no bend, no UCS through it
  EXPECT_EQ(walk(90), std::vector<std::string>{"1000,0,0 b=1000,800,0 90.0 d= g="});
  for (const std::string& l : host_journal_of("cmd"))
    EXPECT_EQ(l.find("1000,800,0 1000,0,0 1000,1500,0"), std::string::npos) << l;
}

TEST_F(auto_elb_test, a_component_at_a_corner_takes_its_place) {
  rline({0, 0, 0}, {1000, 0, 0});
  rline({1000, 0, 0}, {1000, 800, 0});
  rline({1000, 800, 0}, {2000, 800, 0});
  ads_name e;
  // An elbow already at the first corner (its insertion point within TO_DIM).
  component("CLR7", "ELB", {1000.3, 0, 0}, {{dn("150", "BW", "1B1A"), {800, 0, 0}}, {dn("150", "BW", "1B1A"), {1000, 200, 0}}},
            e);
  std::vector<std::string> b = walk(90);
  ASSERT_EQ(b.size(), 1u);
  // The second corner; the walk towards the first stopped there.
  EXPECT_EQ(b[0].substr(0, 9), "1000,800,");
}

TEST_F(auto_elb_test, the_elbow_angle_decides_which_bends_are_attempted) {
  gen_def.to_ang = 5;
  const double k = 3.14159265358979323846 / 180;
  // A bend of 30 degrees, then one of 60 more (90 from the start).
  rline({0, 0, 0}, {1000, 0, 0});
  const p3 b1 = {1000 + 1000 * std::cos(30 * k), 1000 * std::sin(30 * k), 0};
  rline({1000, 0, 0}, b1);
  rline(b1, {b1[0], b1[1] + 1000, 0});
  std::vector<std::string> got = walk(45);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_NE(got[0].find(" 30.0 "), std::string::npos) << got[0];
}

TEST_F(auto_elb_test, at_a_junction_the_first_touching_line_goes_on) {
  rline({0, 0, 0}, {1000, 0, 0});
  rline({1000, 0, 0}, {1000, 1000, 0});
  rline({1000, 0, 0}, {2000, 1000, 0});
  EXPECT_EQ(walk(90), std::vector<std::string>{"1000,0,0 b=1000,1000,0 90.0 d= g="});
}

TEST_F(auto_elb_test, the_diameters_next_to_a_bend_come_from_the_cone_along_each_route_line) {
  rline({0, 0, 0}, {1000, 0, 0});
  rline({1000, 0, 0}, {1000, 800, 0});
  ads_name e;
  // A reducer on the first line (100 at its start side, 80 towards the
  // bend) and a flange of 80 on the second.
  component("CLR7", "RCO", {400, 0, 0}, {{dn("100", "BW", "1B1A"), {300, 0, 0}}, {dn("80", "BW", "1B1A"), {500, 0, 0}}},
            e);
  component("CLR7", "CAP", {1000, 500, 0}, {{dn("80", "BW", "1B1A"), {1000, 400, 0}}}, e);
  std::vector<std::string> b = walk(90);
  ASSERT_EQ(b.size(), 1u);
  EXPECT_NE(b[0].find("d=80     g=80    "), std::string::npos) << b[0];
  // With TO_ANG 0 the cone is empty: nothing is found.
  dbf* lpt = dbf_new();
  ASSERT_EQ(dbf_define(lpt, RT3DPOINT, ZT_T("PT"), RTENAME, ZT_T("EN"), RTSTR, ZT_T("D"), RTSTR, ZT_T("DIAM"), 0),
            RTNORM);
  const ads_point on = {500, 0, 0};
  list_cell* pt = build_list(RT3DPOINT, on, 0);
  list_cell* dm = build_list(RTSTR, zs(dn("80", "BW", "1B1A")).c_str(), 0);
  ASSERT_EQ(dbf_append(lpt), RTNORM);
  dbf_replace(ZT_T("PT"), pt, lpt);
  dbf_replace(ZT_T("DIAM"), dm, lpt);
  list_free(pt);
  list_free(dm);
  const ads_point s = {0, 0, 0}, en = {1000, 0, 0};
  for (double to_ang : {0.1, 0.0}) {
    gen_def.to_ang = to_ang;
    int found = 0;
    zt_char d1[ROUTE_DIAM_CAP] = {}, d2[ROUTE_DIAM_CAP] = {};
    ASSERT_EQ(route_end_diams(lpt, s, en, &found, d1, d2, ROUTE_DIAM_CAP), RTNORM);
    EXPECT_EQ(found, to_ang > 0 ? 1 : 0) << to_ang;
    EXPECT_EQ(u8(d1), to_ang > 0 ? "80    " : "");
  }
  dbf_free(lpt);
}

TEST_F(auto_elb_test, no_route_line_is_reported_and_an_l_route_gets_one_elbow) {
  answers("dialog ok_1\n  press accept\n");
  int count = -1;
  EXPECT_EQ(auto_plc_elbows(&route, ZT_T("ELB"), 90, date, &count, 0), RTNORM);
  EXPECT_EQ(boxes(), std::vector<std::string>{"ok_1{M448|M334 = 0}"});
  EXPECT_EQ(count, 0);
  // The return line's route goes on round a corner.
  ads_name e;
  pick_fixture::line("LR2", {3800, 800, 1200}, {3800, 2000, 1200}, e);
  ASSERT_EQ(auto_plc_elbows(&line, ZT_T("ELB"), 90, date, &count, 0), RTNORM) << host_transcript();
  EXPECT_EQ(count, 1);
  std::vector<placed> elb = of_code("CLR2", "ELB");
  ASSERT_EQ(elb.size(), 1u) << host_transcript();
  ASSERT_EQ(elb[0].pts.size(), 2u);
  // Its second end on the second route line, one tangent length from the
  // corner.
  const p3 b = elb[0].pts[1];
  EXPECT_NEAR(b[0], 3800, 0.01) << txt(b);
  EXPECT_GT(b[1], 801.0) << txt(b);
  // Its first end on the first route line, before the corner (an elbow
  // turned the wrong way round has it beyond).
  const p3 a = elb[0].pts[0];
  EXPECT_NEAR(a[0], 3800 - (b[1] - 800), 0.01) << txt(a);
  EXPECT_NEAR(a[1], 800, 0.01) << txt(a);
}

TEST_F(auto_elb_test, the_elbow_takes_the_neighbours_diameter_and_keeps_the_lines_when_they_differ) {
  struct diam_case {
    const char* d;  // the component's on the first route line, towards the corner
    const char* g;  // on the second route line
    bool asked;
    const char* blk;  // the elbow's block name begins so
  };
  const diam_case cases[] = {
      {"80", "80", false, "ELB$114.090.0-8080"},
      {"80", "150", true, "ELB$229.090.0-150150"},
  };
  ads_name e;
  pick_fixture::line("LR2", {3800, 800, 1200}, {3800, 2000, 1200}, e);
  for (const diam_case& c : cases) {
    SCOPED_TRACE(std::string(c.d) + " " + c.g);
    ads_name c1, c2;
    component("CLR2", "CAP", {2000, 800, 1200}, {{dn(c.d, "BW", "1B1A"), {2100, 800, 1200}}}, c1);
    component("CLR2", "CAP", {3800, 1500, 1200}, {{dn(c.g, "BW", "1B1A"), {3800, 1400, 1200}}}, c2);
    lcc_line(c1);
    lcc_line(c2);
    host_journal_clear();
    answers(c.asked ? "dialog ok_help_1\n  press accept\n" : "");
    int count = -1;
    ASSERT_EQ(auto_plc_elbows(&line, ZT_T("ELB"), 90, date, &count, 0), RTNORM) << host_transcript();
    EXPECT_EQ(host_answers_left(), 0) << journal_text();
    EXPECT_EQ(count, 1);
    std::vector<placed> elb = of_code("CLR2", "ELB");
    ASSERT_EQ(elb.size(), 1u) << host_transcript();
    EXPECT_EQ(elb[0].blk.rfind(c.blk, 0), 0u) << elb[0].blk;
    // Different neighbours are reported; equal ones give the elbow theirs.
    if (c.asked) {
      EXPECT_EQ(boxes(), std::vector<std::string>{"ok_help_1{M445 M1181|80     150   }"});
    } else {
      EXPECT_TRUE(boxes().empty()) << journal_text();
    }
    erase_layer("CLR2");
  }
}

}  // namespace
