// AUTO_PLC: the dialog "auto_place", the current line's placement letter
// during the elbow pass, and the summary.
#include "auto_fixture.h"
#include "base/dbft.h"
#include "records/cat_tab.h"
#include "routing/routing.h"

using namespace pick_test;

namespace {

class auto_plc_test : public auto_fixture {
 protected:
  // The values a tile of "auto_place" was set to, in order.
  static std::vector<std::string> sets(const std::string& key) {
    std::vector<std::string> out;
    const std::string head = "auto_place set " + key + "=";
    for (const std::string& l : host_journal_of("dialog"))
      if (l.rfind(head, 0) == 0) out.push_back(l.substr(head.size()));
    return out;
  }
  // The boxes that the passes on the empty return line show.
  static std::string pass_boxes() { return "dialog ok_help_1\n  press accept\n"; }
};

TEST_F(auto_plc_test, another_line_in_the_dialog_resets_the_switches_and_the_codes) {
  answers(
      "dialog auto_place\n  set tog_flg 0\n  set pop_elb 0\n  set line 1\n"
      "dialog auto_place\n  press cancel\n");
  line_ap_rec out{};
  auto_place_set set{};
  set.fl_elb = set.fl_flg = set.fl_pip = 1;
  EXPECT_EQ(dlg_auto_place(&out, &rec()->line_ap, &set), RTERROR);
  EXPECT_EQ(host_answers_left(), 0) << journal_text();
  // Opened twice; the second time the flanges are on again and the elbow
  // code is the preset ELB (row 1 after E45) again.
  EXPECT_EQ(sets("tog_flg"), (std::vector<std::string>{"1", "1"}));
  EXPECT_EQ(sets("pop_elb"), (std::vector<std::string>{"1", "1"}));
  EXPECT_EQ(sets("line"), (std::vector<std::string>{"0", "1"}));
  EXPECT_TRUE(journal_has("dialog", "auto_place mode pop_flg 1"));  // switched off: disabled
}

TEST_F(auto_plc_test, the_chosen_line_and_codes_go_to_the_passes) {
  answers("dialog auto_place\n  set line 1\ndialog auto_place\n  press accept\n");
  line_ap_rec out{};
  auto_place_set set{};
  set.fl_elb = set.fl_flg = set.fl_pip = 1;
  ASSERT_EQ(dlg_auto_place(&out, &rec()->line_ap, &set), RTNORM) << journal_text();
  EXPECT_EQ(u8(out.lylr), "LR2");
  EXPECT_EQ(u8(out.lycm), "CLR2");
  EXPECT_EQ(u8(set.cod_elb).substr(0, 3), "ELB");
  EXPECT_EQ(u8(set.cod_flg).substr(0, 3), "FLG");
  EXPECT_EQ(u8(set.cod_pip).substr(0, 3), "PIP");
  EXPECT_DOUBLE_EQ(set.ang_elb, 90.0);
  EXPECT_EQ(set.dia_n_elb, 1);
}

TEST_F(auto_plc_test, a_kind_without_catalogue_codes_stays_off_after_another_line) {
  // The catalogue without its flanges.
  zt_char cls[16];
  for (dbft_goto(tcod, 1); tcod->curr;) {
    ASSERT_EQ(dbft_field(ZT_T("CLS"), tcod, cls, 16), RTNORM);
    if (u8(cls).rfind("FLANGE", 0) == 0) {
      dbft_delete(tcod);
    } else {
      tcod->curr = tcod->curr->next;
    }
  }
  answers("dialog auto_place\n  set line 1\ndialog auto_place\n  press accept\n");
  line_ap_rec out{};
  auto_place_set set{};
  set.fl_elb = set.fl_flg = set.fl_pip = 1;
  ASSERT_EQ(dlg_auto_place(&out, &rec()->line_ap, &set), RTNORM) << journal_text();
  EXPECT_EQ(host_answers_left(), 0) << journal_text();
  EXPECT_EQ(sets("tog_flg"), (std::vector<std::string>{"0", "0"}));
  EXPECT_EQ(set.fl_flg, 0);
  EXPECT_EQ(set.fl_elb, 1);
  EXPECT_EQ(u8(set.cod_pip).substr(0, 3), "PIP");
}

TEST_F(auto_plc_test, the_placement_letter_comes_back_and_the_summary_counts_each_kind) {
  zt_strcpy_s(rec()->line_ap.pa, 5, ZT_T("A"));
  // The return line has one route line and no component: every pass finds
  // nothing, and a failing pass does not stop the next.
  answers("dialog auto_place\n  set line 1\ndialog auto_place\n  press accept\n" + pass_boxes() +
          "dialog ok_3\n  press accept\n");
  EXPECT_EQ(auto_plc_cmd(), RTNORM) << host_transcript();
  EXPECT_EQ(host_answers_left(), 0) << journal_text();
  EXPECT_EQ(u8(rec()->line_ap.pa), "A");
  // Same diameter as the current line: no question.
  for (const std::string& l : host_journal_of("dialog")) EXPECT_EQ(l.find("ok_can_hlp_2"), std::string::npos) << l;
  std::vector<std::string> b = boxes();
  ASSERT_FALSE(b.empty());
  EXPECT_EQ(b.back().substr(0, 10), "ok_3{M930|");
  EXPECT_TRUE(journal_has("dialog", "ok_3 set t2=Flange, weld neck:  0")) << journal_text();
  EXPECT_TRUE(journal_has("dialog", "ok_3 set t3=Pipe, seamless:  0"));
  EXPECT_TRUE(printed("M930 - M66 24002-CR-150-B1A")) << host_transcript();
}

TEST_F(auto_plc_test, a_kind_switched_off_shows_an_empty_line_and_all_off_no_summary) {
  answers("dialog auto_place\n  set line 1\ndialog auto_place\n  set tog_flg 0\n  set tog_pip 0\n  press accept\n"
          "dialog ok_3\n  press accept\n");
  EXPECT_EQ(auto_plc_cmd(), RTNORM) << host_transcript();
  EXPECT_EQ(host_answers_left(), 0) << journal_text();
  EXPECT_TRUE(journal_has("dialog", "ok_3 set t2=")) << journal_text();
  EXPECT_TRUE(journal_has("dialog", "ok_3 set t3="));
  host_journal_clear();
  answers("dialog auto_place\n  set tog_elb 0\n  set tog_flg 0\n  set tog_pip 0\n  press accept\n");
  EXPECT_EQ(auto_plc_cmd(), RTNORM);
  EXPECT_EQ(host_answers_left(), 0) << journal_text();
  EXPECT_TRUE(boxes().empty()) << journal_text();
}

TEST_F(auto_plc_test, by_the_current_line_the_elbows_start_from_the_diameter_the_designer_chooses) {
  struct diam_case {
    const char* answer;  // to the question whether to keep the chosen line's diameter
    const char* blk;     // the elbow's block name begins so
  };
  const diam_case cases[] = {{"accept", "ELB$229.090.0-150150"}, {"cancel", "ELB$114.090.0-8080"}};
  // The return line's route goes on round a corner; the current line is of 80.
  ads_name e;
  pick_fixture::line("LR2", {3800, 800, 1200}, {3800, 2000, 1200}, e);
  for (const diam_case& c : cases) {
    SCOPED_TRACE(c.answer);
    zt_strcpy_s(rec()->line_ap.pa, 5, ZT_T("A"));
    zt_strcpy_s(rec()->line_ap.d1, 7, ZT_T("80    "));
    host_journal_clear();
    answers(std::string("dialog auto_place\n  set line 1\ndialog auto_place\n  set tog_flg 0\n  set tog_pip 0\n"
                        "  press accept\ndialog ok_can_hlp_2\n  press ") +
            c.answer + "\ndialog ok_3\n  press accept\n");
    ASSERT_EQ(auto_plc_cmd(), RTNORM) << host_transcript();
    EXPECT_EQ(host_answers_left(), 0) << journal_text();
    std::vector<placed> elb = of_code("CLR2", "ELB");
    ASSERT_EQ(elb.size(), 1u) << host_transcript();
    EXPECT_EQ(elb[0].blk.rfind(c.blk, 0), 0u) << elb[0].blk;
    // The question names both diameters; the letter and the defaults come
    // back; the summary counts the elbow.
    EXPECT_TRUE(journal_has("dialog", "ok_can_hlp_2 set t1=M50: 150    - M933 80    ")) << journal_text();
    EXPECT_EQ(u8(rec()->line_ap.pa), "A");
    EXPECT_EQ(u8(rec()->line_ap.d1), "80    ");
    EXPECT_TRUE(journal_has("dialog", "ok_3 set t1=Elbow 90 deg, 3D:  1")) << journal_text();
    erase_layer("CLR2");
  }
}

}  // namespace

// An allocation that fails, once or from some point on, ends the command and
// takes back what its passes placed: the drawing is as it was before.
TEST_F(auto_plc_test, an_allocation_that_fails_takes_back_what_the_passes_placed) {
#if ZT_NARROW
  GTEST_SKIP() << "the 8-bit build ends the host program when memory runs out";
#else
  // A corner of the route for an elbow, and a valve before it for a pipe.
  ads_name e;
  pick_fixture::line("LR2", {3800, 800, 1200}, {3800, 2000, 1200}, e);
  auto reset = [this] {
    if (!on_layer("CLR2").empty()) erase_layer("CLR2");
    fitting("VGA", {3000, 800, 1200}, {3300, 800, 1200}, "BW", "150", true);
  };
  reset();
  const std::string run =
      "dialog auto_place\n  set line 1\ndialog auto_place\n  set tog_flg 0\n  press accept\ndialog ok_3\n  press accept\n";
  auto count = [] {
    long n = 0;
    ads_name x;
    for (int rc = acdbEntNext(nullptr, x); rc == RTNORM; rc = acdbEntNext(x, x)) n++;
    return n;
  };
  // A clean run first (the scripts' tables are cached after it), then the
  // one that gives the allocations of a run.
  long allocs = 0;
  for (int k = 0; k < 2; k++) {
    answers(run);
    const long at = host_alloc_count();
    ASSERT_EQ(auto_plc_cmd(), RTNORM) << host_transcript();
    allocs = host_alloc_count() - at;
    ASSERT_EQ(of_code("CLR2", "ELB").size(), 1u);
    ASSERT_FALSE(of_code("CLR2", "PIP").empty()) << host_transcript();
    reset();
  }
  const long ents = count();
  for (bool sticky : {false, true})
    for (double at : {0.2, 0.5, 0.8, 0.95}) {
      SCOPED_TRACE(std::to_string(at) + (sticky ? " and later" : " once"));
      answers(run);
      const long refused = host_alloc_refused();
      host_alloc_fail_after(std::max(1L, (long)(allocs * at)), sticky);
      const int rc = auto_plc_cmd();
      host_alloc_fail_after(0);
      // A pass that an allocation failed may show a box before the command
      // ends: the answers are not followed to their end.
      host_input_failures_clear();
      ASSERT_GT(host_alloc_refused(), refused);
      EXPECT_EQ(rc, RTERROR);
      EXPECT_EQ(on_layer("CLR2").size(), 1u) << host_transcript();
      EXPECT_EQ(count(), ents);
      reset();
    }
#endif
}
