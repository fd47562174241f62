// Elbows and tees at a route corner: the deflection checks against the
// elbow's angle, the cut elbow, the tee's branch angle, and the pick of the
// corner (the corner end itself refused, an arc's tangent as the second
// direction).
#include "routing/elbow_tee.h"

#include <cmath>

#include "cadkit/ucs.h"
#include "place_fixture.h"

using namespace place_test;

namespace {

class elbow_tee : public place_fixture {
 protected:
  // The corner at the origin, the first direction along X and the second
  // at the deflection a (degrees).
  int elbow(double a) {
    cnpt_init(&t);
    zt_strcpy_s(t.kind, 5, ZT_T("L"));
    const double b = (180 - a) * M_PI / 180;
    ads_point d1 = {1000, 0, 0}, d2 = {1000 * std::cos(b), 1000 * std::sin(b), 0};
    return elbow_at_corner(&r, &p, &t, d1, d2, ZT_T("LR1"), ZT_T("LR1"));
  }
};

}  // namespace

TEST_F(elbow_tee, the_deflection_against_the_elbow_angle) {
  const struct {
    const char* cod;
    double a;
    const char* script;
    int rc;
    double trim;
    std::vector<std::string> boxes;
  } cases[] = {
      // A right angle and a 90-degree elbow: no question.
      {"ELB", 90, "", RTNORM, 0, {}},
      // The same corner with a 45-degree elbow.
      {"E45", 90, "dialog ok_2\n  press accept\n", RTERROR, 0, {"ok_2{M448|M526: 90.00}"}},
      // 60 degrees: only the cut-elbow question; accepted, a cut elbow.
      {"ELB", 60, "dialog ok_can_hlp_1\n  press accept\n", RTNORM, 60, {"ok_can_hlp_1{M448|M529 60.00}"}},
      {"ELB", 60, "dialog ok_can_hlp_1\n  press cancel\n", RTNORM, 0, {"ok_can_hlp_1{M448|M529 60.00}"}},
      // 40 degrees: "err_90_45" first; declined, then the cut elbow.
      {"ELB", 40, "dialog ok_can_hlp_1\n  press cancel\ndialog ok_can_hlp_1\n  press accept\n", RTNORM, 40,
       {"ok_can_hlp_1{M447 M526: 40.00|M628}", "ok_can_hlp_1{M448|M529 40.00}"}},
      // Accepting "err_90_45" gives the placement up.
      {"ELB", 40, "dialog ok_can_hlp_1\n  press accept\n", RTERROR, 0, {"ok_can_hlp_1{M447 M526: 40.00|M628}"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.cod) + " " + std::to_string(c.a));
    code(c.cod);
    host_journal_clear();
    answers(c.script);
    EXPECT_EQ(elbow(c.a), c.rc) << journal_text();
    used_all();
    EXPECT_EQ(boxes(), c.boxes);
    if (c.rc != RTNORM) continue;
    EXPECT_DOUBLE_EQ(r.trim_ang, c.trim);
    EXPECT_EQ(u8(r.snap_kind), "C");
    // The current line's data; the UCS at the corner along the first line.
    EXPECT_EQ(u8(r.line), u8(rec()->line_ap.line));
    EXPECT_EQ(u8(r.diam[2]), u8(rec()->line_ap.d1));
    p3 o = wcs({0, 0, 0}), x = wcs({1, 0, 0});
    EXPECT_NEAR(o[0], 0, 1e-9);
    EXPECT_NEAR(x[0], 1, 1e-9);
  }
}

TEST_F(elbow_tee, a_reducing_elbow_must_be_a_right_angle) {
  code("ELB");
  r.dia_n = 2;
  answers("dialog ok_1\n  press accept\n");
  EXPECT_EQ(elbow(60), RTERROR);
  used_all();
  EXPECT_EQ(boxes(), (std::vector<std::string>{"ok_1{M448|M47}"}));
  // At 90 degrees it chooses its second diameter.
  answers("dialog popup_1h\n  press accept\n");
  EXPECT_EQ(elbow(90), RTNORM) << journal_text();
  used_all();
  EXPECT_EQ(u8(r.diam[1]), u8(rec()->line_ap.d1));
}

TEST_F(elbow_tee, the_branch_angle_of_a_tee) {
  code("TEE");
  ads_point run = {-1000, 0, 0}, bra = {0, 1000, 0};
  zt_strcpy_s(t.kind, 5, ZT_T("L"));
  EXPECT_EQ(tee_at_corner(&r, &p, &t, bra, run, ZT_T("LR1"), ZT_T("LR1")), RTNORM) << journal_text();
  EXPECT_EQ(u8(r.diam[1]), u8(rec()->line_ap.d1));
  // The UCS: X along the run, Y towards the branch.
  p3 y = wcs({0, 1, 0});
  EXPECT_NEAR(y[1], 1, 1e-9);
  // A branch at 60 degrees is no tee's.
  ads_point bra60 = {500, 866.0254, 0};
  answers("dialog ok_help_1\n  press accept\n");
  EXPECT_EQ(tee_at_corner(&r, &p, &t, bra60, run, ZT_T("LR1"), ZT_T("LR1")), RTERROR);
  used_all();
  EXPECT_EQ(boxes().back(), "ok_help_1{M446|M34 60.00}");
}

TEST_F(elbow_tee, the_corner_pick) {
  ads_name l1, l2;
  line("LR1", {0, 5000, 0}, {1000, 5000, 0}, l1);
  line("LR1", {1000, 5000, 0}, {1000, 5800, 0}, l2);
  code("ELB");
  zt_strcpy_s(rec()->line_ap.lylr, 33, ZT_T("LR1"));
  ads_point corner, d1, d2;
  zt_char ly1[ROUTE_LAYER_CAP], ly2[ROUTE_LAYER_CAP];
  // A pick at the corner end itself gives no direction.
  answers("pick " + handle_of(l1) + " at 1000,5000,0\nsnap 999.8,5000,0\ndialog ok_1\n  press accept\n");
  EXPECT_EQ(route_corner_pick(&r, corner, d1, d2, ly1, ly2), RTERROR);
  used_all();
  EXPECT_EQ(boxes().back(), "ok_1{M448|M100}");
  EXPECT_NE(host_transcript().find("pt_endpoint"), std::string::npos);
  // Further along the line: the corner, the second line's far end.
  answers("pick " + handle_of(l1) + " at 700,5000,0\nsnap 700,5000,0\n");
  ASSERT_EQ(route_corner_pick(&r, corner, d1, d2, ly1, ly2), RTNORM) << journal_text();
  used_all();
  EXPECT_EQ((p3{corner[0], corner[1], corner[2]}), (p3{1000, 5000, 0}));
  EXPECT_EQ((p3{d1[0], d1[1], d1[2]}), (p3{700, 5000, 0}));
  EXPECT_EQ((p3{d2[0], d2[1], d2[2]}), (p3{1000, 5800, 0}));
  EXPECT_EQ(u8(ly2), "LR1");
}

TEST_F(elbow_tee, an_arc_at_the_corner_gives_its_tangent) {
  ads_name l1, a;
  line("LR1", {0, 5000, 0}, {1000, 5000, 0}, l1);
  // An arc of radius 500 about (1000, 5500, 0) through the corner (its
  // lowest point): its tangent there runs along X.
  const ads_point c = {1000, 5500, 0};
  make(acutBuildList(RTDXF0, ZT_T("ARC"), 8, ZT_T("LR1"), 10, c, 40, 500.0, 50, M_PI, 51, 0.0, 0), a);
  code("ELB");
  zt_strcpy_s(rec()->line_ap.lylr, 33, ZT_T("LR1"));
  ads_point corner, d1, d2;
  zt_char ly1[ROUTE_LAYER_CAP], ly2[ROUTE_LAYER_CAP];
  answers("pick " + handle_of(l1) + " at 600,5000,0\nsnap 600,5000,0\nsnap 1000,5000,0\n");
  ASSERT_EQ(route_corner_pick(&r, corner, d1, d2, ly1, ly2), RTNORM) << journal_text();
  used_all();
  // One radius along the tangent at the snapped point.
  EXPECT_NEAR(std::fabs(d2[0] - 1000), 500, 1e-6);
  EXPECT_NEAR(d2[1], 5000, 1e-6);
  EXPECT_NEAR(d2[2], 0, 1e-6);
}

TEST_F(elbow_tee, a_tee_whose_branch_line_is_larger_than_its_run) {
  // The return line LR2 made an 80 line (its diameter in columns 51-56 of
  // the line list's code): LR1 as the branch is larger than LR2 as the run.
  dbf* l = rec()->l_lin;
  ASSERT_NE(l, nullptr);
  bool changed = false;
  for (list_cell* row = l->head; row; row = row->cdr) {
    l->curr = row;
    list_cell* ly = dbf_field(ZT_T("8"), l);
    list_cell* lcc = dbf_field(ZT_T("LCC_1000"), l);
    if (!ly || !lcc || u8(ly->resval.rstring).rfind("LR2", 0) != 0) continue;
    zt_char* s = lcc->resval.rstring;
    ASSERT_GE(zt_strlen(s), 56u);
    for (int k = 0; k < 6; k++) s[50 + k] = ZT_T("80    ")[k];
    changed = true;
  }
  ASSERT_TRUE(changed);
  set5(rec()->line_ap.pa, "L");
  code("TER");
  ads_point run = {-1000, 0, 0}, bra = {0, 1000, 0};
  zt_strcpy_s(t.kind, 5, ZT_T("L"));
  answers("dialog popup_1h\n  press accept\ndialog ok_help_1\n  press accept\n");
  EXPECT_EQ(tee_at_corner(&r, &p, &t, bra, run, ZT_T("LR1"), ZT_T("LR2")), RTERROR) << journal_text();
  used_all();
  EXPECT_EQ(boxes().back(), "ok_help_1{M448|M30 M33 150    / 80    }");
  // The other way round the tee is placed: run 150, branch 80.
  answers("dialog popup_1h\n  press accept\n");
  EXPECT_EQ(tee_at_corner(&r, &p, &t, bra, run, ZT_T("LR2"), ZT_T("LR1")), RTNORM) << journal_text();
  used_all();
  EXPECT_EQ(u8(r.diam[1]), "150   ");
  EXPECT_EQ(u8(r.diam[2]), "80    ");
  EXPECT_EQ(u8(r.diam[3]), "150   ");
}
