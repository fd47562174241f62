// The component review dialog: the rows it shows, the warning past seven
// rows, its answers, the window-size tile, the enabled repairs and the
// position kept from one showing to the next.
#include "check_fixture.h"
#include "checks/review.h"

using namespace check_test;

namespace {

class review_test : public check_fixture {
 protected:
  void SetUp() override {
    check_fixture::SetUp();
    review_reset(&rl);
    review_run_start(&d);
    dlg_put(d.title, ZT_T("T"));
    dlg_put(d.s1, ZT_T("S"));
  }
  void rows(int n) {
    review_reset(&rl);
    for (int i = 1; i <= n; i++) {
      std::string k = std::to_string(i);
      ASSERT_EQ(review_add(&rl, zs("f" + k).c_str(), zs("want" + k).c_str(), zs("have" + k).c_str()), RTNORM);
    }
  }
  std::string ask(const std::string& ans, int16_t kind = REPAIR_MODIFY, int16_t mod = 1, int16_t reb = 1,
                  int16_t del = 1) {
    answers(ans);
    zt_char a[2] = ZT_T("?");
    EXPECT_EQ(dlg_zoom_pc(a, &win, kind, &rl, mod, reb, del, &d), RTNORM);
    EXPECT_EQ(host_answers_left(), 0) << journal_text();
    return u8(a);
  }
  review_list rl;
  dlg_def d{};
  double win = 1000;
};

TEST_F(review_test, seven_rows_are_shown_and_more_warn) {
  rows(7);
  EXPECT_EQ(ask("dialog zoom_pc_m\n  press accept\n"), "S");
  EXPECT_TRUE(journal_has("dialog", "zoom_pc_m set cmp_t7=have7"));
  EXPECT_TRUE(!journal_begins("dialog", "ok_help_1"));
  EXPECT_TRUE(journal_has("dialog", "zoom_pc_m set win=1000.00"));
  host_journal_clear();
  rows(8);
  EXPECT_EQ(ask("dialog ok_help_1\n  press accept\ndialog zoom_pc_m\n  press accept\n"), "S");
  EXPECT_TRUE(journal_has("dialog", "ok_help_1 set t1=M1231")) << journal_text();
  EXPECT_TRUE(!journal_begins("dialog", "zoom_pc_m set title_t8")) << "only seven rows shown";
}

TEST_F(review_test, every_button_gives_its_answer) {
  struct btn {
    const char* key;
    const char* letter;
  };
  const btn cases[] = {{"z_win", "W"}, {"z_out", "O"},    {"query", "Q"},   {"del", "D"},   {"accept", "S"},
                       {"cancel", "C"}, {"modify", "M"}, {"rebuild", "R"}, {"delete", "D"}};
  for (const btn& b : cases) {
    SCOPED_TRACE(b.key);
    EXPECT_EQ(ask(std::string("dialog zoom_pc_r\n  press ") + b.key + "\n", REPAIR_REBUILD), b.letter);
  }
  zt_char a[2];
  EXPECT_EQ(dlg_zoom_pc(a, &win, 3, &rl, 1, 1, 1, &d), RTERROR) << "no such kind";
}

// A window size that is no number is refused and becomes 0.00; the window
// zoom with it shows the "<= 0" box and the dialog again.
TEST_F(review_test, the_window_size_tile) {
  EXPECT_EQ(ask("dialog zoom_pc_d\n  set win \" 250\"\n  press accept\n", REPAIR_DELETE), "S");
  EXPECT_EQ(win, 250);
  EXPECT_EQ(ask("dialog zoom_pc_d\n  set win abc\ndialog ok_1\n  press accept\n  press z_win\n"
                "dialog ok_1\n  press accept\ndialog zoom_pc_d\n  press accept\n",
                REPAIR_DELETE),
            "S");
  EXPECT_TRUE(journal_has("dialog", "ok_1 set t1=M446 M364 M424")) << journal_text();
  EXPECT_TRUE(journal_has("dialog", "ok_1 set t1=M364 <= 0"));
  EXPECT_TRUE(journal_has("dialog", "zoom_pc_d set win=0.00"));
  // A leading number is kept, the rest refused.
  EXPECT_EQ(ask("dialog zoom_pc_d\n  set win 12abc\ndialog ok_1\n  press accept\n  press z_win\n", REPAIR_DELETE),
            "W");
  EXPECT_EQ(win, 12);
}

TEST_F(review_test, repairs_not_allowed_are_disabled) {
  EXPECT_EQ(ask("dialog zoom_pc_r\n  press accept\n", REPAIR_REBUILD, 0, 0, 0), "S");
  for (const char* k : {"rebuild", "modify", "delete", "del"})
    EXPECT_TRUE(journal_has("dialog", std::string("zoom_pc_r mode ") + k + " 1")) << k;
  host_journal_clear();
  EXPECT_EQ(ask("dialog zoom_pc_r\n  press accept\n", REPAIR_REBUILD, 1, 1, 1), "S");
  for (const char* k : {"rebuild", "modify", "delete", "del"})
    EXPECT_TRUE(journal_has("dialog", std::string("zoom_pc_r mode ") + k + " 0")) << k;
}

// The first showing of a run is centred; a moved dialog opens again where
// it was left, also for the next finding.
TEST_F(review_test, the_position_is_kept_within_a_run) {
  EXPECT_EQ(ask("dialog zoom_pc_m\n  move 120 80\n  press z_out\n"), "O");
  EXPECT_TRUE(journal_has("dialog", "zoom_pc_m open")) << journal_text();
  EXPECT_EQ(ask("dialog zoom_pc_r\n  press accept\n", REPAIR_REBUILD), "S");
  EXPECT_TRUE(journal_has("dialog", "zoom_pc_r open at 120,80")) << journal_text();
  review_run_start(&d);
  host_journal_clear();
  EXPECT_EQ(ask("dialog zoom_pc_m\n  press accept\n"), "S");
  EXPECT_TRUE(journal_has("dialog", "zoom_pc_m open")) << "a new run: centred";
}

// The review of a finding: zoomed to a square of the window size around
// the component, which stays highlighted while the dialog shows; the zoom
// and query answers are done here and the dialog comes back until a skip,
// a repair or a cancel.
TEST_F(review_test, a_finding_is_reviewed_until_a_repair_or_a_cancel) {
  const std::string h = place("FLG", "150", "", 0);
  ads_name e;
  ASSERT_TRUE(ent_of(h, e));
  const ads_point pt = {1000, 2000, 0};
  rows(2);
  answers(
      "dialog zoom_pc_m\n  press z_win\npoint 10,10\npoint 50,40\n"
      "dialog zoom_pc_m\n  press z_out\n"
      "dialog zoom_pc_m\n  press query\ncancel\n"
      "dialog zoom_pc_m\n  set win 400\n  press modify\n");
  zt_char a[2] = ZT_T("?");
  EXPECT_EQ(review_finding(e, pt, &win, REPAIR_MODIFY, &rl, 1, 0, 0, &d, a), RTNORM);
  EXPECT_EQ(host_answers_left(), 0) << journal_text();
  EXPECT_EQ(u8(a), "M");
  EXPECT_EQ(win, 400) << "the window size entered stays for the run";
  std::vector<std::string> zooms;
  for (const std::string& l : host_journal_of("cmd"))
    if (l.rfind("_ZOOM", 0) == 0) zooms.push_back(l);
  EXPECT_EQ(zooms, (std::vector<std::string>{"_ZOOM _W 500,1500,0 1500,2500,0", "_ZOOM _W 10,10,0 50,40,0",
                                             "_ZOOM _S .5x"}))
      << journal_text();
  EXPECT_EQ(host_journal_of("redraw").size(), 8u) << "highlighted and cleared for each of four showings";
  answers("dialog zoom_pc_m\n  press cancel\n");
  EXPECT_EQ(review_finding(e, pt, &win, REPAIR_MODIFY, &rl, 1, 0, 0, &d, a), RTERROR);
  answers("dialog zoom_pc_m\n  press accept\n");
  EXPECT_EQ(review_finding(e, pt, &win, REPAIR_MODIFY, &rl, 1, 0, 0, &d, a), RTNORM);
  EXPECT_EQ(u8(a), "S");
}

// The list holds the 21 rows one finding can need and refuses the 22nd.
TEST_F(review_test, twenty_one_rows_fit) {
  rows(21);
  EXPECT_EQ(rl.n, 21);
  EXPECT_EQ(review_add(&rl, ZT_T("x"), ZT_T("y"), ZT_T("z")), RTERROR);
  EXPECT_EQ(u8(rl.row[21].cmp), "have21");
  std::string longer(300, 'a');
  review_reset(&rl);
  ASSERT_EQ(review_add(&rl, zs(longer).c_str(), ZT_T(""), ZT_T("")), RTNORM);
  EXPECT_EQ(u8(rl.row[1].title).size(), 200u);
}

}  // namespace
