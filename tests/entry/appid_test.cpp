// The check for application names of other programs in the set-up of a
// drawing (project setting ZT_APPID): the listing, the list dialog, the
// clean-up choices and the question to close a cleaned drawing.
#include "checks/appid.h"

#include "sample_fixture.h"

using namespace sample;

namespace {

class appid : public sample_test {
 protected:
  // A model drawing of the project that carries data of another program.
  void foreign_drawing(const std::string& name) {
    make_drawing(prj_file(name + ".dxf"),
                 "(zt-standard-blocks)\n"
                 "(regapp \"ACME_PIPING\")\n"
                 "(regapp \"AcDbAttr\")\n"
                 "(regapp \"ACAD_PSEXT\")\n"
                 "(regapp \"3R-EZ_OLD\")\n"
                 "(regapp \"OTHER_CAD\")\n"
                 "(zt-line-def \"LR1\" \"24001-CW-150-B1A\" \"B1A\" \"\" \"150\" 2.0 0.0 \"20241003.0930\")\n"
                 "(entmake '((0 . \"LINE\") (8 . \"0\") (10 0.0 0.0 0.0) (11 100.0 0.0 0.0)"
                 " (-3 (\"ACME_PIPING\" (1000 . \"pipe 7\")))))\n"
                 "(zt-anchor (list \"24001-CW-150-B1A\" \"B1A\" \"\" \"150\" (zt-gas 2.0 0.0) \"L\" \"C\"))\n");
  }
  void tolerate(int n) {
    project_settings({{"ZT_APPID", "ZT_APPID |  | " + std::to_string(n) + ".0000 | 1"}});
  }
  // The answers up to the choice of a clean-up.
  static std::string choose(const std::string& rb) {
    return "dialog appid_list\n  press accept\n"
           "dialog appid_opt\n  set rb_sel " +
           rb + "\n  press accept\n";
  }
  // The texts of the ZWCAD-like host.
  static int quit_text() { return ZT_HOST_PLATFORM == 2 ? 1410 : 1144; }
  static int saveas_text() { return ZT_HOST_PLATFORM == 2 ? 1431 : 1159; }
  static const char* foreign_listing() { return "\nACME_PIPING\nOTHER_CAD"; }
};

TEST_F(appid, a_drawing_without_other_programs_names_shows_nothing) {
  open(AREA100);
  zt_ini();
  EXPECT_EQ(rec()->zt_ok, 1);
  EXPECT_FALSE(printed(msg(1055))) << host_transcript();
  EXPECT_TRUE(dialogs().empty());
}

TEST_F(appid, the_names_are_listed_with_their_count_and_tolerated_up_to_the_limit) {
  foreign_drawing("AREA300");
  tolerate(2);
  open(PRJ "\\AREA300.dwg");
  zt_ini();
  EXPECT_EQ(rec()->zt_ok, 1);
  // The system's own names and the host's are passed over.
  EXPECT_TRUE(printed("\n" + msg(1055) + ":" + foreign_listing() + "\n" + msg(1136) + " 2")) << host_transcript();
  EXPECT_FALSE(printed("AcDbAttr"));
  EXPECT_FALSE(printed("3R-EZ_OLD"));
  EXPECT_TRUE(dialogs().empty()) << journal_text();
}

TEST_F(appid, the_check_is_left_out_when_the_project_does_not_ask_for_it) {
  foreign_drawing("AREA300");
  project_settings({{"ZT_APPID", "ZT_APPID |  | 0.0000 | 0"}});
  open(PRJ "\\AREA300.dwg");
  zt_ini();
  EXPECT_EQ(rec()->zt_ok, 1);
  EXPECT_FALSE(printed("ACME_PIPING"));
}

TEST_F(appid, doing_nothing_lets_the_set_up_go_on_after_the_closing_box) {
  foreign_drawing("AREA300");
  answers(choose("rb1") + "dialog ok_2\n  press accept\n");
  open(PRJ "\\AREA300.dwg");
  zt_ini();
  EXPECT_EQ(dialogs(), (std::vector<std::string>{"appid_list", "appid_opt", "ok_2"})) << journal_text();
  EXPECT_TRUE(journal_has("dialog", "appid_list list list row 0 ACME_PIPING ")) << journal_text();
  EXPECT_TRUE(journal_has("dialog", "appid_list set title=" + msg(447) + " " + msg(1054)));
  EXPECT_TRUE(journal_has("dialog", "appid_opt set rb3_t=" + msg(1057)));
  EXPECT_TRUE(journal_has("dialog", "ok_2 set t1=" + msg(1056)));
  EXPECT_TRUE(journal_has("dialog", "ok_2 set t2=" + msg(saveas_text())));
  EXPECT_EQ(rec()->zt_ok, 1);
  EXPECT_EQ(rec()->line_ok, 1);
}

TEST_F(appid, the_list_and_the_choice_show_their_help) {
  foreign_drawing("AREA300");
  answers("dialog appid_list\n  press help\n  dialog win_help\n    press accept\n  press accept\n"
          "dialog appid_opt\n  press help\n  dialog win_help\n    press accept\n  press accept\n"
          "dialog ok_2\n  press accept\n");
  open(PRJ "\\AREA300.dwg");
  zt_ini();
  std::vector<std::string> want = help_source_rows("appid_err"), opt = help_source_rows("appid_opt");
  want.insert(want.end(), opt.begin(), opt.end());
  EXPECT_EQ(help_rows(), want);
}

TEST_F(appid, a_strip_in_place_is_followed_by_the_question_to_close_the_drawing) {
  foreign_drawing("AREA300");
  answers(choose("rb2") +
          "dialog ok_can_hlp_1\n  press cancel\n"  // do not close the drawing
          "dialog ok_1\n  press accept\n");
  open(PRJ "\\AREA300.dwg");
  zt_ini();
  EXPECT_TRUE(printed("\n" + msg(1140) + ":ACME_PIPING\n" + msg(1143) + ": LINE - Layer: 0")) << host_transcript();
  EXPECT_TRUE(journal_begins("cmd", "_WBLOCK " PRJ "\\AREA300_.dwg \"\" 0,0,0 <ss")) << journal_text();
  EXPECT_TRUE(journal_has("dialog", "ok_can_hlp_1 set t1=" + msg(quit_text())));
  EXPECT_TRUE(journal_has("dialog", "ok_1 set t1=" + msg(1058)));
  ASSERT_TRUE(std::filesystem::exists(prj_file("AREA300_.dxf")));
  EXPECT_EQ(read_text(prj_file("AREA300_.dxf").string()).find("ACME_PIPING"), std::string::npos);
  EXPECT_EQ(rec()->zt_ok, 0);
}

TEST_F(appid, cancel_in_the_options_runs_no_clean_up) {
  foreign_drawing("AREA300");
  answers("dialog appid_list\n  press accept\n"
          "dialog appid_opt\n  set rb_sel rb4\n  press cancel\n"
          "dialog ok_2\n  press accept\n");
  open(PRJ "\\AREA300.dwg");
  zt_ini();
  EXPECT_EQ(dialogs(), (std::vector<std::string>{"appid_list", "appid_opt", "ok_2"})) << journal_text();
  EXPECT_FALSE(journal_begins("cmd", "_ERASE"));
  EXPECT_FALSE(journal_begins("cmd", "_SAVEAS"));
  EXPECT_FALSE(std::filesystem::exists(prj_file("AREA300_.dxf")));
  EXPECT_EQ(rec()->zt_ok, 1);
}

TEST_F(appid, a_clean_copy_declined_leaves_the_drawing_not_ready) {
  foreign_drawing("AREA300");
  answers(choose("rb3") +
          "dialog ok_can_hlp_1\n  press cancel\n"  // no objects of one's own
          "dialog ok_1\n  press accept\n"           // the clean copy is written
          "dialog ok_can_hlp_1\n  press cancel\n"  // do not close the drawing
          "dialog ok_1\n  press accept\n");
  open(PRJ "\\AREA300.dwg");
  zt_ini();
  EXPECT_TRUE(journal_has("dialog", "ok_can_hlp_1 set t1=" + msg(1429))) << journal_text();
  EXPECT_TRUE(journal_has("dialog", "ok_1 set title=" + msg(447) + " " + msg(1336)));
  EXPECT_TRUE(journal_has("dialog", "ok_1 set t1=" PRJ "\\AREA300_.dwg"));
  EXPECT_TRUE(journal_has("dialog", "ok_can_hlp_1 set t1=" + msg(quit_text())));
  EXPECT_TRUE(journal_has("dialog", "ok_1 set t1=" + msg(1058)));
  EXPECT_TRUE(journal_begins("cmd", "_WBLOCK " PRJ "\\AREA300_.dwg \"\" 0,0,0 <ss")) << journal_text();
  // The clean copy holds the system's objects.
  ASSERT_TRUE(std::filesystem::exists(prj_file("AREA300_.dxf")));
  EXPECT_EQ(read_text(prj_file("AREA300_.dxf").string()).find("ACME_PIPING"), std::string::npos);
  EXPECT_EQ(rec()->zt_ok, 0);
  EXPECT_FALSE(journal_begins("cmd", "_QUIT"));
}

TEST_F(appid, a_clean_copy_accepted_quits_the_drawing_without_saving) {
  foreign_drawing("AREA300");
  answers(choose("rb3") +
          "dialog ok_can_hlp_1\n  press cancel\n"
          "dialog ok_1\n  press accept\n"
          "dialog ok_can_hlp_1\n  press accept\n");
  open(PRJ "\\AREA300.dwg");
  host_lisp_eval("(zt_ini \"C:\\\\CAD\\\\\")");
  EXPECT_TRUE(journal_has("cmd", "_QUIT _YES")) << journal_text();
  EXPECT_TRUE(journal_has("dialog", "ok_can_hlp_1 set t1=" + msg(quit_text())));
  // The host closed the drawing when zt_ini returned; its record went with
  // it.
  EXPECT_EQ(host_doc_find(PRJ "\\AREA300.dwg"), nullptr);
  EXPECT_EQ(ldwg, nullptr);
  // The drawing file itself is unchanged.
  EXPECT_NE(read_text(prj_file("AREA300.dxf").string()).find("ACME_PIPING"), std::string::npos);
}

TEST_F(appid, an_existing_clean_copy_is_replaced_only_when_the_user_says_so) {
  foreign_drawing("AREA300");
  std::ofstream(prj_file("AREA300_.dxf")) << "old";
  answers(choose("rb3") +
          "dialog ok_can_hlp_1\n  press cancel\n"
          "dialog yes_no_1\n  press cancel\n"  // keep the old copy: the clean-up failed
          "dialog ok_1\n  press accept\n"
          "dialog ok_2\n  press accept\n");
  open(PRJ "\\AREA300.dwg");
  zt_ini();
  EXPECT_TRUE(journal_has("dialog", "yes_no_1 set title=" + msg(445) + " " + msg(240) + " " + msg(238)))
      << journal_text();
  EXPECT_TRUE(journal_has("dialog", "ok_1 set t1=" + msg(1056)));
  EXPECT_EQ(read_text(prj_file("AREA300_.dxf").string()), "old");
  EXPECT_EQ(rec()->zt_ok, 1);
}

TEST_F(appid, plans_are_listed_but_offered_no_clean_up) {
  foreign_drawing("PLE/PLAN-300");
  answers("dialog appid_list\n  press accept\n");
  open(PRJ "\\PLE\\PLAN-300.dwg");
  zt_ini();
  EXPECT_EQ(dialogs(), std::vector<std::string>{"appid_list"}) << journal_text();
  EXPECT_EQ(rec()->zt_ok, 1);
}

}  // namespace
