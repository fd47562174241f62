// The material-list menus: the erasure of the old list, the window or
// whole-sheet choice, the settings dialogs of the sheet kind and the
// titles, in an isometric sheet, a spool sheet and a plan drawing.
#include "mto_fixture.h"

namespace {

using namespace mto_test;

class mto_menu : public mto_fixture {
 protected:
  // The title tile values set in the dialog, in order.
  static std::vector<std::string> tiles(const std::string& dlg, const std::string& key) {
    std::vector<std::string> v;
    std::string head = dlg + " set " + key + "=";
    for (const std::string& l : host_journal_of("dialog"))
      if (l.rfind(head, 0) == 0) v.push_back(l.substr(head.size()));
    return v;
  }
  void old_list(int n) {
    for (int i = 0; i < n; i++) {
      ads_name e;
      line("ISO_MTO", {0, double(i), 0}, {10, double(i), 0}, e);
    }
  }
};

TEST_F(mto_menu, window_choice_and_the_settings_of_the_isometric_set_reopening_with_the_choice) {
  answers(
      "dialog iso_mto1\n  set el_row rb_1\n  press set_gen\ndialog mto_set\n  press cancel\n"
      "dialog iso_mto1\n  press set_frm\ndialog mtoform\n  press cancel\n"
      "dialog iso_mto1\n  press set_txt\ndialog set_txt\n  press cancel\n"
      "dialog iso_mto1\n  press accept\n");
  int32_t choice = 2;
  ASSERT_EQ(dlg_iso_mto1(&choice), RTNORM) << journal_text();
  EXPECT_EQ(host_answers_left(), 0);
  EXPECT_EQ(choice, 1);
  EXPECT_EQ(dialogs(), (std::vector<std::string>{"iso_mto1", "mto_set", "iso_mto1", "mtoform", "iso_mto1", "set_txt",
                                                 "iso_mto1"}));
  EXPECT_EQ(tiles("set_txt", "set_txt"), std::vector<std::string>{"M764: M1017"});
  EXPECT_EQ(tiles("mto_set", "mto_set"), std::vector<std::string>{"M698: M1017"});
  EXPECT_EQ(tiles("mtoform", "mtoform"), std::vector<std::string>{"M472: M1017"});
  EXPECT_EQ(tiles("iso_mto1", "el_row"), (std::vector<std::string>{"rb_2", "rb_1", "rb_1", "rb_1"}));
  EXPECT_EQ(tiles("iso_mto1", "iso_mto1").front(), "M469: M1017");
  EXPECT_TRUE(journal_has("dialog", "iso_mto1 mode set_spl 1"));
  // No list on the layer: nothing was asked.
  EXPECT_EQ(boxes(), std::vector<std::string>{});
}

TEST_F(mto_menu, the_old_list_erased_on_yes_kept_on_no_and_cancel_is_an_error) {
  old_list(3);
  answers("dialog yes_no_1\n  press cancel\ndialog iso_mto1\n  press cancel\n");
  int32_t choice = 2;
  EXPECT_EQ(dlg_iso_mto1(&choice), RTERROR);
  EXPECT_EQ(boxes(), std::vector<std::string>{"yes_no_1{M448|M325 ISO_MTO M189 3 M326}"});
  EXPECT_EQ(count_on("ISO_MTO"), 3);
  answers("dialog yes_no_1\n  press accept\ndialog iso_mto1\n  press accept\n");
  ASSERT_EQ(dlg_iso_mto1(&choice), RTNORM) << journal_text();
  EXPECT_EQ(choice, 2);
  EXPECT_EQ(count_on("ISO_MTO"), 0);
  EXPECT_EQ(host_answers_left(), 0);
}

TEST_F(mto_menu, a_spool_sheet_takes_the_spool_set_and_a_plan_drawing_is_refused) {
  make_drawing(prj_file("SPOOLS/SP1.dwg"), "(zt-standard-blocks)\n");
  open_dwg(PRJ "\\SPOOLS\\SP1.dwg");
  ASSERT_EQ(rec()->kind, 3);
  host_journal_clear();
  answers("dialog iso_mto1\n  press set_frm\ndialog mtoform\n  press cancel\ndialog iso_mto1\n  press accept\n");
  int32_t choice = 2;
  ASSERT_EQ(dlg_iso_mto1(&choice), RTNORM) << journal_text();
  // The spool form: its own selected fields.
  EXPECT_EQ(tiles("mtoform", "mtoform"), std::vector<std::string>{"M472: M1018"});
  EXPECT_TRUE(journal_has("dialog", "mtoform list field2 row 8 Weight                        "));
  EXPECT_EQ(tiles("iso_mto1", "iso_mto1").front(), "M469: M1018");
  EXPECT_TRUE(journal_has("dialog", "iso_mto1 mode set_spl 0"));

  open_dwg(PRJ "\\PLE\\PL110.dwg");
  ASSERT_EQ(rec()->kind, 1);
  host_journal_clear();
  answers("dialog ok_help_1\n  press accept\n");
  EXPECT_EQ(dlg_iso_mto1(&choice), RTERROR);
  EXPECT_EQ(boxes(), std::vector<std::string>{"ok_help_1{M445|M1070}"});
}

TEST_F(mto_menu, the_second_menu_chooses_the_sheet_kind_and_its_title_follows) {
  answers(
      "dialog iso_mto3\n  set iso_row rb_2\n  press set_frm\ndialog mtoform\n  press cancel\n"
      "dialog iso_mto3\n  set iso_row rb_1\n  press set_gen\ndialog mto_set\n  press cancel\n"
      "dialog iso_mto3\n  press help\ndialog win_help\n  press accept\n  press cancel\n");
  EXPECT_EQ(dlg_iso_mto3(), RTERROR);
  EXPECT_EQ(host_answers_left(), 0);
  EXPECT_EQ(tiles("mtoform", "mtoform"), std::vector<std::string>{"M472: M1018"});
  EXPECT_EQ(tiles("mto_set", "mto_set"), std::vector<std::string>{"M698: M1017"});
  std::vector<std::string> t = tiles("iso_mto3", "iso_mto3");
  ASSERT_GE(t.size(), 4u);
  EXPECT_EQ(t[0], "M469: M1017");
  EXPECT_EQ(t[1], "M469: M1018");  // set by the radio row at once
  EXPECT_EQ(t[2], "M469: M1018");  // reopened with the spool kind
  EXPECT_TRUE(journal_begins("dialog", "win_help open"));
}

}  // namespace
