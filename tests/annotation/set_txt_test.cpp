// The text settings of the 3D annotations in the dialog "set_txt": the
// layer name as it is taken, the erasure of what lies on it, the line
// weight, a style whose font is missing, cancel, and the settings written
// back into the project's table.
#include "cadkit/dlg.h"
#include "cadkit/layer.h"
#include "cadkit/tstyle.h"
#include "setup_fixture.h"

using namespace setup_test;

namespace {

class set_txt : public setup_fixture {
 protected:
  static std::string open_() { return "dialog set_txt\n"; }
  static std::string accept_() { return "  press accept\n"; }
  // The box of FL_WRT_SET 0 closed.
  static std::string memory_only() { return "dialog ok_help_1\n  press accept\n"; }
};

}  // namespace

TEST_F(set_txt, a_layer_name_is_cut_to_30_and_its_blanks_and_dots_become_underscores) {
  answers(open_() + "  set ly \"new layer.name with a very long tail\"\n" + accept_() + memory_only());
  ASSERT_EQ(dlg_set_txt_a(ZT_T("M13")), RTNORM) << journal_text();
  EXPECT_EQ(host_answers_left(), 0);
  EXPECT_EQ(u8(ann3d_set.ly), "new_layer_name_with_a_very_lon");
  EXPECT_EQ(boxes(), std::vector<std::string>{"ok_help_1{M719|M1095}"});
  // The tile shows the name as it is taken; the labels and the disabled
  // tiles are set.
  EXPECT_EQ(tile("set_txt", "ly"), "new_layer_name_with_a_very_lon");
  EXPECT_EQ(tile("set_txt", "set_txt"), "M13");
  EXPECT_EQ(tile("set_txt", "ly_t"), "M1360");
  EXPECT_TRUE(journal_has("dialog", "set_txt mode ds 1"));
}

TEST_F(set_txt, the_erasure_is_asked_at_each_leave_of_the_tile_until_confirmed_and_then_not_again) {
  ads_name a, b;
  line("OLD_ANN", 0, 0, 10, 0, a);
  line("OLD_ANN", 0, 5, 10, 5, b);
  std::string ask_no = "dialog yes_no_1\n  press cancel\n", ask_yes = "dialog yes_no_1\n  press accept\n";
  answers(open_() + "  set ly \"OLD ANN\"\n" + ask_no + "  set ly OLD_ANN\n" + ask_yes + open_() +
          "  set ly OLD_ANN\n" + "  set ly ANNO_3D\n" + accept_() + memory_only());
  ASSERT_EQ(dlg_set_txt_a(ZT_T("M13")), RTNORM) << journal_text();
  EXPECT_EQ(host_answers_left(), 0);
  EXPECT_EQ(boxes(), (std::vector<std::string>{"yes_no_1{M448|M325 OLD_ANN M189 2 M326}",
                                               "yes_no_1{M448|M325 OLD_ANN M189 2 M326}", "ok_help_1{M719|M1095}"}));
  EXPECT_TRUE(journal_has("cmd", "_-LAYER _THAW OLD_ANN \"\"")) << journal_text();
  EXPECT_EQ(acdbEntGet(a), nullptr);
  EXPECT_EQ(u8(ann3d_set.ly), "ANNO_3D");
}

TEST_F(set_txt, cancel_after_an_erasure_keeps_the_erasure_and_not_the_settings) {
  ads_name a;
  line("OLD_ANN", 0, 0, 10, 0, a);
  ann3d_set_rec before = ann3d_set;
  answers(open_() + "  set ly OLD_ANN\ndialog yes_no_1\n  press accept\n" + open_() + "  set th 7\n" +
          "  press cancel\n");
  EXPECT_EQ(dlg_set_txt_a(ZT_T("M13")), RTERROR);
  EXPECT_EQ(host_answers_left(), 0);
  EXPECT_EQ(acdbEntGet(a), nullptr);
  EXPECT_EQ(u8(ann3d_set.ly), u8(before.ly));
  EXPECT_EQ(ann3d_set.th, before.th);
}

TEST_F(set_txt, the_default_line_weight_is_the_first_item_both_ways) {
  const struct {
    double lw;        // the setting before
    const char* shown;
    const char* chosen;
    double stored;
  } cases[] = {{-3, "0", "3", 0.09}, {0.25, "6", "0", -3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lw);
    ann3d_set.ly_r = c.lw;
    answers(open_() + "  set lw " + c.chosen + "\n" + accept_() + memory_only());
    host_journal_clear();
    ASSERT_EQ(dlg_set_txt_a(ZT_T("M13")), RTNORM) << journal_text();
    EXPECT_EQ(tile("set_txt", "lw"), c.shown);
    EXPECT_DOUBLE_EQ(ann3d_set.ly_r, c.stored);
  }
}

TEST_F(set_txt, a_style_whose_font_is_missing_keeps_the_dialog_open) {
  ASSERT_EQ(acedCommandS(RTSTR, ZT_T("_-STYLE"), RTSTR, ZT_T("NOFONT"), RTSTR, ZT_T("gone"), RTREAL, 0.0, RTREAL, 1.0,
                         RTREAL, 0.0, RTSTR, ZT_T("_N"), RTSTR, ZT_T("_N"), RTSTR, ZT_T("_N"), RTNONE),
            RTNORM)
      << journal_text();
  host_journal_clear();
  // The styles are listed in the table's order; find NOFONT's index.
  dbft* t = dbft_new();
  ASSERT_EQ(tstyle_load(t), RTNORM);
  zt_char idx[8];
  ASSERT_EQ(popup_idx(t, ZT_T("STYLE"), ZT_T("NOFONT"), idx), RTNORM);
  dbft_free(t);
  std::string before = u8(ann3d_set.ts);
  answers(open_() + "  set ts " + u8(idx) + "\n" + accept_() + "dialog ok_help_1\n  press accept\n" + open_() +
          "  press cancel\n");
  EXPECT_EQ(dlg_set_txt_a(ZT_T("M13")), RTERROR);
  EXPECT_EQ(host_answers_left(), 0);
  EXPECT_EQ(u8(ann3d_set.ts), before);
  EXPECT_EQ(dialogs(), (std::vector<std::string>{"set_txt", "ok_help_1", "set_txt"}));
}

namespace {

std::string pad(const std::string& s, size_t n) { return s.size() >= n ? s.substr(0, n) : s + std::string(n - s.size(), ' '); }

// The bytes of the settings file with fields of the records of some codes
// replaced (CODE at 0 after the deletion flag, VALUE_C at 10, VALUE_R at
// 70, VALUE_N at 82).
struct patch {
  std::string code;
  size_t at;
  std::string text;
};
std::string patched(std::string b, const std::vector<patch>& ps) {
  size_t head = (unsigned char)b[8] | (unsigned char)b[9] << 8, len = (unsigned char)b[10] | (unsigned char)b[11] << 8;
  for (const patch& p : ps)
    for (size_t r = head; r + len <= b.size(); r += len)
      if (b.compare(r + 1, 10, pad(p.code, 10)) == 0) b.replace(r + 1 + p.at, p.text.size(), p.text);
  return b;
}

}  // namespace

TEST_F(set_txt, accepted_the_settings_are_rewritten_in_their_rows_and_nothing_else) {
  gen_def.fl_wrt_set = 1;
  std::string before = read_text(settings_file());
  std::vector<std::string> rows_before = dbfread_rows();
  answers(open_() + "  set ly NEW_ANN\n  set co 3\n  set arr 4\n  set lw 7\n  set th 5\n  set tw 0.9\n"
                    "  set ti 1.5\n" +
          accept_() + "dialog ok_can_hlp_1\n  press accept\n");
  ASSERT_EQ(dlg_set_txt_a(ZT_T("M13")), RTNORM) << journal_text();
  EXPECT_EQ(host_answers_left(), 0);
  EXPECT_EQ(boxes(), std::vector<std::string>{"ok_can_hlp_1{M719|M692}"});
  EXPECT_TRUE(journal_has("dialog", "ok_can_hlp_1 mode cancel 2"));
  EXPECT_EQ(ann3d_set.ly_n, 3);
  EXPECT_EQ(ann3d_set.ll_n, 4);
  EXPECT_DOUBLE_EQ(ann3d_set.ly_r, 0.35);
  // Each row by its exact ten-character name, at the table's widths.
  std::string after = read_text(settings_file());
  EXPECT_EQ(after, patched(before, {{"3D_ANN_LY", 10, pad("NEW_ANN", 60)},
                                    {"3D_ANN_LY", 70, "      0.3500"},
                                    {"3D_ANN_LY", 82, "     3"},
                                    {"3D_ANN_LL", 82, "     4"},
                                    {"3D_ANN_TS", 10, pad("ANNO_STYLE", 60)},
                                    {"3D_ANN_TH", 70, "      5.0000"},
                                    {"3D_ANN_TW", 70, "      0.9000"},
                                    {"3D_ANN_TI", 70, "      1.5000"}}));
  std::vector<std::string> rows = dbfread_rows();
  if (!rows.empty()) {
    ASSERT_EQ(rows.size(), rows_before.size());
    EXPECT_EQ(row_of(rows, "3D_ANN_LY "), "3D_ANN_LY |" + pad("NEW_ANN", 60) + "|      0.3500|     3");
    EXPECT_EQ(row_of(rows, "3D_ANN_TH "), "3D_ANN_TH |" + pad("", 60) + "|      5.0000|      ");
    EXPECT_EQ(row_of(rows, "3D_ANN_LL "), row_of(rows_before, "3D_ANN_LL ").substr(0, 85) + "     4");
    size_t changed = 0;
    for (size_t i = 0; i < rows.size(); i++) changed += rows[i] != rows_before[i];
    EXPECT_EQ(changed, 5u);  // TS was written with the value it had
  }
}

TEST_F(set_txt, a_change_that_is_not_written_stays_in_memory) {
  // FL_WRT_SET 0; the write declined; a table that cannot be opened.
  const struct {
    const char* what;
    short fl;
    std::string box;
    int rc;
  } cases[] = {
      {"fl 0", 0, "dialog ok_help_1\n  press accept\n", RTNORM},
      {"declined", 1, "dialog ok_can_hlp_1\n  press cancel\n", RTNORM},
      {"no table", 1, "dialog ok_can_hlp_1\n  press accept\ndialog ok_1_80\n  press accept\n", RTERROR},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    gen_def.fl_wrt_set = c.fl;
    ann3d_set.th = 3.5;
    std::string before = read_text(settings_file());
    if (std::string(c.what) == "no table") std::filesystem::rename(settings_file(), settings_file() + ".away");
    answers(open_() + "  set th 6\n" + accept_() + c.box);
    host_journal_clear();
    EXPECT_EQ(dlg_set_txt_a(ZT_T("M13")), c.rc) << journal_text();
    EXPECT_EQ(host_answers_left(), 0);
    EXPECT_DOUBLE_EQ(ann3d_set.th, 6.0);
    if (std::string(c.what) == "no table") {
      EXPECT_EQ(boxes().back().rfind("ok_1_80{M445 M24|", 0), 0u) << boxes().back();
      std::filesystem::rename(settings_file() + ".away", settings_file());
    }
    EXPECT_EQ(read_text(settings_file()), before);
  }
}

TEST_F(set_txt, a_row_the_table_lacks_is_skipped) {
  gen_def.fl_wrt_set = 1;
  project_settings({{"3D_ANN_TI", ""}});
  std::string before = read_text(settings_file());
  answers(open_() + "  set th 6\n  set ti 2\n" + accept_() + "dialog ok_can_hlp_1\n  press accept\n");
  ASSERT_EQ(dlg_set_txt_a(ZT_T("M13")), RTNORM) << journal_text();
  EXPECT_EQ(host_answers_left(), 0);
  EXPECT_EQ(read_text(settings_file()), patched(before, {{"3D_ANN_TH", 70, "      6.0000"}}));
}
