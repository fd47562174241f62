// The handler frame and the small LISP functions: the drawing not set up,
// the argument refusals of each handler, the keyword cuts, the test-mode
// question, mes_ads, zt_ap, zt_ch_pcla, cmp, c:cmp_name, c:eq_build and
// c:zt_anno.
#include <cstring>

#include "base/dbf_typed.h"
#include "base/list.h"
#include "catalogue/catalogue.h"
#include "host/cmd.h"
#include "host/db.h"
#include "handler_fixture.h"
#include "routing/routing.h"

namespace {

class handlers : public handler_test {
 protected:
  // A layout with one model-space viewport made current (TILEMODE 0), so
  // that "_MSPACE" is accepted.
  static void layout_with_viewport() {
    const ads_point pc = {100, 80, 0};
    struct resbuf* vp = acutBuildList(RTDXF0, ZT_T("VIEWPORT"), 67, 1, 410, ZT_T("Layout1"), 10, pc, 40, 200.0, 41,
                                      150.0, 69, 2, 45, 300.0, 0);
    ASSERT_EQ(acdbEntMake(vp), RTNORM);
    acutRelRb(vp);
    tilemode(0);
  }
  static void tilemode(int v) {
    int32_t old;
    ASSERT_EQ(set_sysvar_int(ZT_T("TILEMODE"), v, &old), RTNORM);
    host_journal_clear();
  }
};

struct call_case {
  const char* call;
  std::string answers;
  const char* frame;
  const char* result;
};

}  // namespace

TEST_F(handlers, a_drawing_not_set_up_is_refused_with_alert_73_before_anything_else) {
  rec()->zt_ok = 0;
  const call_case cases[] = {
      {"(zt_ap \"MOD\")", "", "alert:M73", "void"},
      {"(zt_ch_pcla)", "", "alert:M73", "void"},
      {"(cmp \"PIP\" 1)", "", "alert:M73", "void"},
      {"(c:cmp_name)", "", "alert:M73", "void"},
      {"(zt_cmd \"ANN_A\")", "", "alert:M73", "void"},
      {"(zt_cmd)", "", "alert:M73", "void"},
      {"(eq_cmd \"MOD\")", "", "alert:M73", "void"},
      {"(c:eq_build)", "", "alert:M73", "void"},
      {"(zt_ly \"LAYERS\")", "", "alert:M73", "void"},
      {"(c:zt_anno)", "", "alert:M73", "void"},
      {"(iso_cmd \"ISO_MTO\")", "", "alert:M73", "void"},
      {"(zt_uti_cmd \"WRT_ATT\")", "", "alert:M73", "void"},
  };
  for (const call_case& c : cases) {
    SCOPED_TRACE(c.call);
    host_journal_clear();
    EXPECT_EQ(eval(c.call), c.result);
    EXPECT_EQ(frame(), c.frame);
  }
  // cmp tests the drawing kind first.
  rec()->kind = 1;
  answers(accept("ok_1"));
  host_journal_clear();
  EXPECT_EQ(eval("(cmp \"PIP\" 1)"), "void");
  EXPECT_EQ(frame(), "ok_1{M446|M360}");
  used_all();
}

TEST_F(handlers, before_any_start_up_the_alert_has_its_built_in_text) {
  msg_table_free();
  rec()->zt_ok = 0;
  EXPECT_EQ(eval("(zt_cmd \"ANN_A\")"), "void");
  EXPECT_EQ(frame(), "alert:**ERROR: VORNEX-Piping environment not set");
}

TEST_F(handlers, a_drawing_that_cannot_be_identified_gets_nothing) {
  host_sysvar_forget("DWGNAME");
  EXPECT_EQ(eval("(zt_cmd \"ANN_A\")"), "nil");
  EXPECT_EQ(eval("(zt_uti_cmd \"WRT_ATT\")"), "nil");
  EXPECT_EQ(frame(), "");
}

TEST_F(handlers, each_handler_refuses_a_missing_or_wrong_first_argument_its_own_way) {
  const call_case cases[] = {
      {"(zt_ap)", "", "alert:M86", "void"},
      {"(zt_ap 3)", "", "alert:M86", "void"},
      {"(zt_cmd)", "", "alert:M86", "void"},
      {"(zt_cmd 5)", "", "alert:M86", "void"},
      {"(eq_cmd)", accept("ok_1"), "ok_1{M446|M86}", "void"},
      {"(zt_ly)", "", "", "void"},
      {"(zt_ly 1)", "", "", "void"},
      {"(iso_cmd)", accept("ok_1"), "ok_1{M446|M86}", "void"},
      {"(zt_uti_cmd 2.5)", accept("ok_1"), "ok_1{M446|M86}", "void"},
      {"(cmp \"PIP\")", "", "alert:M86", "void"},
      {"(cmp \"PIP\" 2.5)", "", "alert:M86", "void"},
      {"(cmp 5 1)", "", "alert:M86", "void"},
  };
  for (const call_case& c : cases) {
    SCOPED_TRACE(c.call);
    answers(c.answers);
    host_journal_clear();
    EXPECT_EQ(eval(c.call), c.result);
    EXPECT_EQ(frame(), c.frame);
    used_all();
  }
  // Keywords are compared exactly: nothing happens for an unknown zt_ap word.
  host_journal_clear();
  EXPECT_EQ(eval("(zt_ap \"mod\")"), "void");
  EXPECT_EQ(frame(), "");
}

TEST_F(handlers, keywords_are_cut_to_50_or_10_characters_before_they_are_compared) {
  // zt_cmd, iso_cmd and zt_uti_cmd compare the first 50 characters: a
  // keyword followed by more characters is no keyword.
  const std::string tail(55, 'X');
  answers(accept("ok_1") + accept("ok_1") + accept("ok_1"));
  host_journal_clear();
  EXPECT_EQ(eval("(zt_cmd \"ANN_A" + tail + "\")"), "void");
  EXPECT_EQ(frame(), "U> ok_1{M446|M86}");
  host_journal_clear();
  eval("(zt_uti_cmd \"WRT_ATT" + tail + "\")");
  EXPECT_EQ(frame(), "ok_1{M446|M86}");
  host_journal_clear();
  eval("(zt_cmd \"snap\" \"N\")");
  EXPECT_EQ(frame(), "U> ok_1{M446|M86}");
  used_all();
  // zt_ly compares the first 10 characters without trailing blanks (the
  // drawing has no line to list).
  answers(accept("ok_1"));
  host_journal_clear();
  eval("(zt_ly \"LAYERS    XY\")");
  EXPECT_EQ(frame(), "ok_1{M448|M427}");
  host_journal_clear();
  eval("(zt_ly \"LAYERSXYZ12\")");
  EXPECT_EQ(frame(), "");
  host_journal_clear();
  eval("(zt_ly \"OFF\" \"ABCDEFGHIJKLM\" \"ALL       X\")");
  EXPECT_EQ(frame(), "cmd:_LAYER _FREEZE ABCDEFGHIJ* _OFF ABCDEFGHIJ* \"\"");
}

TEST_F(handlers, a_declined_test_mode_question_clears_test_mode_and_the_command_still_runs) {
  test_mode = 1;
  // Accepted: test mode stays on and reaches the command.
  answers(accept("ok_1") + accept("ok_can_hlp_1") + accept("ok_help_1"));
  host_journal_clear();
  eval("(zt_cmd \"MDEF\")");
  // MDEF asks no question (it finds no catalogue here and fails).
  EXPECT_EQ(frame().find("ok_can_hlp_1"), std::string::npos) << frame();
  EXPECT_NE(frame().find("ok_1{M448|M20}"), std::string::npos) << frame();
  rec()->kind = 1;
  host_journal_clear();
  eval("(zt_cmd \"PL_EXT\")");
  // The test drawing's layout has no viewport: e19.
  EXPECT_EQ(frame(), "U> ok_can_hlp_1{M448|M590} " F_AR0
                     " I0 D0 cmd:_-LAYOUT _SET Layout1 T1 ok_help_1{M446|M1453} D1 I1 " F_AR1 " U<");
  EXPECT_EQ(test_mode, 1);
  used_all();
  // Declined before cmp: the components are placed all the same, and the
  // next command asks no more.
  rec()->kind = 0;
  answers(cancel("ok_can_hlp_1"));
  host_journal_clear();
  EXPECT_EQ(eval("(cmp \"PIP\" 1)"), "void");
  EXPECT_EQ(frame(), "ok_can_hlp_1{M448|M590} " F_A0 " U> " F_A1 " U<");
  EXPECT_EQ(test_mode, 0);
  host_journal_clear();
  eval("(cmp \"PIP\" 1)");
  EXPECT_EQ(frame(), F_A0 " U> " F_A1 " U<");
  used_all();
  // CMP_MNU asks after the drawing aids are saved.
  test_mode = 1;
  answers(cancel("ok_can_hlp_1"));
  host_journal_clear();
  eval("(zt_cmd \"CMP_MNU\")");
  EXPECT_EQ(frame(), "U> " F_A0 " ok_can_hlp_1{M448|M590} " F_A1 " U<");
  EXPECT_EQ(test_mode, 0);
  used_all();
}

TEST_F(handlers, cmp_places_with_the_first_six_characters_of_the_code) {
  // This drawing has no catalogue: the command's lookup of the code (by
  // its key, the first three characters) reports it.
  host_transcript_clear();
  eval("(cmp \"GATE 1XYZ\" 3)");
  eval("(cmp \"EL    \" 0)");
  EXPECT_NE(host_transcript().find("M22 GAT M7"), std::string::npos) << host_transcript();
  EXPECT_NE(host_transcript().find("M22 EL  M7"), std::string::npos) << host_transcript();
  // TIP drawings too; not in sheets.
  rec()->kind = 4;
  host_transcript_clear();
  eval("(cmp \"PIP\" 1)");
  EXPECT_NE(host_transcript().find("M22 PIP M7"), std::string::npos) << host_transcript();
  rec()->kind = 2;
  answers(accept("ok_1"));
  host_journal_clear();
  eval("(cmp \"PIP\" 1)");
  EXPECT_EQ(frame(), "ok_1{M446|M360}");
  used_all();
}

TEST_F(handlers, zt_ap_keeps_a_typical_arrangement_to_one_line) {
  gen_def.ext_lr_ee = 0;
  gen_def.gap_bw_n = 0;
  const char* k_newline = "newline_1{M48|M580|M540|M496|M50:|M132|M175|M328|M388||  0.00|  0.00}";
  const call_case cases[] = {
      // The new-line dialog, cancelled.
      {"(zt_ap \"NEWLINE\")", "dialog newline_1\n press cancel\n", k_newline, "void"},
      // No line in the drawing: the current-line dialog is not shown.
      {"(zt_ap \"MOD\")", accept("ok_1"), "ok_1{M448|M498}", "void"},
      // The defaults are shown as the drawing's record holds them.
      {"(zt_ap \"SHO\")", accept("zt_ap"), "zt_ap{M117|M66||M50:||M132||M175||M328|  0.00|M388|  0.00|M265|M79|M264|}",
       "void"},
  };
  for (short kind : {0, 4})
    for (const call_case& c : cases) {
      SCOPED_TRACE(std::string(c.call) + " kind " + std::to_string(kind));
      rec()->kind = kind;
      answers(c.answers);
      host_journal_clear();
      EXPECT_EQ(eval(c.call), c.result);
      EXPECT_EQ(frame(), c.frame);
      used_all();
    }
  // A TIP drawing whose line list holds a line gets no second one.
  ASSERT_EQ(dbf_define(rec()->l_lin, RTSTR, ZT_T("8"), 0), RTNORM);
  ASSERT_EQ(dbf_append_row(build_list(RTSTR, ZT_T("LR1"), 0), rec()->l_lin), RTNORM);
  answers(accept("ok_help_1"));
  host_journal_clear();
  EXPECT_EQ(eval("(zt_ap \"NEWLINE\")"), "void");
  EXPECT_EQ(frame(), "ok_help_1{M446|M294}");
  used_all();
  rec()->kind = 0;
  answers("dialog newline_1\n press cancel\n");
  host_journal_clear();
  eval("(zt_ap \"NEWLINE\")");
  EXPECT_EQ(frame().substr(0, 10), "newline_1{");
  used_all();
  // Other kinds are refused first.
  for (short kind : {1, 2, 3}) {
    rec()->kind = kind;
    answers(accept("ok_1"));
    host_journal_clear();
    EXPECT_EQ(eval("(zt_ap \"MOD\")"), "void");
    EXPECT_EQ(frame(), "ok_1{M446|M360}");
    used_all();
  }
}

TEST_F(handlers, zt_ch_pcla_asks_for_the_diameters_and_the_code_and_a_cancel_ends_it) {
  // The lookup itself is tested on the sample project (tests/catalogue).
  answers("type 1\ntype 2\ncancel\n");
  EXPECT_EQ(eval("(zt_ch_pcla)"), "void");
  used_all();
  EXPECT_TRUE(printed("\nINTERACTIVE PIPING SPECIFICATION CHECKING")) << host_transcript();
  EXPECT_FALSE(printed("piping specification="));
  EXPECT_TRUE(entries().empty());
}

TEST_F(handlers, c_cmp_name_runs_in_model_space_and_unhighlights_what_it_left) {
  // In the Model tab nothing is switched; a cancelled pick left nothing to
  // unhighlight.
  answers("cancel\n");
  EXPECT_EQ(eval("(c:cmp_name)"), "void");
  EXPECT_EQ(frame(), "");
  EXPECT_TRUE(host_journal_of("redraw").empty());
  // In a layout: model space while it runs, and back (a plain line is no
  // piping object: its box is shown and nothing is left highlighted).
  layout_with_viewport();
  ads_name line;
  const ads_point a = {0, 0, 0}, b = {1, 0, 0};
  struct resbuf* l = acutBuildList(RTDXF0, ZT_T("LINE"), 10, a, 11, b, 0);
  ASSERT_EQ(acdbEntMake(l), RTNORM);
  acutRelRb(l);
  ASSERT_EQ(acdbEntLast(line), RTNORM);
  host_journal_clear();
  answers("pick " + host_db_handle(line) + "\ndialog ok_1\n  press accept\n");
  EXPECT_EQ(eval("(c:cmp_name)"), "void");
  EXPECT_EQ(frame(), "cmd:_MSPACE ok_1{M448|M55} cmd:_PSPACE");
  EXPECT_TRUE(host_journal_of("redraw").empty()) << journal_text();
  // A refused switch ends the handler with no result.
  host_cmd_refuse("_MSPACE");
  host_journal_clear();
  EXPECT_EQ(eval("(c:cmp_name)"), "nil");
  EXPECT_TRUE(entries().empty());
  host_cmd_refuse("_MSPACE", false);
}

TEST_F(handlers, c_eq_build_and_c_zt_anno_run_inside_their_frames) {
  zt_strcpy_s(glo_par, ZT_GLO_PAR_CAP, ZT_T("TXT_A"));
  // No EDL folder here: the primitives' catalogue is missing.
  answers(accept("ok_1"));
  EXPECT_EQ(eval("(c:eq_build)"), "void");
  EXPECT_EQ(frame(), F_A0 " D0 U> ok_1{M446|M23 \\\\EQU_DES.DBF} D1 " F_A1 " U<");
  used_all();
  host_journal_clear();
  // The annotation command refuses the type text without an underscore.
  answers(accept("ok_help_1"));
  EXPECT_EQ(eval("(c:zt_anno)"), "void");
  EXPECT_EQ(frame(), F_A0 " U> ok_help_1{M445 TXT_A|M513} " F_A1 " U<");
  used_all();
  // The annotation is reached in every kind; the equipment bodies in 3D
  // models only.
  for (short kind : {1, 2, 3, 4}) {
    rec()->kind = kind;
    answers(accept("ok_1"));
    host_journal_clear();
    EXPECT_EQ(eval("(c:eq_build)"), "void");
    EXPECT_EQ(frame(), "ok_1{M446|M360}");
    used_all();
    host_journal_clear();
    answers(accept("ok_help_1"));
    eval("(c:zt_anno)");
    EXPECT_EQ(frame(), F_A0 " U> ok_help_1{M445 TXT_A|M513} " F_A1 " U<");
    used_all();
  }
}

TEST_F(handlers, mes_ads_answers_with_the_folders_the_kind_and_ten_messages) {
  zt_strcpy_s(path_std, ZT_PATH_CAP, ZT_T("C:\\KALMIRO\\VORNEX-PIPING\\STD\\DIN"));
  zt_strcpy_s(path_iso, ZT_PATH_CAP, ZT_T("C:\\KALMIRO\\VORNEX-PIPING\\ISO"));
  zt_strcpy_s(path_p2d, ZT_PATH_CAP, ZT_T("C:\\KALMIRO\\VORNEX-PIPING\\P2D"));
  zt_strcpy_s(path_pdl, ZT_PATH_CAP, ZT_T("C:\\KALMIRO\\VORNEX-PIPING\\PDL"));
  rec()->kind = 1;
  EXPECT_EQ(eval("(mes_ads)"),
            "(\"C:\\\\KALMIRO\\\\VORNEX-PIPING\" \"C:\\\\KALMIRO\\\\VORNEX-PIPING\\\\STD\\\\DIN\" "
            "\"C:\\\\KALMIRO\\\\VORNEX-PIPING\\\\ISO\" \"C:\\\\KALMIRO\\\\VORNEX-PIPING\\\\P2D\" "
            "\"C:\\\\KALMIRO\\\\VORNEX-PIPING\\\\PDL\" \"C:\\\\P1\" 1 23 \"M23\" 53 \"M53\" 103 \"M103\" 120 \"M120\" "
            "184 \"M184\" 188 \"M188\" 190 \"M190\" 191 \"M191\" 362 \"M362\" 553 \"M553\")");
  EXPECT_EQ(frame(), "");
  // Not set up: the error line, the alert, no value.
  rec()->zt_ok = 0;
  host_journal_clear();
  EXPECT_EQ(eval("(mes_ads)"), "void");
  EXPECT_EQ(frame(), "alert:**ERROR: VORNEX-Piping environment not set");
  EXPECT_TRUE(printed("\n**ERROR: VORNEX-Piping environment not set"));
}

TEST_F(handlers, mes_ads_answers_for_the_current_drawing_not_for_the_last_one_that_ran_a_handler) {
  // Drawing A (set up) ran the last handler; drawing B has never been used.
  // A has no components: the tag search says so in a box.
  answers("dialog ok_1\n press accept\n");
  eval("(zt_cmd \"TAG_SRCH\")");
  std::string err;
  ASSERT_NE(host_doc_open("C:\\P1\\PLE\\PLAN-B.dwg", &err), nullptr) << err;
  host_journal_clear();
  EXPECT_EQ(eval("(mes_ads)"), "void");
  EXPECT_EQ(frame(), "alert:**ERROR: VORNEX-Piping environment not set");
  // mes_ads made no record for B.
  EXPECT_EQ(ldwg->next, nullptr);
  // Once B is set up it answers with B's folder and kind.
  ready(1);
  std::string b = eval("(mes_ads)");
  EXPECT_NE(b.find("\"C:\\\\P1\\\\PLE\" 1 23"), std::string::npos) << b;
  // And back in A, A's.
  ASSERT_EQ(host_doc_switch(host_doc_find("C:\\P1\\MODEL.dwg")), RTNORM);
  std::string a = eval("(mes_ads)");
  EXPECT_NE(a.find("\"C:\\\\P1\" 0 23"), std::string::npos) << a;
}

TEST_F(handlers, mes_ads_before_any_other_function_reports_the_environment_not_set) {
  ldwg_free_all();
  EXPECT_EQ(eval("(mes_ads)"), "void");
  EXPECT_EQ(frame(), "alert:**ERROR: VORNEX-Piping environment not set");
  EXPECT_EQ(ldwg, nullptr);
}
