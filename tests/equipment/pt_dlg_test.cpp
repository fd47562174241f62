// The point-and-angle dialog, the point dialog and the reference-point
// chooser: typed values checked and rounded, picks (also cancelled) and the
// project's reference points.
#include "catalogue/pdl/body_fixture.h"
#include "equipment/pt_dlg.h"

using namespace body_test;

namespace {

class pt_dlg : public body_fixture {
 protected:
  void SetUp() override {
    body_fixture::SetUp();
    clear();
  }
  int run_ang(const std::string& ans) {
    answers(ans);
    int rc = dlg_pt_ang(ZT_T("Position"), ZT_T("Angle"), ZT_T("Place it"), pt, &ang);
    used_all();
    return rc;
  }
  static bool has(const std::string& line) { return journal_has("dialog", line); }
  ads_point pt = {5, 6, 7};
  double ang = 15;
};

TEST_F(pt_dlg, typed_values_are_checked_rounded_and_taken_on_accept) {
  ASSERT_EQ(run_ang("dialog pt_ang\n  set x \"  1234.56\"\n  set y abc\n" + accept("ok_1") +
                    "  set y 10.4\n  set z -0.4\n  set ang 30\n  press accept\n"),
            RTNORM);
  EXPECT_DOUBLE_EQ(pt[0], 1235);
  EXPECT_DOUBLE_EQ(pt[1], 10);
  EXPECT_DOUBLE_EQ(pt[2], -0.0);
  EXPECT_DOUBLE_EQ(ang, 30);
  for (const char* l : {"pt_ang set pt_ang=Place it", "pt_ang set pos_t=Position", "pt_ang set ang_t=Angle",
                        "pt_ang set x=5", "pt_ang set ang= 15.00", "pt_ang set x=1235", "pt_ang set ang= 30.00",
                        "pt_ang mode y 2"})
    EXPECT_TRUE(has(l)) << l << "\n" << journal_text();
  EXPECT_TRUE(has("ok_1 set title=" + m(466))) << journal_text();
  EXPECT_TRUE(has("ok_1 set t1=" + m(328) + " " + m(424))) << journal_text();
  // Cancel keeps the caller's values whatever was typed.
  ASSERT_EQ(run_ang("dialog pt_ang\n  set x 1\n  set ang 90\n  press cancel\n"), RTNORM);
  EXPECT_DOUBLE_EQ(pt[0], 1235);
  EXPECT_DOUBLE_EQ(ang, 30);
}

TEST_F(pt_dlg, picks_fill_the_texts_and_a_cancelled_pick_changes_nothing) {
  ASSERT_EQ(run_ang("dialog pt_ang\n  press pick_pos\npoint 1234.56,10.4,0\n"
                    "dialog pt_ang\n  press pick_ang\ntype 45\n"
                    "dialog pt_ang\n  press accept\n"),
            RTNORM);
  EXPECT_DOUBLE_EQ(pt[0], 1235);
  EXPECT_DOUBLE_EQ(pt[1], 10);
  EXPECT_DOUBLE_EQ(pt[2], 0);
  EXPECT_NEAR(ang, 45, 1e-9);
  EXPECT_TRUE(has("pt_ang set x=1235")) << journal_text();
  EXPECT_TRUE(has("pt_ang set ang= 45.00")) << journal_text();
  // The picks ask with the messages and take no empty answer.
  auto prompts = host_journal_of("prompt");
  ASSERT_EQ(prompts.size(), 2u);
  // The point's prompt is the message alone, the angle's begins a line.
  EXPECT_NE(prompts[0].find(" " + m(69)), std::string::npos) << prompts[0];
  EXPECT_EQ(prompts[0].find("\\n"), std::string::npos) << prompts[0];
  EXPECT_NE(prompts[1].find("\\n" + m(134)), std::string::npos) << prompts[1];
  // A cancelled pick ends the dialog with RTNORM and the values unchanged,
  // also what was typed before it.
  for (const char* pick : {"pick_pos", "pick_ang"}) {
    SCOPED_TRACE(pick);
    ASSERT_EQ(run_ang(std::string("dialog pt_ang\n  set x 99\n  press ") + pick + "\ncancel\n"), RTNORM);
    EXPECT_DOUBLE_EQ(pt[0], 1235);
    EXPECT_NEAR(ang, 45, 1e-9);
  }
}

TEST_F(pt_dlg, the_point_dialog_has_no_angle) {
  answers("dialog pt_only\n  press pick_pos\npoint 1.6,2.4,3.5\ndialog pt_only\n  set z 8\n  press accept\n");
  ASSERT_EQ(dlg_pt_only(ZT_T("Point"), ZT_T("Primitive"), pt), RTNORM);
  used_all();
  EXPECT_DOUBLE_EQ(pt[0], 2);
  EXPECT_DOUBLE_EQ(pt[1], 2);
  EXPECT_DOUBLE_EQ(pt[2], 8);
  EXPECT_TRUE(has("pt_only set pt_only=Primitive")) << journal_text();
  EXPECT_FALSE(journal_begins("dialog", "pt_only set ang")) << journal_text();
}

TEST_F(pt_dlg, the_reference_point_chooser_fills_the_point_and_angle) {
  ASSERT_EQ(run_ang("dialog pt_ang\n  press list_pt\ndialog win_sel_1\n  set win_l 0\n  press accept\n"
                    "  press accept\n"),
            RTNORM);
  EXPECT_DOUBLE_EQ(pt[0], 12500);
  EXPECT_DOUBLE_EQ(pt[1], 4000);
  EXPECT_DOUBLE_EQ(pt[2], 0);
  EXPECT_DOUBLE_EQ(ang, 45);
  for (const char* l : {"pt_ang set x=12500", "pt_ang set y=4000", "pt_ang set ang= 45.00"})
    EXPECT_TRUE(has(l)) << l << "\n" << journal_text();
  EXPECT_TRUE(has("win_sel_1 set win_sel_1=" + m(893))) << journal_text();
  EXPECT_TRUE(has("win_sel_1 set win_t=" + m(892))) << journal_text();
  EXPECT_TRUE(has("win_sel_1 list win_l new 0 2")) << journal_text();
  // The second row, chosen alone (its coordinates rounded by the caller).
  answers("dialog win_sel_1\n  set win_l 1\n  press accept\n");
  ads_point p = {0, 0, 0};
  double a = 9;
  ASSERT_EQ(dlg_win_sel_1(p, &a), RTNORM);
  used_all();
  EXPECT_DOUBLE_EQ(p[0], 18250.5);
  EXPECT_DOUBLE_EQ(p[1], -1200.4);
  EXPECT_DOUBLE_EQ(p[2], 350);
  EXPECT_DOUBLE_EQ(a, 0);
  // Cancel: RTERROR, nothing changed.
  answers("dialog win_sel_1\n  press cancel\n");
  p[0] = 1;
  EXPECT_EQ(dlg_win_sel_1(p, &a), RTERROR);
  used_all();
  EXPECT_DOUBLE_EQ(p[0], 1);
}

TEST_F(pt_dlg, a_missing_reference_table_ends_only_the_chooser) {
  std::filesystem::remove(prj_file("DBF/P2417RPT.DBF"));
  ASSERT_EQ(run_ang("dialog pt_ang\n  press list_pt\n" + accept("ok_1") + "  set x 3\n  press accept\n"), RTNORM);
  EXPECT_DOUBLE_EQ(pt[0], 3);
  EXPECT_DOUBLE_EQ(ang, 15);
  std::string said = u8(zs(host_transcript()).c_str());
  EXPECT_NE(said.find(m(445) + " " + m(23) + " " PRJ "\\DBF\\P2417RPT.DBF"), std::string::npos) << said;
  EXPECT_TRUE(has("ok_1 set title=" + m(445) + " " + m(23))) << journal_text();
}

}  // namespace
