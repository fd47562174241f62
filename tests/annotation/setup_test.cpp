// The 3D annotation set-up ANN_A: the erasure question before the dialog,
// its buttons, the format list and the format dialogs with their
// availability marks, offsets and elevation switch, and the rows the
// format dialogs rewrite.
#include "annotation/annotation.h"
#include "setup_fixture.h"

using namespace setup_test;

namespace {

class setup_dlg : public setup_fixture {
 protected:
  // The tiles of a dialog the program disabled (mode 1), in order.
  static std::vector<std::string> disabled(const std::string& dlg) {
    std::vector<std::string> v;
    const std::string head = dlg + " mode ";
    for (const std::string& l : host_journal_of("dialog"))
      if (l.rfind(head, 0) == 0 && l.size() > 2 && l.compare(l.size() - 2, 2, " 1") == 0)
        v.push_back(l.substr(head.size(), l.size() - head.size() - 2));
    return v;
  }
};

std::string pad(const std::string& s, size_t n) { return s.size() >= n ? s.substr(0, n) : s + std::string(n - s.size(), ' '); }

}  // namespace

TEST_F(setup_dlg, ann_a_opens_without_a_question_when_the_annotation_layer_is_empty) {
  answers("dialog d3_ann\n  press accept\ndialog ok_1\n  press accept\n");
  EXPECT_EQ(ann_a_cmd(), RTNORM) << journal_text();
  EXPECT_EQ(host_answers_left(), 0);
  EXPECT_EQ(boxes(), std::vector<std::string>{"ok_1{M448|M250}"});
  EXPECT_EQ(tile("d3_ann", "d3_ann"), "M978");
  EXPECT_EQ(tile("d3_ann", "el_row"), "rb_2");
  EXPECT_EQ(disabled("d3_ann"), (std::vector<std::string>{"el_row", "crt"}));
  answers("dialog d3_ann\n  press cancel\n");
  EXPECT_EQ(ann_a_cmd(), RTERROR);
  EXPECT_EQ(host_answers_left(), 0);
}

TEST_F(setup_dlg, the_old_annotations_go_only_when_the_user_confirms) {
  // The question uses the annotation layer's name itself as the layer.
  ads_name a;
  line(u8(ann3d_set.ly).c_str(), 0, 0, 10, 0, a);
  const struct {
    const char* answer;
    bool kept;
  } cases[] = {{"cancel", true}, {"accept", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    answers(std::string("dialog yes_no_1\n  press ") + c.answer + "\ndialog d3_ann\n  press cancel\n");
    host_journal_clear();
    EXPECT_EQ(ann_a_cmd(), RTERROR);
    EXPECT_EQ(host_answers_left(), 0);
    EXPECT_EQ(boxes().at(0), "yes_no_1{M448|M325 " + u8(ann3d_set.ly) + " M189 1 M326}");
    struct resbuf* d = acdbEntGet(a);
    EXPECT_EQ(d != nullptr, c.kept);
    acutRelRb(d);
  }
}

TEST_F(setup_dlg, the_update_button_in_a_model_drawing_refuses_and_the_dialog_stays) {
  answers("dialog d3_ann\n  press auto_upd\n  dialog ok_1\n    press accept\n  press set\n"
          "dialog set_txt\n  press cancel\ndialog d3_ann\n  press accept\ndialog ok_1\n  press accept\n");
  EXPECT_EQ(ann_a_cmd(), RTNORM) << journal_text();
  EXPECT_EQ(host_answers_left(), 0);
  EXPECT_EQ(boxes(), (std::vector<std::string>{"ok_1{M446|M974}", "ok_1{M448|M250}"}));
  EXPECT_EQ(dialogs(), (std::vector<std::string>{"d3_ann", "ok_1", "set_txt", "d3_ann", "ok_1"}));
  EXPECT_EQ(tile("set_txt", "set_txt"), "M13");
}

TEST_F(setup_dlg, the_format_list_opens_the_format_of_the_chosen_definition) {
  answers("dialog d3_ann\n  press frm\n  dialog iso_a_frm1\n    set desc 12\n  dialog iso_a_frm3\n"
          "    press cancel\n  dialog iso_a_frm1\n    press accept\n  press cancel\n");
  EXPECT_EQ(ann_a_cmd(), RTERROR) << journal_text();
  EXPECT_EQ(host_answers_left(), 0);
  std::vector<std::string> rows;
  for (const std::string& l : host_journal_of("dialog"))
    if (l.rfind("iso_a_frm1 list desc row ", 0) == 0) rows.push_back(l);
  EXPECT_EQ(rows.size(), 2u * 13u);  // the list opens again after the format
  EXPECT_EQ(tile("iso_a_frm3", "iso_a_frm3"), "M166 " + u8(ann3d_tab[13].label));
}

TEST_F(setup_dlg, the_availability_marks_disable_their_tiles) {
  const struct {
    int n;
    const char* dlg;
    std::vector<std::string> off;
  } cases[] = {
      {1, "iso_a_frm2", {"pop_elev", "tog_ucs", "tog_apos"}},
      {3, "iso_a_frm2", {"tog_elev", "pop_elev", "tog_ucs", "tog_apos"}},
      {10, "iso_a_frm2", {"tog_elev", "pop_elev", "tog_ucs", "tog_apos", "dx", "dy"}},
      {11, "iso_a_frm2", {"tog_elev", "pop_elev", "rb_2", "tog_ucs", "tog_apos", "dx", "dy"}},
      {12, "iso_a_frm2", {"tog_elev", "pop_elev", "rb_2", "tog_ucs", "tog_apos", "dx", "dy"}},
      {13, "iso_a_frm3", {"tog_elev", "pop_elev"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    answers(std::string("dialog ") + c.dlg + "\n  press cancel\n");
    host_journal_clear();
    ann_kind before = ann3d_tab[c.n];
    EXPECT_EQ(dlg_d3_a_frm2(c.n), RTNORM);
    EXPECT_EQ(host_answers_left(), 0);
    EXPECT_EQ(disabled(c.dlg), c.off);
    EXPECT_EQ(u8(ann3d_tab[c.n].text), u8(before.text));
  }
  EXPECT_EQ(dlg_d3_a_frm2(14), RTERROR);
}

TEST_F(setup_dlg, an_offset_is_taken_as_a_whole_number) {
  // 12.7 becomes 13; a text that is no number is refused and shown as 0.
  answers("dialog iso_a_frm2\n  set dx 12.7\n  set dy \"  4x\"\n  dialog ok_1\n    press accept\n"
          "  press accept\ndialog ok_help_1\n  press accept\n");
  ASSERT_EQ(dlg_d3_a_frm2(2), RTNORM) << journal_text();
  EXPECT_EQ(host_answers_left(), 0);
  EXPECT_EQ(tile("iso_a_frm2", "dx"), "   13");
  EXPECT_EQ(tile("iso_a_frm2", "dy"), "    4");
  EXPECT_EQ(ann3d_tab[2].dx, 13.0);
  EXPECT_EQ(ann3d_tab[2].dy, 4.0);
  EXPECT_EQ(boxes(), (std::vector<std::string>{"ok_1{M448|M446 Y M424}", "ok_help_1{M719|M1095}"}));
}

TEST_F(setup_dlg, the_line_format_with_its_elevation_is_written_into_its_two_rows) {
  gen_def.fl_wrt_set = 1;
  std::string before = read_text(settings_file());
  answers("dialog iso_a_frm2\n  set tog_elev 1\n  set pop_elev 2\n  set txt_blc \"PIPE  \"\n  set dx 6\n"
          "  set dy 8\n  press accept\ndialog ok_can_hlp_1\n  press accept\n");
  ASSERT_EQ(dlg_d3_a_frm2(1), RTNORM) << journal_text();
  EXPECT_EQ(host_answers_left(), 0);
  const ann_kind& k = ann3d_tab[1];
  EXPECT_EQ(u8(k.text), "PIPE");
  EXPECT_EQ(k.elev, 3);
  std::vector<std::string> rows = dbfread_rows();
  if (!rows.empty()) {
    EXPECT_EQ(row_of(rows, "3D_A_LINX "), "3D_A_LINX |" + pad("PIPE", 60) + "|      6.0000|      ");
    EXPECT_EQ(row_of(rows, "3D_A_LINY "), "3D_A_LINY |" + pad("1103", 60) + "|      8.0000|      ");
  }
  // The rest of the file is as it was.
  std::string after = read_text(settings_file());
  ASSERT_EQ(after.size(), before.size());
  size_t diff = 0;
  for (size_t i = 0; i < after.size(); i++) diff += after[i] != before[i];
  EXPECT_LE(diff, 2u * 72u);
}

TEST_F(setup_dlg, a_symbol_definition_changes_only_its_text) {
  gen_def.fl_wrt_set = 1;
  ann_kind before = ann3d_tab[13];
  answers("dialog iso_a_frm3\n  set txt_blc NEWCUT\n  set dx 50\n  set txt_blc_ro rb_1\n  press accept\n"
          "dialog ok_can_hlp_1\n  press accept\n");
  ASSERT_EQ(dlg_d3_a_frm2(13), RTNORM) << journal_text();
  EXPECT_EQ(u8(ann3d_tab[13].text), "NEWCUT");
  EXPECT_EQ(ann3d_tab[13].dx, before.dx);
  EXPECT_EQ(ann3d_tab[13].pos, before.pos);
  std::vector<std::string> rows = dbfread_rows();
  if (!rows.empty()) {
    EXPECT_EQ(row_of(rows, "3D_A_CUTV ").substr(0, 72), "3D_A_CUTV |" + pad("NEWCUT", 60) + "|");
  }
}

TEST_F(setup_dlg, with_writing_off_a_format_change_holds_until_the_next_full_start_up) {
  answers("dialog iso_a_frm2\n  set txt_blc TUBE\n  press accept\ndialog ok_help_1\n  press accept\n");
  ASSERT_EQ(dlg_d3_a_frm2(1), RTNORM);
  EXPECT_EQ(u8(ann3d_tab[1].text), "TUBE");
  // A full start-up reads the definitions from the table again.
  ldwg_free_all();
  zt_ini();
  EXPECT_EQ(u8(ann3d_tab[1].text), "LINE");
}
