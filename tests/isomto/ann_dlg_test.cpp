// The settings of the isometric annotation: the format dialogs of the three
// forms with their disabled tiles, offsets as whole numbers, the rows they
// write (read back by a full start-up), the switches of ISO_ANN_CR, the
// text settings, the write rule with FL_WRT_SET 0, and ISO_ANN from its
// menu.
#include "ann_fixture.h"

#include "cadkit/layer.h"
#include "records/ldwg.h"

namespace {

using namespace ann_test;

class ann_dlg : public ann_fixture {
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
  // The last value the program gave a tile of a dialog.
  static std::string tile(const std::string& dlg, const std::string& key) {
    std::string v, head = dlg + " set " + key + "=";
    for (const std::string& l : host_journal_of("dialog"))
      if (l.rfind(head, 0) == 0) v = l.substr(head.size());
    return v;
  }
  // A full start-up: the settings read again from the project's table.
  void restart() {
    ldwg_free_all();
    zt_ini();
    messages_in_memory();
  }
  static std::string accept_write() { return "dialog ok_can_hlp_1\n  press accept\n"; }
};

TEST_F(ann_dlg, the_three_forms_with_their_labels_and_disabled_tiles) {
  const struct {
    int kind;
    const char* dlg;
    const char* label;
    std::vector<std::string> off;
  } cases[] = {
      {ISO_ANN_LIN, "iso_a_frm2", "M167", {"tog_elev", "pop_elev"}},
      // Only the line of components outside the list has the second text.
      {ISO_ANN_LIC, "iso_a_frm2", "M167", {"pop_elev"}},
      {ISO_ANN_TAG, "iso_a_frm2", "M167", {"tog_elev", "pop_elev", "tog_apos", "dx", "dy"}},
      {ISO_ANN_CMP, "iso_a_frm2", "M775", {"tog_elev", "pop_elev", "rb_2", "tog_apos", "dx", "dy"}},
      {18, "iso_a_frm3", "M168", {"tog_elev", "pop_elev", "tog_apos", "dx", "dy"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    answers(std::string("dialog ") + c.dlg + "\n  press cancel\n");
    host_journal_clear();
    iso_ann_kind before = iso_ann_tab[c.kind];
    EXPECT_EQ(dlg_iso_a_frm2(c.kind), RTERROR);
    EXPECT_EQ(host_answers_left(), 0) << journal_text();
    EXPECT_EQ(disabled(c.dlg), c.off);
    EXPECT_EQ(tile(c.dlg, "txt_blc_t"), c.label);
    EXPECT_EQ(tile(c.dlg, c.dlg), "M166 " + u8(before.label));
    EXPECT_EQ(u8(iso_ann_tab[c.kind].text), u8(before.text));
  }
  iso_ann_tab[ISO_ANN_LIN].form = 4;
  host_journal_clear();
  EXPECT_EQ(dlg_iso_a_frm2(ISO_ANN_LIN), RTERROR);
  EXPECT_TRUE(host_journal_of("dialog").empty());
}

TEST_F(ann_dlg, a_format_is_written_into_its_two_rows_with_whole_offsets) {
  gen_def.fl_wrt_set = 1;
  // Text with a leader, in the component's plane, no second text, free
  // placement: the digits 1, 1, 0, 0, 1. An offset typed 12.7 is 13; a
  // text that is no number is refused and read as its number.
  answers("dialog iso_a_frm2\n  set txt_blc_ro rb_1\n  set txt_blc \"LINE  \"\n  set tog_line 1\n"
          "  set tog_ucs 0\n  set tog_elev 0\n  set tog_apos 1\n  set dx 12.7\n  set dy \" -4x\"\n"
          "  dialog ok_1\n    press accept\n  press accept\n" +
          accept_write());
  ASSERT_EQ(dlg_iso_a_frm2(ISO_ANN_LIC), RTNORM) << journal_text();
  EXPECT_EQ(host_answers_left(), 0) << journal_text();
  EXPECT_EQ(tile("iso_a_frm2", "dx"), "   13");
  EXPECT_EQ(tile("iso_a_frm2", "dy"), "   -4");
  restart();
  const iso_ann_kind& k = iso_ann_tab[ISO_ANN_LIC];
  EXPECT_EQ(u8(k.text), "LINE");
  EXPECT_EQ((std::vector<int>{k.pos, k.leader, k.ucs, k.elev, k.apos}), (std::vector<int>{1, 1, 0, 0, 1}));
  EXPECT_EQ(k.dx, 13.0);
  EXPECT_EQ(k.dy, -4.0);
}

TEST_F(ann_dlg, the_block_form_changes_only_the_block_name) {
  restart();
  gen_def.fl_wrt_set = 1;
  iso_ann_kind before = iso_ann_tab[18];
  answers("dialog iso_a_frm3\n  set txt_blc ANN_INS\n  set txt_blc_ro rb_1\n  press accept\n" + accept_write());
  ASSERT_EQ(dlg_iso_a_frm2(18), RTNORM) << journal_text();
  restart();
  EXPECT_EQ(u8(iso_ann_tab[18].text), "ANN_INS");
  EXPECT_EQ(iso_ann_tab[18].pos, 2);
  EXPECT_EQ(iso_ann_tab[18].dx, before.dx);
}

TEST_F(ann_dlg, tag_help_says_first_where_its_attributes_come_from) {
  answers("dialog iso_a_frm2\n  press help\n  dialog ok_help_1\n    press accept\n  dialog win_help\n"
          "    press accept\n  press cancel\n");
  EXPECT_EQ(dlg_iso_a_frm2(ISO_ANN_TAG), RTERROR);
  EXPECT_EQ(host_answers_left(), 0) << journal_text();
  EXPECT_EQ(boxes().at(0), "ok_help_1{M448|M1528}");
}

TEST_F(ann_dlg, the_switches_are_written_as_thirteen_digits) {
  gen_def.fl_wrt_set = 1;
  // Only nozzles and their elevations, coordinate form 1.
  std::string sets;
  for (const char* t : {"tog_id_lin", "tog_id_lic", "tog_id_nlc", "tog_id_equ", "tog_id_spl", "tog_id_jnt",
                        "tog_c_lic", "tog_c_noz", "tog_el_lic", "tog_el_nlc"})
    sets += std::string("  set ") + t + " 0\n";
  answers("dialog iso_ann_crt\n" + sets + "  set tog_id_noz 1\n  set tog_el_noz 1\n  set coord_row rb_1\n"
          "  press accept\n" + accept_write());
  ASSERT_EQ(dlg_iso_ann_crt(), RTNORM) << journal_text();
  EXPECT_EQ(host_answers_left(), 0) << journal_text();
  restart();
  std::string digits;
  const int kinds[13][2] = {{ISO_ANN_LIN, 0}, {ISO_ANN_LIC, 0}, {ISO_ANN_NLC, 0}, {ISO_ANN_NOZ, 0}, {ISO_ANN_EQU, 0},
                            {ISO_ANN_SPL, 0}, {ISO_ANN_JNT, 0}, {0, 0},           {ISO_ANN_LIC, 1}, {ISO_ANN_NOZ, 1},
                            {ISO_ANN_LIC, 2}, {ISO_ANN_NLC, 2}, {ISO_ANN_NOZ, 2}};
  for (const auto& k : kinds)
    digits += std::to_string(k[0] ? iso_ann_tab[k[0]].num[k[1]] : iso_def.ann_coord_row);
  EXPECT_EQ(digits, "0001000100001");
}

TEST_F(ann_dlg, with_writing_off_a_change_lasts_until_the_next_full_start_up) {
  restart();
  gen_def.fl_wrt_set = 0;
  short before = iso_ann_tab[ISO_ANN_LIN].num[0];
  answers(std::string("dialog iso_ann_crt\n  set tog_id_lin ") + (before ? "0" : "1") +
          "\n  press accept\ndialog ok_help_1\n  press accept\n");
  ASSERT_EQ(dlg_iso_ann_crt(), RTNORM);
  EXPECT_EQ(boxes(), (std::vector<std::string>{"ok_help_1{M719|M1095}"}));
  EXPECT_NE(iso_ann_tab[ISO_ANN_LIN].num[0], before);
  restart();
  EXPECT_EQ(iso_ann_tab[ISO_ANN_LIN].num[0], before);
  // Cancel changes nothing.
  answers("dialog iso_ann_crt\n  set tog_id_lin 1\n  set tog_id_lin 0\n  press cancel\n");
  EXPECT_EQ(dlg_iso_ann_crt(), RTERROR);
  EXPECT_EQ(iso_ann_tab[ISO_ANN_LIN].num[0], before);
}

TEST_F(ann_dlg, the_text_settings_clean_the_layer_and_write_the_annotation_rows) {
  gen_def.fl_wrt_set = 1;
  // The lineweight stays at position "0", the layer's default.
  answers("dialog set_txt\n  set ly \"ISO ANN.1\"\n  set th 3.5\n  press accept\n" + accept_write());
  ASSERT_EQ(dlg_iso_ann_txt(ZT_T("M13")), RTNORM) << journal_text();
  EXPECT_EQ(host_answers_left(), 0) << journal_text();
  EXPECT_EQ(tile("set_txt", "ly_t"), "M1363");
  restart();
  EXPECT_EQ(u8(iso_def.ann_ly), "ISO_ANN_1");
  EXPECT_EQ(iso_def.ann_ly_r, -3.0);
  EXPECT_EQ(iso_def.ann_th, 3.5);
}

TEST_F(ann_dlg, iso_ann_erases_the_old_annotation_on_request_and_annotates_the_sheet) {
  ads_name old;
  line("ANN_LEADER", {0, 0, 0}, {5, 0, 0}, old);
  on(ISO_ANN_LIN);
  pipe({0, 0, 0}, {20, 0, 0});
  iso_def.ann_ly_n = 4;
  iso_def.ann_ll_n = 1;
  answers("dialog yes_no_1\n  press accept\ndialog iso_ann1\n  press set\ndialog set_txt\n  press cancel\n"
          "dialog iso_ann1\n  press accept\n");
  ASSERT_EQ(iso_ann_cmd(), RTNORM) << journal_text();
  EXPECT_EQ(host_answers_left(), 0) << journal_text();
  EXPECT_EQ(tile("iso_ann1", "el_row"), "rb_2");
  struct resbuf* d = acdbEntGet(old);
  EXPECT_EQ(d, nullptr);
  if (d) acutRelRb(d);
  EXPECT_EQ(linked(), (std::vector<std::string>{"LIN 24001-CW-150-B1A @10,0,0"}));
  int color = 0;
  ASSERT_EQ(layer_color_get(ZT_T("ISO_ANN"), &color), RTNORM);
  EXPECT_EQ(color, 4);
  ASSERT_EQ(layer_color_get(ZT_T("ANN_LEADER"), &color), RTNORM);
  EXPECT_EQ(color, 1);
  // Cancelled in its dialog (the old annotation kept): nothing is
  // annotated.
  answers("dialog yes_no_1\n  press cancel\ndialog iso_ann1\n  press cancel\n");
  EXPECT_EQ(iso_ann_cmd(), RTERROR);
  EXPECT_EQ(linked().size(), 1u);
}

TEST_F(ann_dlg, a_window_is_asked_for_and_a_cancelled_one_ends_the_run) {
  on(ISO_ANN_LIN);
  pipe({0, 0, 0}, {20, 0, 0});
  pipe({100, 0, 0}, {140, 0, 0});
  answers("point -5,-5\npoint 25,5\n");
  ASSERT_EQ(iso_ann_gen(1, 0, ss, 1), RTNORM) << journal_text();
  EXPECT_EQ(linked(), (std::vector<std::string>{"LIN 24001-CW-150-B1A @10,0,0"}));
  answers("point -5,-5\ncancel\n");
  EXPECT_EQ(iso_ann_gen(1, 0, ss, 1), RTERROR);
}

}  // namespace
