// The new-line dialog in its new and change modes, with the drawing's
// lines or the project register, and the chooser of the P&ID module's
// lines.
#include "catalogue/lines_fixture.h"
#include "records/cat_tab.h"
#include "routing/line_dlg.h"

namespace {

const char* k_reg =
    "field FILE C 25\nfield LINE C 35\nfield PCLA C 9\nfield ICLA C 6\nfield DIAM C 6\nfield GAS C 6\nfield GAP C 6\n"
    "rows\n";
const char* k_krm =
    "field LINE C 35\nfield FL1 C 1\nfield UNIT C 4\nfield AREA C 4\nfield PCLA C 9\nfield ICLA C 6\nfield DIAM C 6\n"
    "rows\n";

class newline_test : public lines_test {
 protected:
  void SetUp() override {
    lines_test::SetUp();
    zt_strcpy_s(path_prj, ZT_PATH_CAP, ZT_T("C:\\PRJ"));
    tdiam = mem_table("STD/PIP.DBF", "field DIAM C 6\nrows\n50\n100\n150\n");
    tpcla_uni = mem_table("PRJ/DBF/PRJSP.DBF", "field PCLA C 9\nrows\nA1\nB1A\n");
    ticla_uni = mem_table("PRJ/DBF/PRJIN.DBF", "field ICLA C 6\nrows\nK1\n\"      \"\n");
    gen_def.gas_fl_n = 0;
    gen_def.gap_bw_n = 1;
    gen_def.gas_fl = 3;
    gen_def.gap_bw_r = 1.5;
    gen_def.ext_lr_ee = 0;
    krm_copy_sort[0] = 0;  // the chooser's sort as after loading
    line_def("LR1", "10-W-001", "B1A", "K1", "100", 1.5, 0.5, l1);
    line_def("LR2", "10-W-002", "A1", "", "150", 2.0, 0.25, l2);
    ASSERT_EQ(line_list_refresh(), RTNORM);
    in = line_ap_rec{};
    zt_strcpy_s(in.line, 40, ZT_T("10-W-001                           "));
    zt_strcpy_s(in.d1, 7, ZT_T("100   "));
    zt_strcpy_s(in.pcla, 12, ZT_T("B1A      "));
    zt_strcpy_s(in.icla, 7, ZT_T("K1    "));
    zt_strcpy_s(in.lylr, 33, ZT_T("LR1"));
    zt_strcpy_s(in.lycm, 33, ZT_T("CLR1"));
    in.gas_fl = 1.5;
    in.gap_bw = 0.5;
    out = line_ap_rec{};
    start();
  }
  void TearDown() override {
    for (dbft** t : {&tpcla_uni, &ticla_uni}) *t = dbft_free(*t);
    lines_test::TearDown();
  }
  static std::string trimmed(const zt_char* s) {
    std::string t = u8(s);
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
  }
  int run(short mode, const std::string& ans) {
    answers(ans);
    int rc = dlg_newline(&in, &out, mode);
    used_all();
    return rc;
  }
  static std::string confirm_new() { return "dialog ok_can_hlp_2\n  press accept\n"; }
  ads_name l1 = {0, 0}, l2 = {0, 0};
  line_ap_rec in{}, out{};
};

TEST_F(newline_test, a_new_line_takes_the_typed_name_and_the_chosen_values) {
  ASSERT_EQ(run(1, "dialog newline_1\n  set name \"  10-W-003\"\n  set diam1 2\n  set pcla 0\n  set icla 1\n"
                   "  set gas_fl 2\n  set gap_bw 0\n  press accept\n" +
                       confirm_new()),
            RTNORM);
  EXPECT_EQ(u8(out.line), "10-W-003                           ");
  EXPECT_EQ(trimmed(out.d1), "150");
  EXPECT_EQ(trimmed(out.pcla), "A1");
  EXPECT_EQ(trimmed(out.icla), "");
  EXPECT_DOUBLE_EQ(out.gas_fl, 2.0);
  EXPECT_DOUBLE_EQ(out.gap_bw, 0.0);  // a gap of 0 is accepted
  EXPECT_EQ(trimmed(out.line_prev), "10-W-001");
  EXPECT_EQ(u8(out.lylr), "");  // a new line gets its layers from its definition
  for (const char* l : {"dialog newline_1 set newline_1=M48", "dialog newline_1 set name_t=M580",
                        "dialog newline_1 set new_t=M540", "dialog newline_1 set diam1_t=M50:",
                        "dialog newline_1 set name=", "dialog newline_1 mode name 3",
                        "dialog ok_can_hlp_2 set t1=M60 10-W-003 M61", "dialog ok_can_hlp_2 set t2=M63"})
    EXPECT_TRUE(journal_has(l)) << l << "\n" << journal_text();
}

TEST_F(newline_test, a_new_name_of_a_line_of_the_drawing_is_refused_and_a_change_to_it_asked) {
  EXPECT_EQ(run(1, "dialog newline_1\n  set name 10-W-002\n  press accept\ndialog ok_help_1\n  press accept\n"
                   "dialog newline_1\n  press cancel\n"),
            RTERROR);
  EXPECT_TRUE(journal_has("dialog ok_help_1 set title=M445 M66 10-W-002")) << journal_text();
  EXPECT_TRUE(journal_has("dialog ok_help_1 set t1=M371"));
  EXPECT_EQ(journal_with("dialog", "mode name 2").size(), 2u);
  // Mode 0: the unchanged name is not checked; another line's name asks
  // (the lines will be merged) and may be accepted.
  start();
  ASSERT_EQ(run(0, "dialog newline_1\n  press accept\n"), RTNORM);
  EXPECT_EQ(trimmed(out.line), "10-W-001");
  EXPECT_EQ(trimmed(out.line_prev), "10-W-001");
  EXPECT_EQ(u8(out.lylr), "LR1");
  EXPECT_EQ(u8(out.lycm), "CLR1");
  for (const char* l : {"dialog newline_1 set newline_1=M173", "dialog newline_1 set name_t=M577 10-W-001",
                        "dialog newline_1 set new_t=M578", "dialog newline_1 set diam1_t=M50: 100",
                        "dialog newline_1 set pcla_t=M132 B1A", "dialog newline_1 set gas_fl_t=M328 1.50",
                        "dialog newline_1 set name=10-W-001                           "})
    EXPECT_TRUE(journal_has(l)) << l << "\n" << journal_text();
  ASSERT_EQ(run(0, "dialog newline_1\n  set name 10-W-002\n  press accept\ndialog ok_can_hlp_1\n  press accept\n"),
            RTNORM);
  EXPECT_EQ(trimmed(out.line), "10-W-002");
  EXPECT_EQ(trimmed(out.line_prev), "10-W-001");
}

TEST_F(newline_test, ok_checks_the_name_gasket_and_gap_and_keeps_the_values_entered) {
  gen_def.to_dim = -0.5;
  ASSERT_EQ(run(1, "dialog newline_1\n  press accept\ndialog ok_1\n  press accept\n"
                   "dialog newline_1\n  set name 10-W-004\n  set gas_fl 0.5\n  press accept\ndialog ok_2\n  press accept\n"
                   "dialog newline_1\n  set gas_fl 0.51\n  set gap_bw -0.01\n  press accept\ndialog ok_2\n  press accept\n"
                   "dialog newline_1\n  set gap_bw x\ndialog ok_1\n  press accept\n  set gap_bw 0.2\n  press accept\n" +
                       confirm_new()),
            RTNORM);
  EXPECT_TRUE(journal_has("dialog ok_1 set t1=M352"));
  EXPECT_TRUE(journal_has("dialog ok_2 set t1=M340   0.50")) << journal_text();
  EXPECT_TRUE(journal_has("dialog ok_2 set t2=M341 -0.50"));
  EXPECT_TRUE(journal_has("dialog ok_2 set t1=M388  -0.01"));
  EXPECT_TRUE(journal_has("dialog ok_1 set t1=M328 M424"));
  // The dialog came back with the name typed before.
  EXPECT_TRUE(journal_has("dialog newline_1 set name=10-W-004"));
  EXPECT_DOUBLE_EQ(out.gas_fl, 0.51);
  EXPECT_DOUBLE_EQ(out.gap_bw, 0.2);
}

TEST_F(newline_test, a_line_of_the_list_is_copied_with_gap_0_when_the_gap_is_locked) {
  gen_def.gap_bw_n = 0;
  ASSERT_EQ(run(1, "dialog newline_1\n  set line 1\n  set name 10-W-007\n  press accept\n" + confirm_new()), RTNORM);
  EXPECT_TRUE(journal_has("dialog newline_1 mode gap_bw 1"));
  EXPECT_TRUE(journal_has("dialog newline_1 set name=10-W-002                           ")) << journal_text();
  EXPECT_EQ(trimmed(out.d1), "150");
  EXPECT_EQ(trimmed(out.pcla), "A1");
  EXPECT_DOUBLE_EQ(out.gas_fl, 2.0);
  EXPECT_DOUBLE_EQ(out.gap_bw, 0.0);
}

TEST_F(newline_test, with_the_register_a_line_of_another_drawing_is_a_warning) {
  gen_def.ext_lr_ee = 1;
  make_table("PRJ/DBF/PRJLIN.DBF", std::string(k_reg) +
                                       "MODEL | 10-W-001 | B1A | K1 | 100 | 1.50 | 0.50\n"
                                       "MODEL | 10-W-002 | A1  |    | 150 | 2.00 | 0.25\n"
                                       "OTHER | 20-S-009 | A1  |    | 50  | 3.00 | 0.00\n");
  ASSERT_EQ(run(1, "dialog newline_2\n  set name 20-S-009\n  press accept\ndialog ok_can_hlp_2\n  press accept\n" +
                       confirm_new()),
            RTNORM);
  EXPECT_TRUE(journal_has("dialog ok_can_hlp_2 set title=M447 M66 20-S-009")) << journal_text();
  EXPECT_TRUE(journal_has("dialog ok_can_hlp_2 set t2=M94 OTHER"));
  EXPECT_EQ(trimmed(out.line), "20-S-009");
  // The register's line of another drawing is copied from the list.
  start();
  // (The list holds this drawing's lines first.)
  ASSERT_EQ(run(1, "dialog newline_2\n  set line 2\n  set name 20-S-010\n  press accept\n" + confirm_new()), RTNORM);
  EXPECT_EQ(trimmed(out.d1), "50");
  EXPECT_DOUBLE_EQ(out.gas_fl, 3.0);
  // A register that does not agree with the drawing ends it before the
  // dialog opens.
  make_table("PRJ/DBF/PRJLIN.DBF", std::string(k_reg) + "MODEL | 10-W-001 | B1A | K1 | 100 | 1.50 | 0.50\n");
  start();
  EXPECT_EQ(run(1, "dialog ok_help_1\n  press accept\n"), RTERROR);
  EXPECT_TRUE(journal_with("dialog", "newline_2").empty());
}

TEST_F(newline_test, the_pid_chooser_offers_the_lines_not_defined_and_replaces_an_unknown_class) {
  make_table("PRJ/DBF_D/PRJLIN.DBF", std::string(k_krm) +
                                         "10-W-001 | \" \" | U2 | A9 | B1A | K1 | 100\n"
                                         "10-W-006 | \" \" | U1 | A1 | A1  | K1 | 999\n"
                                         "10-W-005 | \" \" | U3 | A2 | ZZ  | K1 | 50\n"
                                         "10-W-004 | X    | U3 | A2 | A1  | K1 | 50\n");
  tkrm_lin = read_table("PRJ/DBF_D/PRJLIN.DBF");
  fl_krm_lin = 1;
  // Sorted by LINE: 10-W-005, 10-W-006; the first is taken, its class ZZ
  // is replaced by A1 with a box.
  ASSERT_EQ(run(1, "dialog newline_1\n  press krm_copy\ndialog krm_copy_l\n  press accept\n"
                   "dialog ok_help_1\n  press accept\n  press accept\n" +
                       confirm_new()),
            RTNORM);
  EXPECT_EQ(trimmed(out.line), "10-W-005");
  EXPECT_EQ(trimmed(out.pcla), "A1");
  EXPECT_EQ(trimmed(out.d1), "50");
  EXPECT_DOUBLE_EQ(out.gas_fl, 3.0);
  EXPECT_DOUBLE_EQ(out.gap_bw, 1.5);
  EXPECT_TRUE(journal_has("dialog ok_help_1 set title=M445 M111 ZZ        M629")) << journal_text();
  EXPECT_TRUE(journal_has("dialog ok_help_1 set t1=M630: A1"));
  EXPECT_TRUE(journal_has("dialog krm_copy_l set rb_sel=rb1"));
  // Sorted by unit (rb2): the index stays 0, now 10-W-006, whose unknown
  // diameter falls back to the first without a box; the chosen sort stays.
  start();
  ASSERT_EQ(run(1, "dialog newline_1\n  press krm_copy\ndialog krm_copy_l\n  set rb_sel rb2\n"
                   "dialog krm_copy_l\n  press accept\n  press accept\n" +
                       confirm_new()),
            RTNORM);
  EXPECT_EQ(trimmed(out.line), "10-W-006");
  EXPECT_EQ(trimmed(out.d1), "50");
  start();
  answers("dialog krm_copy_l\n  press cancel\n");
  line_ap_rec r = in;
  EXPECT_EQ(dlg_krm_copy_l(&r, nullptr), RTERROR);
  used_all();
  EXPECT_TRUE(journal_has("dialog krm_copy_l set rb_sel=rb2"));
  // A name missing from the P&ID list is asked.
  start();
  EXPECT_EQ(run(1, "dialog newline_1\n  set name 10-W-099\n  press accept\ndialog ok_can_hlp_1\n  press cancel\n"
                   "dialog newline_1\n  press cancel\n"),
            RTERROR);
  EXPECT_TRUE(journal_has("dialog ok_can_hlp_1 set t1=M1391"));
  tkrm_lin = dbft_free(tkrm_lin);
  fl_krm_lin = 0;
  // Without the P&ID button's list the button is locked.
  start();
  EXPECT_EQ(run(1, "dialog newline_1\n  press cancel\n"), RTERROR);
  EXPECT_TRUE(journal_has("dialog newline_1 mode krm_copy 1"));
}

TEST_F(newline_test, the_pid_chooser_reports_a_missing_list_and_nothing_to_offer) {
  answers("dialog ok_3\n  press accept\n");
  line_ap_rec r = in;
  EXPECT_EQ(dlg_krm_copy_l(&r, nullptr), RTERROR);
  used_all();
  EXPECT_TRUE(printed("M445 M23 C:\\PRJ\\DBF_D\\PRJLIN.DBF M519")) << host_transcript();
  make_table("PRJ/DBF_D/PRJLIN.DBF", std::string(k_krm) + "10-W-001 | \" \" | U2 | A9 | B1A | K1 | 100\n");
  answers("dialog ok_1\n  press accept\n");
  EXPECT_EQ(dlg_krm_copy_l(&r, nullptr), RTERROR);
  used_all();
  EXPECT_TRUE(journal_has("dialog ok_1 set t1=M1079"));
}

}  // namespace
