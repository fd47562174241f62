// The insertion-mode dialog: no dialog for a fixed connection-point mode,
// the radios a fixed proposed mode leaves, the length by an arc, the checks
// of the length, and the point on a straight route line by a distance from
// its nearer end.
#include "routing/sel_mode.h"

#include "pick_fixture.h"

using namespace pick_test;

namespace {

class sel_mode : public pick_fixture {
 protected:
  void SetUp() override {
    pick_fixture::SetUp();
    cnpt_init(&t);
    gen_def.min_pipe = 100;
    gen_def.to_dim = 0.5;
  }
  int run(const char* kind, int fixed, int form) {
    zt_strcpy_s(t.kind, 5, zs(kind).c_str());
    return dlg_sel_mode(&t, fixed, ZT_T("Where"), form);
  }
  static std::vector<std::string> disabled(const std::string& dlg) {
    std::vector<std::string> v;
    const std::string head = dlg + " mode ";
    for (const std::string& l : host_journal_of("dialog"))
      if (l.rfind(head, 0) == 0 && l.size() > 2 && l.substr(l.size() - 2) == " 1") {
        std::string k = l.substr(head.size(), l.size() - head.size() - 2);
        if (k.rfind("rb", 0) == 0 && std::find(v.begin(), v.end(), k) == v.end()) v.push_back(k);
      }
    return v;
  }
  cnpt_rec t{};
};

}  // namespace

TEST_F(sel_mode, a_fixed_mode_leaves_what_the_catalogue_allows) {
  // A fixed connection-point mode: no dialog.
  EXPECT_EQ(run("C", 0, 1), RTNORM);
  EXPECT_EQ(u8(t.kind), "C");
  EXPECT_TRUE(dialogs().empty());
  // A fixed route-line mode: only rb3, rb4 and rb7 stay.
  answers("dialog sel_mode3\n  press accept\n");
  ASSERT_EQ(run("L", 0, 3), RTNORM) << journal_text();
  EXPECT_EQ(u8(t.kind), "L");
  EXPECT_EQ(disabled("sel_mode3"), (std::vector<std::string>{"rb1", "rb1_t", "rb2", "rb2_t", "rb5", "rb5_t", "rb6",
                                                               "rb6_t"}));
  EXPECT_TRUE(journal_has("dialog", "sel_mode3 set sel_mode3=Where"));
  EXPECT_TRUE(journal_has("dialog", "sel_mode3 set rb_col=rb3"));
  // A proposed length disables nothing; a mode without radio selects rb1.
  host_journal_clear();
  answers("dialog sel_mode2\n  set len 150\n  press accept\ndialog sel_mode6\n  press accept\n");
  ASSERT_EQ(run("D", 0, 2), RTNORM);
  EXPECT_TRUE(disabled("sel_mode2").empty());
  ASSERT_EQ(run("CX", 1, 6), RTNORM);
  EXPECT_TRUE(journal_has("dialog", "sel_mode6 set rb_col=rb1"));
  EXPECT_EQ(u8(t.kind), "C");
  // Another form, and cancel.
  EXPECT_EQ(run("C", 1, 4), RTERROR);
  answers("dialog sel_mode5\n  press cancel\n");
  EXPECT_EQ(run("C", 1, 5), RTERROR);
  EXPECT_EQ(host_answers_left(), 0);
}

TEST_F(sel_mode, lengths_by_arc_and_their_checks) {
  // An angle and a radius give the arc length.
  answers("dialog sel_mode3\n  set rb_col rb7\n  set ang 90\n  set rad 100\n  press accept\n");
  ASSERT_EQ(run("C", 1, 3), RTNORM) << journal_text();
  EXPECT_EQ(u8(t.kind), "D");
  EXPECT_NEAR(t.r1, 157.0796, 5e-5);
  EXPECT_DOUBLE_EQ(t.sel_rad, 100);
  EXPECT_EQ(host_answers_left(), 0);
  // A length of 0: the box and the dialog again; 50 below MIN_PIPE 100: a
  // warning (typed and accepted), and the length is taken.
  host_journal_clear();
  answers(
      "dialog sel_mode2\n  set rb_col rb4\n  press accept\n"
      "dialog ok_1\n  press accept\n"
      "dialog sel_mode2\n  set rb_col rb4\n  set len 50\n"
      "  dialog ok_help_1\n    press accept\n"
      "  press accept\n"
      "dialog ok_help_1\n  press accept\n");
  ASSERT_EQ(run("C", 1, 2), RTNORM) << journal_text();
  EXPECT_EQ(host_answers_left(), 0);
  EXPECT_EQ(u8(t.kind), "D");
  EXPECT_DOUBLE_EQ(t.r1, 50);
  EXPECT_EQ(boxes(), (std::vector<std::string>{"ok_1{M446|M495  0.00}", "ok_help_1{M448|M877  100.00}",
                                               "ok_help_1{M448|M877  100.00}"}));
  // A negative length typed counts as its absolute value.
  host_journal_clear();
  answers(
      "dialog sel_mode2\n  set rb_col rb4\n  set len -250\n"
      "  dialog ok_1\n    press accept\n"
      "  press accept\n");
  ASSERT_EQ(run("C", 1, 2), RTNORM) << journal_text();
  EXPECT_DOUBLE_EQ(t.r1, 250);
  EXPECT_TRUE(journal_has("dialog", "sel_mode2 set len=250.00")) << journal_text();
}

TEST_F(sel_mode, a_point_on_a_straight_route_line_by_its_distance_from_the_nearer_end) {
  ads_name e;
  line("LR12", {0, 0, 0}, {1000, 0, 0}, e);
  rec()->line_ap.pa[0] = ZT_T('A');
  rec()->line_ap.pa[1] = 0;
  zt_strcpy_s(rec()->line_ap.lylr, 33, ZT_T("LR12"));
  const std::string h = handle_of(e);
  const struct {
    const char* at;
    const char* answer;
    const char* prompt;  // the proposed distance
    p3 pt, dir;
  } cases[] = {
      {"300,0,0", "type 1000.3", "1000.0) <300.0> : ", {1000, 0, 0}, {1000, 0, 0}},
      {"300,0,0", "type 0", "1000.0) <300.0> : ", {0, 0, 0}, {1000, 0, 0}},
      {"300,0,0", "enter", "1000.0) <300.0> : ", {300, 0, 0}, {1000, 0, 0}},
      {"300,0,0", "type 120", "1000.0) <300.0> : ", {120, 0, 0}, {1000, 0, 0}},
      {"300,0,0", "type 1200", "1000.0) <300.0> : ", {1200, 0, 0}, {1000, 0, 0}},
      {"500,0,0", "type 100", "1000.0) <500.0> : ", {900, 0, 0}, {0, 0, 0}},  // a tie: the end of group 11
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.at) + " " + c.answer);
    host_journal_clear();
    answers("pick " + h + " at " + c.at + "\nsnap " + c.at + "\n" + c.answer + "\n");
    cmp_p r;
    cmp_init(&r);
    ads_point pt, dir;
    ASSERT_EQ(route_pt_pick(&r, pt, dir), RTNORM) << journal_text();
    EXPECT_NEAR(pt[0], c.pt[0], 1e-9);
    EXPECT_NEAR(pt[1], c.pt[1], 1e-9);
    EXPECT_NEAR(dir[0], c.dir[0], 1e-9);
    EXPECT_TRUE(journal_begins("prompt", "getreal 4 M122 " + std::string(c.prompt)) ||
                journal_has("prompt", "getreal 4 M122 " + std::string(c.prompt)))
        << journal_text();
    EXPECT_EQ(host_answers_left(), 0);
  }
  answers("pick " + h + " at 300,0,0\nsnap 300,0,0\ncancel\n");
  cmp_p r;
  cmp_init(&r);
  ads_point pt, dir;
  EXPECT_EQ(route_pt_pick(&r, pt, dir), RTERROR);
}
