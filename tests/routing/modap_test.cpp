// The current-line defaults dialog "modap" and zt_ap MOD.
#include "catalogue/lines_fixture.h"
#include "records/cat_tab.h"
#include "routing/line_dlg.h"
#include "routing/routing.h"

namespace {

class modap_test : public lines_test {
 protected:
  void SetUp() override {
    lines_test::SetUp();
    tdiam = mem_table("STD/PIP.DBF", "field DIAM C 6\nrows\n50\n100\n150\n");
    tpcla_uni = mem_table("PRJ/DBF/PRJSP.DBF", "field PCLA C 9\nrows\nA1\nB1A\n");
    ticla = mem_table("PRJ/DBF/PRJIN.DBF", "field ICLA C 6\nrows\nK1\nK2\n");
    mem_put(409, ZT_T("Centre\\Top\\Bottom\\Front\\Rear\\"));  // the reference positions
    gen_def.gas_fl_n = 0;
    gen_def.gap_bw_n = 1;
    line_def("LR1", "10-W-001", "B1A", "K2", "100", 1.5, 0.5, l1);
    line_def("LR2", "10-W-002", "A1", "K1", "150", 2.0, 0.0, l2);
    ASSERT_EQ(line_list_refresh(), RTNORM);
    rec = line_ap_rec{};
    zt_strcpy_s(rec.line, 40, ZT_T("10-W-001"));
    zt_strcpy_s(rec.d1, 7, ZT_T("100   "));
    zt_strcpy_s(rec.pcla, 12, ZT_T("B1A      "));
    zt_strcpy_s(rec.icla, 7, ZT_T("K2    "));
    rec.gas_fl = 1.5;
    rec.gap_bw = 0.5;
    zt_strcpy_s(rec.pa, 5, ZT_T("A"));
    zt_strcpy_s(rec.lr_ref, 5, ZT_T("T"));
    start();
  }
  void TearDown() override {
    tpcla_uni = dbft_free(tpcla_uni);
    lines_test::TearDown();
  }
  static std::string trimmed(const zt_char* s) {
    std::string t = u8(s);
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
  }
  ads_name l1 = {0, 0}, l2 = {0, 0};
  line_ap_rec rec{};
};

TEST_F(modap_test, accepted_values_fill_the_whole_record_and_set_line_ok) {
  ldwg_curr->line_ok = 0;
  answers(
      "dialog modap\n  set diam1 2\n  set pcla 0\n  set icla 0\n  set gas_fl \" 2.5\"\n  set gap_bw 0\n"
      "  set ref 4\n  set pa_row rb_l\n  press accept\n");
  ASSERT_EQ(dlg_modap(&rec), RTNORM);
  used_all();
  EXPECT_EQ(trimmed(rec.line), "10-W-001");
  EXPECT_EQ(u8(rec.lylr), "LR1");
  EXPECT_EQ(u8(rec.lycm), "CLR1");
  EXPECT_EQ(trimmed(rec.d1), "150");
  EXPECT_EQ(trimmed(rec.pcla), "A1");
  EXPECT_EQ(trimmed(rec.icla), "K1");
  EXPECT_DOUBLE_EQ(rec.gas_fl, 2.5);
  EXPECT_DOUBLE_EQ(rec.gap_bw, 0.0);  // a gap of 0 is accepted with GAP_BW 1
  EXPECT_EQ(u8(rec.lr_ref), "R");
  EXPECT_EQ(u8(rec.pa), "L");
  EXPECT_EQ(ldwg_curr->line_ok, 1);
  // The dialog opened with the record's values.
  for (const char* l : {"dialog modap set modap=M468", "dialog modap set diam1_t=M50:", "dialog modap set diam2_t=M40:",
                        "dialog modap set gas_fl=  1.50", "dialog modap set gap_bw=  0.50", "dialog modap set ref=1",
                        "dialog modap set pa_row=rb_a", "dialog modap set line=0", "dialog modap set diam1=1",
                        "dialog modap set pcla=1", "dialog modap set icla=1", "dialog modap mode pick 2"})
    EXPECT_TRUE(journal_has(l)) << l << "\n" << journal_text();
  // The typed thickness is shown back with two decimals.
  EXPECT_TRUE(journal_has("dialog modap set gas_fl=  2.50"));
}

TEST_F(modap_test, a_cancel_leaves_the_record_and_an_unknown_reference_becomes_c) {
  zt_strcpy_s(rec.lr_ref, 5, ZT_T("Q"));
  line_ap_rec before = rec;
  answers("dialog modap\n  press cancel\n");
  EXPECT_EQ(dlg_modap(&rec), RTERROR);
  used_all();
  EXPECT_EQ(memcmp(&rec, &before, sizeof rec), 0);
  EXPECT_TRUE(journal_has("dialog modap set ref=0"));
  answers("dialog modap\n  press accept\n");
  ASSERT_EQ(dlg_modap(&rec), RTNORM);
  used_all();
  EXPECT_EQ(u8(rec.lr_ref), "C");
}

TEST_F(modap_test, choosing_or_picking_a_line_takes_its_data_and_resets_the_reference) {
  answers("dialog modap\n  set line 1\n  press accept\n");
  ASSERT_EQ(dlg_modap(&rec), RTNORM);
  used_all();
  EXPECT_EQ(trimmed(rec.line), "10-W-002");
  EXPECT_EQ(u8(rec.lylr), "LR2");
  EXPECT_EQ(trimmed(rec.d1), "150");
  EXPECT_EQ(trimmed(rec.pcla), "A1");
  EXPECT_EQ(trimmed(rec.icla), "K1");
  EXPECT_DOUBLE_EQ(rec.gas_fl, 2.0);
  EXPECT_EQ(u8(rec.lr_ref), "C");
  // A pick of the first line's definition; a cancelled pick changes nothing.
  zt_strcpy_s(rec.lr_ref, 5, ZT_T("B"));
  answers("dialog modap\n  press pick\ncancel\ndialog modap\n  press pick\npick " + handle_of(l1) +
          "\ndialog modap\n  press accept\n");
  ASSERT_EQ(dlg_modap(&rec), RTNORM);
  used_all();
  EXPECT_EQ(trimmed(rec.line), "10-W-001");
  EXPECT_EQ(trimmed(rec.d1), "100");
  EXPECT_DOUBLE_EQ(rec.gap_bw, 0.5);
  EXPECT_EQ(u8(rec.lr_ref), "C");
}

TEST_F(modap_test, the_thickness_field_follows_gas_fl_and_the_placement_letter) {
  struct lock_case {
    short gas_fl_n;
    const char* at_start;       // the journal line of the thickness at the start, or ""
    const char* after_switch;   // after rb_l and back to rb_a
  };
  const lock_case cases[] = {
      {1, "dialog modap mode gas_fl 1", "dialog modap mode gas_fl 1"},
      {0, "", "dialog modap mode gas_fl 1"},
      {2, "", "dialog modap mode gas_fl 0"},
  };
  for (const lock_case& c : cases) {
    SCOPED_TRACE(c.gas_fl_n);
    gen_def.gas_fl_n = c.gas_fl_n;
    start();
    answers("dialog modap\n  press cancel\n");
    dlg_modap(&rec);
    used_all();
    std::vector<std::string> m = journal_with("dialog", "mode gas_fl");
    EXPECT_EQ(m.empty() ? std::string() : "dialog " + m.back(), c.at_start);
    start();
    answers("dialog modap\n  set pa_row rb_l\n  set pa_row rb_a\n  press cancel\n");
    dlg_modap(&rec);
    used_all();
    m = journal_with("dialog", "mode gas_fl");
    ASSERT_FALSE(m.empty());
    EXPECT_EQ("dialog " + m.back(), c.after_switch);
  }
}

TEST_F(modap_test, ok_refuses_a_thin_gasket_and_a_negative_gap_and_keeps_the_dialog) {
  gen_def.gas_fl_n = 2;
  gen_def.to_dim = -0.5;
  answers(
      "dialog modap\n  set gas_fl 0.5\n  press accept\ndialog ok_2\n  press accept\n"
      "dialog modap\n  set gas_fl 0.51\n  set gap_bw -0.01\n  press accept\ndialog ok_2\n  press accept\n"
      "dialog modap\n  set gap_bw abc\ndialog ok_1\n  press accept\n  set gap_bw 0\n  press accept\n");
  ASSERT_EQ(dlg_modap(&rec), RTNORM);
  used_all();
  EXPECT_DOUBLE_EQ(rec.gas_fl, 0.51);
  EXPECT_DOUBLE_EQ(rec.gap_bw, 0.0);
  EXPECT_TRUE(journal_has("dialog ok_2 set t1=M340 0.50")) << journal_text();
  EXPECT_TRUE(journal_has("dialog ok_2 set t2=M341 -0.50"));
  EXPECT_TRUE(journal_has("dialog ok_2 set t1=M388  -0.01"));
  EXPECT_TRUE(journal_has("dialog ok_2 set t2=M467"));
  EXPECT_TRUE(journal_has("dialog ok_1 set t1=M328 M424"));
  EXPECT_TRUE(journal_has("dialog modap mode gas_fl 2"));
  EXPECT_TRUE(journal_has("dialog modap mode gap_bw 2"));
}

TEST_F(modap_test, zt_ap_mod_needs_a_line_and_copies_the_result_into_the_drawing) {
  ldwg_curr->line_ap = rec;
  zt_strcpy_s(ldwg_curr->line_ap.line_prev, 40, ZT_T("OLD"));
  ldwg_curr->line_ap.further = 7;
  // No anchor in this drawing: the write is refused with its box, and the
  // drawing's record keeps the defaults the anchor keeps.
  const std::string lylr_before = u8(ldwg_curr->line_ap.lylr);
  ASSERT_NE(lylr_before, "LR2");
  ldwg_curr->line_ok = 0;
  answers("dialog modap\n  set line 1\n  press accept\ndialog ok_1\n  press accept\n");
  EXPECT_EQ(zt_ap_mod(), RTERROR);
  used_all();
  EXPECT_EQ(u8(ldwg_curr->line_ap.lylr), lylr_before);
  EXPECT_EQ(ldwg_curr->line_ok, 0);
  EXPECT_EQ(u8(ldwg_curr->line_ap.line_prev), "OLD");
  EXPECT_DOUBLE_EQ(ldwg_curr->line_ap.further, 7);
  EXPECT_TRUE(journal_has("dialog ok_1 set t1=M215")) << journal_text();
  // A drawing without lines shows the box and no dialog.
  dbf_free(ldwg_curr->l_lin);
  ldwg_curr->l_lin = dbf_new();
  answers("dialog ok_1\n  press accept\n");
  EXPECT_EQ(zt_ap_mod(), RTERROR);
  used_all();
  EXPECT_TRUE(journal_has("dialog ok_1 set t1=M498"));
}

}  // namespace
