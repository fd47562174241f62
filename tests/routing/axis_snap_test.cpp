// axis_snap on a model pipe from (0,0,0) to (1000,0,0), and the point
// dialog pt_aca_con.
#include <cmath>

#include "routing/point_pick.h"
#include "sheet_fixture.h"

namespace {

class axis_test : public sheet_test {
 protected:
  void SetUp() override {
    sheet_test::SetUp();
    gen_def.to_dim = 0.5;
    gen_def.to_ang = 0.1;
    const ads_point o = {0, 0, 0}, x = {1000, 0, 0};
    make(acutBuildList(RTDXF0, ZT_T("LINE"), 8, ZT_T("CLR1"), 10, o, 11, x, 0), pipe);
    xdata(pipe, {{"D1", {{1000, "100   BW  1", {}}, {1011, "", {0, 0, 0}}}},
                 {"D2", {{1000, "100   BW  1", {}}, {1011, "", {1000, 0, 0}}}}});
    start();
  }
  struct result {
    int rc;
    std::string pt;
    int32_t rotated;
    double angle;
  };
  // Kind 3 projects point 3, which is point 1 unless given.
  result snap(short kind, const p3& a, const p3& b = {0, 0, 0}, const std::string& ans = "",
              const p3* c = nullptr) {
    answers(ans);
    cnpt_rec t;
    cnpt_init(&t);
    t.ent[0] = pipe[0];
    t.ent[1] = pipe[1];
    for (int i = 0; i < 3; i++) t.pt[i] = t.pt_cn[i] = -1;
    const ads_point p1 = {a[0], a[1], a[2]}, p2 = {b[0], b[1], b[2]};
    const ads_point p3v = {c ? (*c)[0] : a[0], c ? (*c)[1] : a[1], c ? (*c)[2] : a[2]};
    result r;
    r.rotated = -1;
    r.angle = -1;
    r.rc = axis_snap(p1, p2, kind, &t, kind == 3 ? p3v : p2, &r.rotated, &r.angle);
    used_all();
    r.pt = pt(t.pt);
    EXPECT_EQ(r.pt, pt(t.pt_cn));
    return r;
  }
  ads_name pipe = {0, 0};
};

TEST_F(axis_test, a_pick_beside_the_pipe_projects_onto_its_axis) {
  struct proj_case {
    const char* what;
    p3 pick;
    const char* ans;
    int rc;
    const char* pt;
  };
  const std::string ask = "dialog ok_can_hlp_1\n  press ";
  const proj_case cases[] = {
      {"beside the middle", {500, 50, 20}, "", RTNORM, "500.000,0.000,0.000"},
      {"10 from the start", {10, 30, 0}, "", RTNORM, "10.000,0.000,0.000"},
      {"10 from the end", {990, -30, 0}, "", RTNORM, "990.000,0.000,0.000"},
      {"near the start, accepted", {9.9, 30, 0}, "accept\n", RTNORM, "9.900,0.000,0.000"},
      {"beyond the end, declined", {1003, 30, 0}, "cancel\n", RTERROR, "-1.000,-1.000,-1.000"},
      {"on the axis", {500, 0.01, -0.01}, "", RTERROR, "-1.000,-1.000,-1.000"},
  };
  for (const proj_case& c : cases) {
    SCOPED_TRACE(c.what);
    start();
    std::string a = *c.ans ? ask + c.ans : std::string();
    if (c.pick[1] == 0.01) a = "dialog ok_1\n  press accept\n";
    result r = snap(1, c.pick, {0, 0, 0}, a);
    EXPECT_EQ(r.rc, c.rc);
    EXPECT_EQ(r.pt, c.pt);
    EXPECT_EQ(r.rotated, 0);
    EXPECT_EQ(r.angle, 0);
    if (*c.ans) {
      EXPECT_TRUE(journal_has("dialog ok_can_hlp_1 set t1=M1025")) << journal_text();
      EXPECT_TRUE(journal_has("dialog ok_can_hlp_1 mode cancel 2"));
    }
  }
  EXPECT_TRUE(journal_has("dialog ok_1 set t1=M1061"));
  // Kind 3 projects the given point and measures its angle.
  start();
  result r = snap(3, {300, 40, 0});
  EXPECT_EQ(r.rc, RTNORM);
  EXPECT_EQ(r.pt, "300.000,0.000,0.000");
  EXPECT_NEAR(r.angle, M_PI / 2, 1e-9);
  EXPECT_EQ(r.rotated, 1);
  // A pipe from point 1 approaching the axis obliquely: the angle is the
  // approach's, from the projected point 3 back to point 1, not the right
  // angle of point 3's own foot.
  const p3 beside = {300, 40, 0};
  r = snap(3, {100, 200, 0}, {0, 0, 0}, "", &beside);
  EXPECT_EQ(r.rc, RTNORM);
  EXPECT_EQ(r.pt, "300.000,0.000,0.000");
  EXPECT_NEAR(r.angle, 3 * M_PI / 4, 1e-9);
  EXPECT_EQ(r.rotated, 1);
  r = snap(3, {5, 0, 0}, {0, 0, 0}, ask + "accept\n");
  EXPECT_EQ(r.rc, RTNORM);
  EXPECT_EQ(r.rotated, 0);
  EXPECT_EQ(snap(4, {500, 50, 0}).rc, RTERROR);
}

TEST_F(axis_test, a_line_meets_the_axis_where_it_crosses_it) {
  // Slope 1 through (200,100): the axis at x = 100, at 45 degrees.
  result r = snap(2, {200, 100, 0}, {300, 200, 0});
  EXPECT_EQ(r.rc, RTNORM);
  EXPECT_EQ(r.pt, "100.000,0.000,0.000");
  EXPECT_EQ(r.rotated, 1);
  EXPECT_NEAR(r.angle, M_PI / 4, 1e-9);
  // A line across the pipe at right angles meets it below its first point.
  r = snap(2, {200, 100, 0}, {200, 300, 0});
  EXPECT_EQ(r.rc, RTNORM);
  EXPECT_EQ(r.pt, "200.000,0.000,0.000");
  EXPECT_NEAR(r.angle, M_PI / 2, 1e-9);
  // Along the axis within TO_DIM: refused with its help.
  r = snap(2, {0, 100, 0}, {500, 100.5, 0}, "dialog ok_help_1\n  press accept\n");
  EXPECT_EQ(r.rc, RTERROR);
  EXPECT_TRUE(journal_has("dialog ok_help_1 set t1=M1030"));
  // A crossing near an end is put to the user.
  r = snap(2, {105, 100, 0}, {205, 200, 0}, "dialog ok_can_hlp_1\n  press cancel\n");
  EXPECT_EQ(r.rc, RTERROR);
  EXPECT_EQ(r.pt, "-1.000,-1.000,-1.000");
  // A line 50 above the axis misses it: the user decides.
  start();
  r = snap(2, {200, 100, 50}, {300, 200, 50}, "dialog ok_can_hlp_1\n  press cancel\n");
  EXPECT_EQ(r.rc, RTERROR);
  EXPECT_TRUE(journal_has("dialog ok_can_hlp_1 set title=M446 M1032")) << journal_text();
  EXPECT_TRUE(journal_has("dialog ok_can_hlp_1 set t1=M1033"));
  r = snap(2, {200, 100, 50}, {300, 200, 50}, "dialog ok_can_hlp_1\n  press accept\n");
  EXPECT_EQ(r.rc, RTNORM);
  EXPECT_EQ(r.pt, "100.000,0.000,0.000");
}

TEST_F(axis_test, the_point_dialog_takes_typed_and_picked_points) {
  ads_point out = {9, 9, 9};
  answers(
      "dialog pt_aca_con\n  set x -0\n  set y \" 5.\"\n  set z abc\ndialog ok_1\n  press accept\n  set z 12.345\n"
      "  press accept\n");
  ASSERT_EQ(dlg_pt_aca_con(ZT_T("Where"), ZT_T("Which"), out, 0, nullptr), RTNORM);
  used_all();
  EXPECT_EQ(pt(out), "-0.000,5.000,12.345");
  for (const char* l : {"dialog pt_aca_con set pt_aca_con=M822", "dialog pt_aca_con set pt_t=Where",
                        "dialog pt_aca_con set x=0.00", "dialog pt_aca_con set x=-0.00", "dialog pt_aca_con set y=5.00",
                        "dialog ok_1 set t1=M424", "dialog pt_aca_con mode z 2", "dialog pt_aca_con set z=12.35"})
    EXPECT_TRUE(journal_has(l)) << l << "\n" << journal_text();
  // A point picked from the base point replaces the typed one.
  start();
  const ads_point base = {1, 1, 0};
  answers("dialog pt_aca_con\n  set x 4\n  press pick_acad\npoint 7,8,9\ndialog pt_aca_con\n  press accept\n");
  ASSERT_EQ(dlg_pt_aca_con(ZT_T("Where"), ZT_T("Which"), out, 1, base), RTNORM);
  used_all();
  EXPECT_EQ(pt(out), "7.000,8.000,9.000");
  EXPECT_TRUE(journal_has("dialog pt_aca_con set x=7.00"));
  answers("dialog pt_aca_con\n  press cancel\n");
  EXPECT_EQ(dlg_pt_aca_con(ZT_T("Where"), ZT_T("Which"), out, 0, nullptr), RTERROR);
  used_all();
}

}  // namespace
